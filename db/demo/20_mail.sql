-- Demo data of the mail store: the distribution centre's mailbox (the shipment list's DC_MailBox)
-- and a customer-service mailbox, who may use them, a black list and two received mails.

INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('DC_MailBox', 'DC Brussels');

INSERT INTO EML_MailBox (EAC_Code, EAC_Desc, EAC_Name, EAC_EMailAddress, EAC_Application, EAC_StorageInbox,
                         EAC_StorageOutbox, EAC_ScanEnabled, EAC_CheckInterval) VALUES
    (1, 'DC Brussels', 'Distribution centre Brussels', 'dc.brussels@example.com', 'EXT_SMP', 'S', 'S', 1, 5),
    (2, 'Customer service', 'Klantendienst / Service client', 'service@example.com', 'QEL', 'S', 'S', 0, 15);

INSERT INTO EML_MailBoxUser (EAC_Code, U_Code) VALUES
    (1, 1),
    (1, 2),
    (1, 3),
    (2, 2);

INSERT INTO EML_BlackList (EAC_Code, EBL_Address, EBL_Domain) VALUES
    (1, 'spam.example', 'X'),
    (1, 'offers@newsletter.example', '');

INSERT INTO EML_Mail (EML_Code, EAC_Code, EML_Mailbox, EML_MailStatus, EML_MailType, EML_MailLink, EML_Subject,
                      EML_Charset, EML_AppStatus, EML_DateReceived, EML_DateToSend, EML_DateSent, Z_Creator) VALUES
    (1, 1, 'I', 'N', 'D', NULL, 'Pick-up tomorrow / Ophaling morgen', '', NULL, '2024-03-04 09:15:00', NULL, NULL, 1),
    (2, 1, 'I', 'N', 'D', NULL, 'Livraison 4711', 'utf-8', NULL, '2024-03-04 11:40:00', NULL, NULL, 1);

INSERT INTO EML_Content (EMC_Code, EML_Code, EML_Content, EML_HTMLContent) VALUES
    (1, 1, 'The carrier comes at 10:00. De vervoerder komt om 10:00.', NULL),
    (2, 2, '', '<p>La commande 4711 est <b>livrée</b>.</p>');

INSERT INTO EML_Address (EML_Code, EAD_Type, EAD_Order, EAD_Name, U_Code, Z_Creator) VALUES
    (1, 'F', 1, 'planning@carrier.example', NULL, 1),
    (1, 'T', 2, 'dc.brussels@example.com', NULL, 1),
    (1, 'C', 3, 'hanna.keller@example.com', 2, 1),
    (2, 'F', 1, 'marc.dubois@example.com', 3, 1),
    (2, 'T', 2, 'dc.brussels@example.com', NULL, 1);

INSERT INTO EML_AttachmentInfo (EAI_Code, EAT_Code, EML_Code, EAI_Storage, EAI_Directory, EAI_Name, EAI_StoredName,
                                Z_Creator) VALUES
    (1, NULL, 2, 'I', '', 'bon-de-livraison-4711.pdf', '', 1);

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('EML_Mail', 2),
    ('EML_Content', 2),
    ('EML_Attachment', 0),
    ('EML_AttachmentInfo', 1);
