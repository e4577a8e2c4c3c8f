-- The settings of the mailboxes of a code or a description (either may be NULL for any) that the
-- user may use.
CREATE PROCEDURE EML_GetMailBoxes_lst3 @EAC_Code, @EAC_Desc, @U_Code AS
SELECT M.EAC_Code, M.EAC_Desc, M.EAC_Name, M.EAC_KeyFileName, M.EAC_CertificateExpChecked, M.EAC_MailFile,
       M.EAC_Location, M.EAC_EMailAddress, M.EAC_Application, M.EAC_DirectoryInbox, M.EAC_StorageInbox,
       M.EAC_DirectoryOutbox, M.EAC_StorageOutbox, M.EAC_ScanEnabled, M.EAC_CheckInterval
FROM EML_MailBox M
WHERE (@EAC_Code IS NULL OR M.EAC_Code = @EAC_Code)
  AND (@EAC_Desc IS NULL OR M.EAC_Desc = @EAC_Desc)
  AND EXISTS (SELECT 1 FROM EML_MailBoxUser U WHERE U.EAC_Code = M.EAC_Code AND U.U_Code = @U_Code)
ORDER BY M.EAC_Code;
