-- The mail store: mail accounts ("mailboxes"), the users who may use each, their black lists,
-- and the mails with their contents, addresses and attachments. Programs write and read mails
-- only through the EML_ procedures and the mail-store client's statements.

-- One mail account. Storage modes of attachments: 'S' a blob in EML_Attachment, 'D' a file in
-- the account's folder, 'I' not kept. No account password is kept here: nothing in this system
-- signs in to a mail server.
CREATE TABLE EML_MailBox (
    EAC_Code                  INTEGER NOT NULL PRIMARY KEY,
    EAC_Desc                  TEXT NOT NULL UNIQUE COLLATE NOCASE,
    EAC_Name                  TEXT COLLATE NOCASE,
    EAC_KeyFileName           TEXT,
    EAC_CertificateExpChecked BIT NOT NULL DEFAULT 0,
    EAC_MailFile              TEXT,
    EAC_Location              TEXT,
    EAC_EMailAddress          TEXT COLLATE NOCASE,
    EAC_Application           TEXT COLLATE NOCASE,
    EAC_DirectoryInbox        TEXT,
    EAC_StorageInbox          TEXT NOT NULL DEFAULT 'S',
    EAC_DirectoryOutbox       TEXT,
    EAC_StorageOutbox         TEXT NOT NULL DEFAULT 'S',
    EAC_ScanEnabled           BIT NOT NULL DEFAULT 0,
    EAC_CheckInterval         INTEGER NOT NULL DEFAULT 0
);

-- The users who may send from and read an account; an account nobody is given is used by nobody.
CREATE TABLE EML_MailBoxUser (
    EAC_Code INTEGER NOT NULL REFERENCES EML_MailBox (EAC_Code),
    U_Code   INTEGER NOT NULL REFERENCES GEN_Systems_Users (U_Code),
    PRIMARY KEY (EAC_Code, U_Code)
);

-- Addresses (EBL_Domain '') and domains (EBL_Domain 'X') whose mails an account refuses.
CREATE TABLE EML_BlackList (
    EAC_Code    INTEGER NOT NULL REFERENCES EML_MailBox (EAC_Code),
    EBL_Address TEXT NOT NULL COLLATE NOCASE,
    EBL_Domain  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (EAC_Code, EBL_Address, EBL_Domain)
);

-- One mail. EML_Mailbox 'O' outgoing, 'I' incoming; EML_MailStatus 'N' new, 'P' processed by
-- the application, whose own one-letter status is EML_AppStatus.
CREATE TABLE EML_Mail (
    EML_Code         INTEGER NOT NULL PRIMARY KEY,
    EAC_Code         INTEGER NOT NULL REFERENCES EML_MailBox (EAC_Code),
    EML_Mailbox      TEXT NOT NULL COLLATE NOCASE,
    EML_MailStatus   TEXT NOT NULL COLLATE NOCASE,
    EML_MailType     TEXT COLLATE NOCASE,
    EML_MailLink     INTEGER,
    EML_Subject      TEXT,
    EML_Charset      TEXT COLLATE NOCASE,
    EML_AppStatus    TEXT COLLATE NOCASE,
    EML_DateReceived DATETIME,
    EML_DateToSend   DATETIME,
    EML_DateSent     DATETIME,
    Z_Creator        INTEGER
);

-- The body of a mail: plain text, and the HTML text of an HTML mail (NULL otherwise).
CREATE TABLE EML_Content (
    EMC_Code        INTEGER NOT NULL PRIMARY KEY,
    EML_Code        INTEGER NOT NULL REFERENCES EML_Mail (EML_Code),
    EML_Content     TEXT,
    EML_HTMLContent TEXT
);

-- Recipients ('T', 'C', 'B') and sender ('F') in the order they were given; U_Code is the user
-- the address belongs to, when it is one of the system's users.
CREATE TABLE EML_Address (
    EML_Code  INTEGER NOT NULL REFERENCES EML_Mail (EML_Code),
    EAD_Type  TEXT NOT NULL COLLATE NOCASE,
    EAD_Order INTEGER NOT NULL,
    EAD_Name  TEXT NOT NULL COLLATE NOCASE,
    U_Code    INTEGER REFERENCES GEN_Systems_Users (U_Code),
    Z_Creator INTEGER,
    PRIMARY KEY (EML_Code, EAD_Order)
);

-- Attachment contents kept as blobs (storage 'S').
CREATE TABLE EML_Attachment (
    EAT_Code INTEGER NOT NULL PRIMARY KEY,
    EAT_Data BLOB
);

-- One attachment of a mail: where its content is (EAT_Code for 'S', the folder and stored name
-- for 'D') and its file name.
CREATE TABLE EML_AttachmentInfo (
    EAI_Code       INTEGER NOT NULL PRIMARY KEY,
    EAT_Code       INTEGER REFERENCES EML_Attachment (EAT_Code),
    EML_Code       INTEGER NOT NULL REFERENCES EML_Mail (EML_Code),
    EAI_Storage    TEXT NOT NULL,
    EAI_Directory  TEXT,
    EAI_Name       TEXT NOT NULL,
    EAI_StoredName TEXT,
    Z_Creator      INTEGER
);
