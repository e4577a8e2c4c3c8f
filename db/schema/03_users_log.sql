-- Users of the system and the shared log.

CREATE TABLE GEN_Systems_Users (
    U_Code          INTEGER NOT NULL PRIMARY KEY,
    U_Login_name    TEXT NOT NULL UNIQUE COLLATE NOCASE,
    U_Name          TEXT COLLATE NOCASE,
    U_Language      TEXT COLLATE NOCASE REFERENCES Language (Language_Code),
    U_Email_Quarnel TEXT COLLATE NOCASE,
    U_email_others  TEXT COLLATE NOCASE,
    U_Active        BIT NOT NULL DEFAULT 1
);

-- Written by procedure Q_log_ins.
CREATE TABLE Q_Log (
    Log_Code    INTEGER PRIMARY KEY AUTOINCREMENT,
    Log_Date    DATETIME NOT NULL,
    U_Code      INTEGER,
    Log_Type    TEXT COLLATE NOCASE,
    Log_Message TEXT,
    Log_App     TEXT COLLATE NOCASE
);
