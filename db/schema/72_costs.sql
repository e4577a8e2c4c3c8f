-- Cost lines of the DC transactions, their cost types, and the files linked to a cost line.

-- M manual cost, T transport cost, D drop-off cost, S surcharge; DCC_Order orders the lists.
CREATE TABLE DC_Cost_Type (
    DCC_type  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DCC_Name  TEXT NOT NULL COLLATE NOCASE,
    DCC_Order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE DC_Cost_Type_Text (
    DCC_type      TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Cost_Type (DCC_type),
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    DCC_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (DCC_type, Language_Code)
);

-- At most one line per transaction and cost type. DCPLLI_Code is the price-list line a computed
-- cost comes from (none for a manual cost); iConcurrency counts the changes of the row.
CREATE TABLE DC_Cost (
    TRANS_Code   INTEGER NOT NULL REFERENCES DC_Transaction (TRANS_Code),
    DCC_type     TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Cost_Type (DCC_type),
    DCPLLI_Code  INTEGER,
    CURR_code    TEXT NOT NULL COLLATE NOCASE REFERENCES Currencies (CURR_Code),
    DC_Cost      MONEY,
    Cost_Comment TEXT COLLATE NOCASE,
    Z_Creator    TEXT COLLATE NOCASE,
    Z_last_upd   DATETIME NOT NULL,
    iConcurrency INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (TRANS_Code, DCC_type)
);

-- The bytes of one linked file; the link rows below say which cost line it belongs to. Its insert
-- names no columns, so the order of the three columns is part of the table.
CREATE TABLE DC_Cost_LinkedEmailZip (
    DC_EML_ZIP_ID INTEGER NOT NULL PRIMARY KEY,
    DC_EML_ZIP    BLOB,
    DC_EML_TYPE   TEXT NOT NULL COLLATE NOCASE
);

-- One link of a file (a mail or any other file) to a cost line, with what the list of links shows.
-- DC_EML_ZIP_ID names the stored file; it is no reference, so a cost line's files can be removed
-- before its links. EML_CreationTime is the mail's date with its time of day (a plain file's: when
-- it was linked).
CREATE TABLE DC_Cost_LinkedEmail (
    DC_EML_ID              INTEGER NOT NULL PRIMARY KEY,
    TRANS_Code             INTEGER NOT NULL,
    DCC_type               TEXT NOT NULL COLLATE NOCASE,
    DC_EML_ZIP_ID          INTEGER NOT NULL,
    EML_Subject            TEXT COLLATE NOCASE,
    EML_SenderEmailAddress TEXT COLLATE NOCASE,
    EML_To                 TEXT COLLATE NOCASE,
    EML_SenderName         TEXT COLLATE NOCASE,
    EML_Attachements       INTEGER NOT NULL DEFAULT 0,
    EML_CreationTime       DATETIME,
    Z_Creator              INTEGER,
    Z_last_upd             DATETIME NOT NULL,
    iConcurrency           INTEGER NOT NULL DEFAULT 0,
    FOREIGN KEY (TRANS_Code, DCC_type) REFERENCES DC_Cost (TRANS_Code, DCC_type)
);
