-- The links of one cost line, in the order they were made.
CREATE PROCEDURE DC_Cost_LinkedEmail_lst @trans_code, @dcc_type AS
SELECT l.DC_EML_ID, l.TRANS_Code, l.DCC_type, l.DC_EML_ZIP_ID, l.EML_Subject, l.EML_SenderEmailAddress,
       l.EML_To, l.EML_SenderName, l.EML_Attachements, l.EML_CreationTime, l.iConcurrency
FROM DC_Cost_LinkedEmail l
WHERE l.TRANS_Code = @trans_code AND l.DCC_type = @dcc_type
ORDER BY l.DC_EML_ID;
