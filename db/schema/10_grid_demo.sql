-- Sample shipments for the data grid: a master list grouped by country and carrier, with the
-- sample lines of each shipment as its details. The grid's tests load it in blocks, filter,
-- group, sort and expand it, and the demo shows it.

-- The shipping days the demo shipments are spread over.
CREATE TABLE GridDemo_ShipDay (
    Day_No    INTEGER NOT NULL PRIMARY KEY,
    Ship_Date DATE NOT NULL
);

CREATE TABLE GridDemo_Shipment (
    Shipment_ID   INTEGER NOT NULL PRIMARY KEY,
    Country_Code  TEXT NOT NULL COLLATE NOCASE,
    Carrier       TEXT NOT NULL COLLATE NOCASE,
    Customer_Name TEXT NOT NULL COLLATE NOCASE,
    Ship_Date     DATE,
    Parcels       INTEGER NOT NULL,
    Weight        DECIMAL(10,2) NOT NULL,
    Line_Count    INTEGER NOT NULL
);

CREATE TABLE GridDemo_ShipmentLine (
    Line_ID     INTEGER NOT NULL PRIMARY KEY,
    Shipment_ID INTEGER NOT NULL REFERENCES GridDemo_Shipment (Shipment_ID),
    Line_No     INTEGER NOT NULL,
    Sample_Name TEXT NOT NULL COLLATE NOCASE,
    Quantity    DECIMAL(10,2) NOT NULL
);
