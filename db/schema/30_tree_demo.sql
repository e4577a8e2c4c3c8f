-- A three-level set of sample requests for the database tree: countries, their customers and
-- the customers' requests. The tree's tests load it level by level and the demo shows it.

CREATE TABLE TreeDemo_Country (
    Country_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    Country_Name TEXT COLLATE NOCASE,
    Region       TEXT COLLATE NOCASE
);

CREATE TABLE TreeDemo_Customer (
    Customer_ID    INTEGER NOT NULL PRIMARY KEY,
    Country_Code   TEXT NOT NULL COLLATE NOCASE REFERENCES TreeDemo_Country (Country_Code),
    Customer_Name  TEXT COLLATE NOCASE,
    Customer_Since DATE,
    Credit_Limit   DECIMAL(12,2)
);

CREATE TABLE TreeDemo_Request (
    Request_ID   INTEGER NOT NULL PRIMARY KEY,
    Customer_ID  INTEGER NOT NULL REFERENCES TreeDemo_Customer (Customer_ID),
    Request_Text TEXT COLLATE NOCASE,
    Request_Date DATE,
    Quantity     DECIMAL(10,2)
);
