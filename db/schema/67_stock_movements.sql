-- Stock movements: one row for each change of a sample's stock in a department, written in the
-- same transaction as the change. The workspace books what a completed action sent (AC_code the
-- action); the catalogue books a stock manager's adjustment (AC_code Null). The movement stays
-- when its action is deleted, so AC_code names the action without a reference to it.
CREATE TABLE Vob_SampleDoc_Transaction (
    Tran_Code  INTEGER PRIMARY KEY,
    AC_code    TEXT COLLATE NOCASE,
    SD_code    INTEGER NOT NULL REFERENCES Vob_SampleDoc (SD_code),
    SDP_Code   INTEGER NOT NULL,
    -- The quantity moved: negative for what left the stock.
    Tran_Qty   INTEGER NOT NULL,
    -- The department's stock of the sample after the movement.
    Tran_Total INTEGER NOT NULL,
    U_Code     INTEGER,
    Tran_Date  DATETIME NOT NULL
);

CREATE INDEX Vob_SampleDoc_Transaction_action ON Vob_SampleDoc_Transaction (AC_code, SD_code);
