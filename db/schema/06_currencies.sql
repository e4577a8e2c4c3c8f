-- The currencies of the system: one row per currency, its name in each language, and the default
-- currency of a login where one is set.

-- CURR_Name stands where a language has no name of its own. CURR_DC_InUse offers the currency on
-- the shipment screens; CURR_DC_Default marks the one they propose to a login without a default.
CREATE TABLE Currencies (
    CURR_Code       TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CURR_Name       TEXT NOT NULL COLLATE NOCASE,
    CURR_InUse      BIT NOT NULL DEFAULT 1,
    CURR_DC_InUse   BIT NOT NULL DEFAULT 1,
    CURR_DC_Default BIT NOT NULL DEFAULT 0
);

CREATE TABLE Currencies_Text (
    CURR_Code     TEXT NOT NULL COLLATE NOCASE REFERENCES Currencies (CURR_Code),
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    CURR_Desc     TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (CURR_Code, Language_Code)
);

CREATE TABLE Currencies_Users (
    Login_Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CURR_Code  TEXT NOT NULL COLLATE NOCASE REFERENCES Currencies (CURR_Code)
);
