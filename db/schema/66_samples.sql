-- Sample documents and their stock, the action types that dispatch them, and the sample lines
-- and memo of a customer action.

-- Groups of sample documents, named per language.
CREATE TABLE Vob_SampleDocGroup (
    SDG_code      INTEGER NOT NULL,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    SDG_desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (SDG_code, Language_Code)
);

-- Categories within a group, named per language; every language row of a category names the
-- same group.
CREATE TABLE Vob_SampleDocCategory (
    SDC_Code      INTEGER NOT NULL,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    SDG_code      INTEGER NOT NULL,
    SDC_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (SDC_Code, Language_Code)
);

-- The units a sample is counted in (PC for pieces), named per language.
CREATE TABLE Vob_SampleUnit (
    UM_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    UM_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (UM_Code, Language_Code)
);

-- One row per sample document: its group and category, price and currency, the unit its stock
-- is counted in, the internet and dropped flags ('X' or empty) and four spare values.
-- iConcurrency grows by one with each change.
CREATE TABLE Vob_SampleDoc (
    SD_code         INTEGER NOT NULL PRIMARY KEY,
    SDG_code        INTEGER NOT NULL,
    SDC_Code        INTEGER,
    SD_Price        MONEY,
    SD_CURR_Code    TEXT COLLATE NOCASE,
    SD_UM_Code      TEXT NOT NULL DEFAULT 'PC' COLLATE NOCASE,
    Ovix_Product    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    internet_flag   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    drop_flag       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    drop_date       DATE,
    spare1_varchar  TEXT COLLATE NOCASE,
    spare2_varchar  TEXT COLLATE NOCASE,
    spare3_real     REAL,
    spare4_real     REAL,
    iConcurrency    INTEGER NOT NULL DEFAULT 1,
    Z_creation      DATETIME,
    Z_creator       TEXT COLLATE NOCASE,
    z_last_upd      DATETIME,
    z_last_upd_user TEXT COLLATE NOCASE
);

-- The texts of a sample document, one row per language; ESD_code is the key of the text row.
CREATE TABLE Vob_E_SampleDoc (
    ESD_code      INTEGER NOT NULL PRIMARY KEY,
    SD_code       INTEGER NOT NULL REFERENCES Vob_SampleDoc (SD_code),
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    SD_desc       TEXT NOT NULL COLLATE NOCASE,
    UNIQUE (SD_code, Language_Code)
);

-- The stock departments that hold and dispatch samples, named per language.
CREATE TABLE Vob_SampleDepartment (
    SDP_Code      INTEGER NOT NULL,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    SDP_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (SDP_Code, Language_Code)
);

-- The stock of a sample in one department, in the sample's unit, with its minimum and maximum.
-- iConcurrency grows by one with each change of the row.
CREATE TABLE Vob_SampleDoc_Department (
    SD_code         INTEGER NOT NULL REFERENCES Vob_SampleDoc (SD_code),
    SDP_Code        INTEGER NOT NULL,
    SD_Qty          INTEGER NOT NULL DEFAULT 0,
    SD_Min          INTEGER,
    SD_Max          INTEGER,
    iConcurrency    INTEGER NOT NULL DEFAULT 1,
    U_Code          INTEGER,
    z_last_upd      DATETIME,
    PRIMARY KEY (SD_code, SDP_Code)
);

CREATE INDEX Vob_SampleDoc_Department_dept ON Vob_SampleDoc_Department (SDP_Code, SD_code);

-- Groups of action types. Sample lines are written only for the actions of the group whose
-- ATG_Desc is 'Dispatch'; the description is a key word, the same in every language.
CREATE TABLE Vob_ActionTypeGroup (
    ATG_Code INTEGER NOT NULL PRIMARY KEY,
    ATG_Desc TEXT NOT NULL COLLATE NOCASE
);

-- Action types and their group; AT_Sample 1 marks the types that send samples.
CREATE TABLE Vob_ActionType (
    AT_Code   INTEGER NOT NULL PRIMARY KEY,
    ATG_Code  INTEGER NOT NULL REFERENCES Vob_ActionTypeGroup (ATG_Code),
    AT_Sample BIT NOT NULL DEFAULT 1
);

CREATE TABLE Vob_ActionType_Text (
    AT_Code       INTEGER NOT NULL REFERENCES Vob_ActionType (AT_Code),
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    AT_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (AT_Code, Language_Code)
);

-- The action types offered for the customers of a country.
CREATE TABLE Vob_ActionType_Country (
    AT_Code INTEGER NOT NULL REFERENCES Vob_ActionType (AT_Code),
    CT_Code TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (AT_Code, CT_Code)
);

-- The samples an action of a type may ask for, per customer country.
CREATE TABLE Vob_ActionType_SampleDoc (
    AT_Code INTEGER NOT NULL REFERENCES Vob_ActionType (AT_Code),
    CT_Code TEXT NOT NULL COLLATE NOCASE,
    SD_code INTEGER NOT NULL REFERENCES Vob_SampleDoc (SD_code),
    PRIMARY KEY (AT_Code, CT_Code, SD_code)
);

-- Promotion events a sample line may be asked for, named per language.
CREATE TABLE Vob_PromotionEvent (
    PE_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    PE_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (PE_Code, Language_Code)
);

-- The samples an action asks for, one line per sample: the quantity requested, hand or full
-- ('H' or 'F'), a comment and the quantity sent.
CREATE TABLE Vob_ActionSampleDoc (
    AC_code        TEXT NOT NULL COLLATE NOCASE REFERENCES Vob_Action (AC_code),
    SD_code        INTEGER NOT NULL REFERENCES Vob_SampleDoc (SD_code),
    CCU_VobKey     TEXT COLLATE NOCASE,
    PE_Code        TEXT COLLATE NOCASE,
    ASD_qty        INTEGER NOT NULL DEFAULT 1 CHECK (ASD_qty >= 0),
    handorfullflag TEXT NOT NULL DEFAULT 'H' COLLATE NOCASE CHECK (handorfullflag IN ('H', 'F')),
    ASD_comment    TEXT COLLATE NOCASE,
    ASD_qty_sent   INTEGER NOT NULL DEFAULT 0 CHECK (ASD_qty_sent >= 0),
    PRIMARY KEY (AC_code, SD_code)
);

-- The memo of an action, which holds its comment: one per action. The key comes from the id
-- counter 'Vob_Memo'.
CREATE TABLE Vob_Memo (
    MEM_Code      TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    AC_code       TEXT NOT NULL UNIQUE COLLATE NOCASE REFERENCES Vob_Action (AC_code),
    Language_Code TEXT NOT NULL DEFAULT 'E' COLLATE NOCASE,
    MEM_Desc      TEXT COLLATE NOCASE,
    MEM_Text      TEXT COLLATE NOCASE,
    Z_creation    DATETIME,
    Z_creator     TEXT COLLATE NOCASE,
    z_last_upd    DATETIME
);
