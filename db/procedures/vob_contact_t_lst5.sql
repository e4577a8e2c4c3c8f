-- The contact persons who take part in one project, whatever their customer; the columns of
-- vob_contact_t_lst6.
CREATE PROCEDURE vob_contact_t_lst5 @SP_VobKey, @LANG AS
SELECT N.CNT_code, N.CNT_LastName, TIT.TIT_desc, C.CCU_Desc, JOB.JOB_Desc, N.CNT_telOffice
FROM Vob_Contact N
JOIN Sales_Project_Contact PC ON PC.CNT_code = N.CNT_code AND PC.SP_VobKey = @SP_VobKey
JOIN Claim_Customer C ON C.CCU_VobKey = N.CCU_VobKey
LEFT JOIN Contact_Title TIT ON TIT.TIT_Code = N.TIT_Code AND TIT.Language_Code = @LANG
LEFT JOIN Contact_Job JOB ON JOB.JOB_Code = N.JOB_Code AND JOB.Language_Code = @LANG
ORDER BY N.CNT_LastName, N.CNT_code;
