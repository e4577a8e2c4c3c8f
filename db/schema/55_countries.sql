-- The countries of the system: one row per country code and language, with the country's name in
-- that language. Customers name their country by CT_Code (at most 4 characters).
CREATE TABLE Gen_Country (
    CT_Code       TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    CT_Desc       TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (CT_Code, Language_Code)
);
