-- One attachment of a mail: its blob key (storage 'S'), or its folder and stored name ('D').
CREATE PROCEDURE EML_AttachmentInfo_ins @EAI_Code, @EAT_Code, @EML_Code, @EAI_Storage, @EAI_Directory, @EAI_Name,
    @EAI_StoredName, @Z_Creator AS
INSERT INTO EML_AttachmentInfo (EAI_Code, EAT_Code, EML_Code, EAI_Storage, EAI_Directory, EAI_Name, EAI_StoredName,
                                Z_Creator)
VALUES (@EAI_Code, @EAT_Code, @EML_Code, @EAI_Storage, @EAI_Directory, @EAI_Name, @EAI_StoredName, @Z_Creator);
