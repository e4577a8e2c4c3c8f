-- Customer sample actions: the workspace's log, the action statuses, the regions of the action
-- tree and the actions themselves.

-- The workspace's own log: its start, error and log-out lines. log_txt holds the whole line.
CREATE TABLE zlog (
    log_code    INTEGER PRIMARY KEY,
    log_date    DATETIME NOT NULL,
    log_txt     TEXT NOT NULL,
    nb_record   INTEGER NOT NULL DEFAULT 1,
    application TEXT COLLATE NOCASE
);

-- Action statuses per language: 1 complete, 2 outstanding.
CREATE TABLE vob_actionstatus (
    as_code       INTEGER NOT NULL,
    language_code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    as_desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (as_code, language_code)
);

-- The top level of the action tree: regions named per language, shown in TR_Order.
CREATE TABLE Vob_TreeRegion (
    TR_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    TR_Desc       TEXT NOT NULL COLLATE NOCASE,
    TR_Order      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (TR_Code, Language_Code)
);

-- The region each country stands under in the action tree.
CREATE TABLE Vob_TreeRegion_Country (
    CT_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    TR_Code TEXT NOT NULL COLLATE NOCASE
);

-- One row per customer sample action. The key comes from the id counter 'Vob_Action'.
-- ACT_raisedBy raised the action, ACT_raisedFor is the user who has to act on it now;
-- ACT_Bulk 1 marks a bulk shipment, 0 a dispatch directly to the customer. iConcurrency grows by
-- one with each change, so a change made meanwhile by somebody else is seen.
CREATE TABLE Vob_Action (
    AC_code         TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CCU_VobKey      TEXT NOT NULL COLLATE NOCASE REFERENCES Claim_Customer (CCU_VobKey),
    CNT_Code        TEXT COLLATE NOCASE REFERENCES Vob_Contact (CNT_code),
    SP_VobKey       TEXT COLLATE NOCASE,
    AT_Code         INTEGER,
    as_code         INTEGER NOT NULL CHECK (as_code IN (1, 2)),
    ACT_Bulk        BIT NOT NULL DEFAULT 0,
    ACT_dueDate     DATE,
    ACT_raisedBy    TEXT NOT NULL COLLATE NOCASE,
    ACT_raisedFor   TEXT COLLATE NOCASE,
    Z_creation      DATETIME NOT NULL,
    Z_creator       TEXT COLLATE NOCASE,
    z_last_upd      DATETIME,
    z_last_upd_user TEXT COLLATE NOCASE,
    iConcurrency    INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX Vob_Action_raisedBy ON Vob_Action (ACT_raisedBy, as_code);
CREATE INDEX Vob_Action_raisedFor ON Vob_Action (ACT_raisedFor, as_code);
CREATE INDEX Vob_Action_customer ON Vob_Action (CCU_VobKey);
