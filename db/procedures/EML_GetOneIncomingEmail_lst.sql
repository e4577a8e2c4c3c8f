-- The oldest incoming mail of an account in a mail status, of one application status or (NULL)
-- any; the columns of EML_GetIncomingEmails_lst.
CREATE PROCEDURE EML_GetOneIncomingEmail_lst @EAC_Code, @EML_MailStatus, @EML_AppStatus AS
SELECT TOP 1 M.EML_Code, M.EML_Subject, C.EML_Content, C.EML_HTMLContent, M.EML_AppStatus,
       CASE WHEN C.EML_HTMLContent IS NULL THEN 'NoHTML' ELSE 'HTML' END AS IsHTML
FROM EML_Mail M
LEFT JOIN EML_Content C ON C.EML_Code = M.EML_Code
WHERE M.EAC_Code = @EAC_Code AND M.EML_Mailbox = 'I' AND M.EML_MailStatus = @EML_MailStatus
  AND (@EML_AppStatus IS NULL OR M.EML_AppStatus = @EML_AppStatus)
ORDER BY M.EML_Code;
