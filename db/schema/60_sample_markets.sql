-- Logistic markets and the markets a sample document is offered in.

-- One row per market and language: the market's name in that language. drop_flag 'X' marks a
-- market that is no longer offered.
CREATE TABLE Logistic_Markets (
    LMK_code      TEXT NOT NULL COLLATE NOCASE,
    Language_code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    LMK_desc      TEXT NOT NULL COLLATE NOCASE,
    drop_flag     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (LMK_code, Language_code)
);

-- The markets of a sample document. In_Use 'X' marks a market in which the sample was already
-- dispatched: its link may not be removed.
CREATE TABLE Vob_SampleDoc_Logistic_Markets (
    SD_code   INTEGER NOT NULL,
    LMK_code  TEXT NOT NULL COLLATE NOCASE,
    U_Code    INTEGER REFERENCES GEN_Systems_Users (U_Code),
    SDLM_Date DATETIME NOT NULL,
    In_Use    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (SD_code, LMK_code)
);

-- The markets a database login may see in the catalogue when it is neither an administrator nor
-- a stock manager; Login_Name is the connection's login.
CREATE TABLE Security_Identity_LMK (
    Login_Name TEXT NOT NULL COLLATE NOCASE,
    LMK_code   TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (Login_Name, LMK_code)
);
