-- Configuration keys, stored files and id counters.

CREATE TABLE Q_Config (
    cfg_key   TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    cfg_value TEXT COLLATE NOCASE
);

-- Files kept in the database (the updater under key 'QEL'); F_Signature holds the signature of
-- F_Data_file for programs that are started from it.
CREATE TABLE Q_Files (
    F_File_key  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_Data_file BLOB,
    F_Signature BLOB
);

-- Id counters: ID_Last is the last id handed out for the key; the next one is ID_Last + 1.
CREATE TABLE Q_ID (
    ID_Key  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ID_Last INTEGER NOT NULL DEFAULT 0 CHECK (ID_Last >= 0)
);
