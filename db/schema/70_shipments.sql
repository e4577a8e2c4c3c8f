-- Distribution centres, their carriers, and the DC transactions (shipments) they plan.

CREATE TABLE DC_Centre (
    DC_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DC_Name TEXT NOT NULL COLLATE NOCASE
);

-- The carriers of each centre. DC_CARRIER_Code is the number a transaction keeps; CARRIER_Code is
-- the carrier's own code, shared by the centres it drives for. Takes_Samples 0: the carrier takes
-- no sample shipment into the groups it drives.
CREATE TABLE DC_Carrier (
    DC_CARRIER_Code INTEGER NOT NULL PRIMARY KEY,
    DC_Code         TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    CARRIER_Code    TEXT NOT NULL COLLATE NOCASE,
    CARRIER_Name    TEXT NOT NULL COLLATE NOCASE,
    CARRIER_Email   TEXT COLLATE NOCASE,
    Takes_Samples   BIT NOT NULL DEFAULT 1,
    UNIQUE (DC_Code, CARRIER_Code)
);

-- C customer shipment, S sample shipment, R return.
CREATE TABLE DC_Transaction_Type (
    TT_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    TT_Desc TEXT NOT NULL COLLATE NOCASE
);

-- One shipment. Transactions that travel together share MASTER_TRANS_code and are numbered 1, 2,
-- 3 by TRANS_Order; times of day are four digits HHMM. iConcurrency counts the changes of the row,
-- so an update or delete made on an old copy is refused; every write sets Z_last_upd to getdate().
CREATE TABLE DC_Transaction (
    TRANS_Code                 INTEGER NOT NULL PRIMARY KEY,
    TT_Code                    TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Transaction_Type (TT_Code),
    DC_Code                    TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    DC_CARRIER_Code            INTEGER REFERENCES DC_Carrier (DC_CARRIER_Code),
    TRANS_Date                 DATE NOT NULL,
    MASTER_TRANS_code          INTEGER,
    TRANS_Order                INTEGER NOT NULL DEFAULT 1,
    Supplier_Name              TEXT COLLATE NOCASE,
    EQ_code                    TEXT COLLATE NOCASE,
    CUSTN1                     TEXT COLLATE NOCASE,
    Ship_To_CT_Code            TEXT COLLATE NOCASE,
    Ship_To_Zip_Code           TEXT COLLATE NOCASE,
    Ship_To_Address            TEXT COLLATE NOCASE,
    Order_Number               TEXT COLLATE NOCASE,
    Shipment_Number            TEXT COLLATE NOCASE,
    Delivery_Number            TEXT COLLATE NOCASE,
    Delivery_Date              DATE,
    Quantity                   DECIMAL(12,3),
    Quantity_loaded            DECIMAL(12,3),
    Palletes                   DECIMAL(12,3),
    UOM_code                   TEXT COLLATE NOCASE,
    Stand_Trailer              TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE CHECK (Stand_Trailer IN ('Y', 'N')),
    COS_Contact                TEXT COLLATE NOCASE,
    Remark                     TEXT COLLATE NOCASE,
    Haulier_Booking_Number     TEXT COLLATE NOCASE,
    Load_Planned_Starting_Time TEXT COLLATE NOCASE,
    Load_Planned_Ending_Time   TEXT COLLATE NOCASE,
    Load_Arrival_Time          TEXT COLLATE NOCASE,
    Trailer_Number             TEXT COLLATE NOCASE,
    Load_Starting_Time         TEXT COLLATE NOCASE,
    Load_Ending_Time           TEXT COLLATE NOCASE,
    Load_By                    TEXT COLLATE NOCASE,
    CUST_Freight_Cost          MONEY,
    CUST_FC_Currency           TEXT COLLATE NOCASE REFERENCES Currencies (CURR_Code),
    Receiving_DC               TEXT COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    Total_Cost                 MONEY,
    Total_Cost_Manual          MONEY,
    iConcurrency               INTEGER NOT NULL DEFAULT 0,
    Z_last_upd                 DATETIME NOT NULL
);

CREATE INDEX DC_Transaction_Day ON DC_Transaction (DC_Code, TRANS_Date);
CREATE INDEX DC_Transaction_Master ON DC_Transaction (MASTER_TRANS_code, TRANS_Order);
