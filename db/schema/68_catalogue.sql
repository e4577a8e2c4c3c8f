-- Reference lists: short lists of choices a screen offers in a combo box, one row per entry and
-- language. RF_code is the entry's number, which the screens pass on to their procedures as it is
-- (list 4 is the catalogue's dropped filter: 1 samples in use, 2 dropped samples, 3 all).
CREATE TABLE Q_References (
    RF_List       INTEGER NOT NULL,
    RF_code       INTEGER NOT NULL,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    RF_desc       TEXT NOT NULL COLLATE NOCASE,
    RF_Order      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (RF_List, RF_code, Language_Code)
);
