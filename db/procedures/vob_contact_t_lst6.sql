-- The contact persons of one customer: code, last name, title, customer name, job and office
-- telephone, title and job named in the language.
CREATE PROCEDURE vob_contact_t_lst6 @CCU_VobKey, @LANG AS
SELECT N.CNT_code, N.CNT_LastName, TIT.TIT_desc, C.CCU_Desc, JOB.JOB_Desc, N.CNT_telOffice
FROM Vob_Contact N
JOIN Claim_Customer C ON C.CCU_VobKey = N.CCU_VobKey
LEFT JOIN Contact_Title TIT ON TIT.TIT_Code = N.TIT_Code AND TIT.Language_Code = @LANG
LEFT JOIN Contact_Job JOB ON JOB.JOB_Code = N.JOB_Code AND JOB.Language_Code = @LANG
WHERE N.CCU_VobKey = @CCU_VobKey
ORDER BY N.CNT_LastName, N.CNT_code;
