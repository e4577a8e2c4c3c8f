-- Kept by the database layer itself: the logins and the stored procedures.

-- One row per login; the password only as a salted argon2id hash (libsodium's crypto_pwhash_str).
CREATE TABLE Q_Logins (
    Login_Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    Login_Hash TEXT NOT NULL
);

-- The procedures of db/procedures/, one row each, as written there.
CREATE TABLE Q_Procedures (
    Proc_Name   TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    Proc_Source TEXT NOT NULL
);
