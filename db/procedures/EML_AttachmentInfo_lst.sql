-- The attachments of a mail in the order they were stored.
CREATE PROCEDURE EML_AttachmentInfo_lst @EML_Code AS
SELECT EAI_Storage, EAI_Directory, EAI_Name, EAI_StoredName, EAT_Code
FROM EML_AttachmentInfo
WHERE EML_Code = @EML_Code
ORDER BY EAI_Code;
