-- Customers, their contact persons and their sales projects, as the search boxes list them and the
-- action editor reads them. Descriptions that depend on the user's language live in small tables
-- keyed by code and language.

-- Customer types and profiles, named per language.
CREATE TABLE Claim_Customer_Type (
    CCT_Code      TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    CCT_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (CCT_Code, Language_Code)
);

CREATE TABLE Claim_Customer_Profile (
    CP_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    CP_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (CP_Code, Language_Code)
);

-- One row per customer. The key is at most 16 characters, as the action tables store it;
-- CT_Code is the country code (at most 4), CTY_Desc the county, SR_Name the customer
-- representative; CCU_saflag 'O' marks a customer with a service agreement.
CREATE TABLE Claim_Customer (
    CCU_VobKey TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CCU_Desc   TEXT NOT NULL COLLATE NOCASE,
    CCU_Addr1  TEXT COLLATE NOCASE,
    CCU_Addr2  TEXT COLLATE NOCASE,
    CCU_Town   TEXT COLLATE NOCASE,
    CCU_Zip    TEXT COLLATE NOCASE,
    CTY_Desc   TEXT COLLATE NOCASE,
    CT_Code    TEXT NOT NULL COLLATE NOCASE,
    CCU_Tel    TEXT COLLATE NOCASE,
    CCU_Fax    TEXT COLLATE NOCASE,
    CCU_saflag TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SR_Name    TEXT COLLATE NOCASE,
    CCT_Code   TEXT COLLATE NOCASE,
    CP_Code    TEXT COLLATE NOCASE
);

-- Titles and job functions of contact persons, named per language.
CREATE TABLE Contact_Title (
    TIT_Code      TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    TIT_desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (TIT_Code, Language_Code)
);

CREATE TABLE Contact_Job (
    JOB_Code      TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    JOB_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (JOB_Code, Language_Code)
);

-- The contact persons of a customer. A contact without a title has TIT_Code NULL.
CREATE TABLE Vob_Contact (
    CNT_code      TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CCU_VobKey    TEXT NOT NULL COLLATE NOCASE REFERENCES Claim_Customer (CCU_VobKey),
    CNT_LastName  TEXT NOT NULL COLLATE NOCASE,
    TIT_Code      TEXT COLLATE NOCASE,
    JOB_Code      TEXT COLLATE NOCASE,
    CNT_telOffice TEXT COLLATE NOCASE
);

-- Stages of a sales project, named per language.
CREATE TABLE Sales_Status (
    SS_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    SS_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (SS_Code, Language_Code)
);

-- A customer's building projects: where, how large (square metres), how far, next follow-up.
CREATE TABLE Sales_Project (
    SP_VobKey       TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CCU_VobKey      TEXT NOT NULL COLLATE NOCASE REFERENCES Claim_Customer (CCU_VobKey),
    SP_Desc         TEXT NOT NULL COLLATE NOCASE,
    SP_Zip          TEXT COLLATE NOCASE,
    SP_Town         TEXT COLLATE NOCASE,
    SP_size         INTEGER,
    SS_Code         TEXT COLLATE NOCASE,
    SP_dateFollowUp DATE
);

-- The contact persons that take part in a project.
CREATE TABLE Sales_Project_Contact (
    SP_VobKey TEXT NOT NULL COLLATE NOCASE REFERENCES Sales_Project (SP_VobKey),
    CNT_code  TEXT NOT NULL COLLATE NOCASE REFERENCES Vob_Contact (CNT_code),
    PRIMARY KEY (SP_VobKey, CNT_code)
);
