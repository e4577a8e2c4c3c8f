-- One link with the type of its stored file.
CREATE PROCEDURE DC_Cost_LinkedEmail_sel @dc_eml_id AS
SELECT l.DC_EML_ID, l.TRANS_Code, l.DCC_type, l.DC_EML_ZIP_ID, z.DC_EML_TYPE AS DC_EML_Type, l.EML_Subject,
       l.EML_SenderEmailAddress, l.EML_To, l.EML_SenderName, l.EML_Attachements, l.EML_CreationTime,
       l.iConcurrency
FROM DC_Cost_LinkedEmail l
JOIN DC_Cost_LinkedEmailZip z ON z.DC_EML_ZIP_ID = l.DC_EML_ZIP_ID
WHERE l.DC_EML_ID = @dc_eml_id;
