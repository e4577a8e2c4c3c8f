-- Languages, message texts and the translated texts of the screens.

CREATE TABLE Language (
    Language_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    Language_Name TEXT NOT NULL COLLATE NOCASE,
    Code_Page     INTEGER NOT NULL DEFAULT 1252
);

-- A message may take several lines, numbered from 1 in Msg_Line; readers join or pick them in
-- line order.
CREATE TABLE Error_Message (
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    MsgID         INTEGER NOT NULL,
    Message_Text  TEXT NOT NULL COLLATE NOCASE,
    Msg_Line      INTEGER NOT NULL DEFAULT 1 CHECK (Msg_Line >= 1),
    PRIMARY KEY (Language_Code, MsgID, Msg_Line)
);

-- Read through procedure Screen_Csts; Csts_Order fixes the order of a screen's rows, on which
-- callers that address rows by number rely.
CREATE TABLE Screen_Constants (
    Screen_Name   TEXT NOT NULL COLLATE NOCASE,
    Language_Code TEXT NOT NULL COLLATE NOCASE REFERENCES Language (Language_Code),
    FIELD_NAME    TEXT NOT NULL COLLATE NOCASE,
    LOCAL_TEXT    TEXT COLLATE NOCASE,
    Csts_Order    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Screen_Name, Language_Code, FIELD_NAME)
);
