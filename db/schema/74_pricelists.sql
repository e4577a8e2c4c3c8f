-- The carriers' price lists of the customer shipments, with their units, equipment, surcharges, the
-- delivery days a centre adds and the centre's calendar of daily limits.

-- Shipment units (PAL pallets, ...); the shipment screens show and store the code itself.
CREATE TABLE DC_UOM (
    UOM_Code  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    UOM_Name  TEXT NOT NULL COLLATE NOCASE,
    UOM_Order INTEGER NOT NULL DEFAULT 0
);

-- Truck types; the screens show and store the code itself.
CREATE TABLE DC_Equipement (
    EQ_Code  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    EQ_Name  TEXT NOT NULL COLLATE NOCASE,
    EQ_Order INTEGER NOT NULL DEFAULT 0
);

-- The period a carrier drives for its centre; a carrier without a row drives on every day.
CREATE TABLE DC_Carrier_Period (
    DC_CARRIER_Code INTEGER NOT NULL PRIMARY KEY REFERENCES DC_Carrier (DC_CARRIER_Code),
    Valid_From      DATE NOT NULL,
    Valid_To        DATE
);

-- A price list of one carrier for one transaction type and unit, valid from a day to a day (open
-- when Valid_To is Null). A line that does not pay the full truck pays DropOff_Cost;
-- FullTruckCalculation 'N' prices a group as a full truck by its number of lines instead of its
-- quantity.
CREATE TABLE DC_PriceList (
    DCPL_Code            INTEGER NOT NULL PRIMARY KEY,
    DC_CARRIER_Code      INTEGER NOT NULL REFERENCES DC_Carrier (DC_CARRIER_Code),
    TT_Code              TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Transaction_Type (TT_Code),
    UOM_Code             TEXT NOT NULL COLLATE NOCASE REFERENCES DC_UOM (UOM_Code),
    DCPL_Valid_From      DATE NOT NULL,
    DCPL_Valid_To        DATE,
    DropOff_Cost         MONEY NOT NULL DEFAULT 0,
    FullTruckCalculation TEXT NOT NULL DEFAULT 'Y' COLLATE NOCASE CHECK (FullTruckCalculation IN ('Y', 'N')),
    CURR_code            TEXT NOT NULL COLLATE NOCASE REFERENCES Currencies (CURR_Code)
);

CREATE INDEX DC_PriceList_Carrier ON DC_PriceList (DC_CARRIER_Code, TT_Code, DCPL_Valid_From);

-- A destination of a price list: a country and a post-code prefix, with the truck's limits. The
-- full-truck price applies from DCPLL_Full_Truck_min up to DCPLL_Full_Truck_max; from
-- DCPLL_Trailer_min on (0: never) the group needs a trailer. A formula left Null is the price itself.
CREATE TABLE DC_PriceListLine (
    DCPLL_Code             INTEGER NOT NULL PRIMARY KEY,
    DCPL_Code              INTEGER NOT NULL REFERENCES DC_PriceList (DCPL_Code),
    CT_Code                TEXT NOT NULL COLLATE NOCASE,
    DCPLL_Zip_Code         TEXT NOT NULL COLLATE NOCASE,
    DCPLL_Full_Truck_Price MONEY NOT NULL DEFAULT 0,
    DCPLL_Full_Truck_min   REAL NOT NULL DEFAULT 0,
    DCPLL_Full_Truck_max   REAL NOT NULL DEFAULT 0,
    DCPLL_Trailer_min      REAL NOT NULL DEFAULT 0,
    FullTruckPriceFormula  TEXT COLLATE NOCASE,
    UNIQUE (DCPL_Code, CT_Code, DCPLL_Zip_Code)
);

-- The price of a destination for a band of quantities, for a shipment or for a return (IsReturn
-- 'X'). A trailer item (IsTrailer 'X') is no price of a line: from the destination's trailer
-- minimum on it replaces the full-truck price and formula of the line that pays the truck.
CREATE TABLE DC_PriceListLineItem (
    DCPLLI_Code      INTEGER NOT NULL PRIMARY KEY,
    DCPLL_Code       INTEGER NOT NULL REFERENCES DC_PriceListLine (DCPLL_Code),
    DCPLLI_Qty_From  REAL NOT NULL,
    DCPLLI_Qty_To    REAL NOT NULL,
    DCPLLI_Price     MONEY NOT NULL,
    DCPLLI_CURR_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Currencies (CURR_Code),
    PriceFormula     TEXT COLLATE NOCASE,
    IsReturn         TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (IsReturn IN ('', 'X')),
    IsTrailer        TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (IsTrailer IN ('', 'X')),
    CHECK (DCPLLI_Qty_From <= DCPLLI_Qty_To)
);

CREATE INDEX DC_PriceListLineItem_Line ON DC_PriceListLineItem (DCPLL_Code, DCPLLI_Qty_From);

-- Additional surcharges, their names per language, and their prices per destination; the entry
-- marked DCS_Default 'X' is proposed when a destination is chosen.
CREATE TABLE DC_Surcharge (
    DCS_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DCS_Name TEXT NOT NULL COLLATE NOCASE
);

CREATE TABLE DC_Surcharge_Text (
    DCS_Code      TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Surcharge (DCS_Code),
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    DCS_Desc      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (DCS_Code, Language_Code)
);

CREATE TABLE DC_PriceListSurcharge (
    DCPLL_Code  INTEGER NOT NULL REFERENCES DC_PriceListLine (DCPLL_Code),
    DCS_Code    TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Surcharge (DCS_Code),
    DCS_Price   MONEY NOT NULL,
    DCS_Formula TEXT COLLATE NOCASE,
    DCS_Default TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (DCS_Default IN ('', 'X')),
    PRIMARY KEY (DCPLL_Code, DCS_Code)
);

-- The surcharge chosen for a transaction, with the destination line it was priced for.
CREATE TABLE DC_Tran_Surcharge (
    TRANS_Code     INTEGER NOT NULL REFERENCES DC_Transaction (TRANS_Code),
    DCS_Code       TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Surcharge (DCS_Code),
    DCS_quantity   REAL NOT NULL DEFAULT 1,
    DCS_DCPLL_Code INTEGER REFERENCES DC_PriceListLine (DCPLL_Code),
    PRIMARY KEY (TRANS_Code, DCS_Code)
);

-- Days from the shipping day to the proposed delivery day, per centre and kind of shipment
-- ('Customer', 'Sample').
CREATE TABLE DC_AddDay (
    DC_Code     TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    AddDay_Type TEXT NOT NULL COLLATE NOCASE,
    DaysToAdd   INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (DC_Code, AddDay_Type)
);

-- The limits of a centre's shipping day: the pallets it can load and the shipments it can send
-- (Null: no limit). A day without a row has no limits.
CREATE TABLE DC_Calendar (
    DC_Code       TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    Cal_Date      DATE NOT NULL,
    Max_Pallets   REAL,
    Max_Shipments INTEGER,
    PRIMARY KEY (DC_Code, Cal_Date)
);
