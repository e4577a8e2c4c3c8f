-- Rights of the screens: one row per object (a screen or a panel), login and granted action.
-- The screens compare the Action text themselves, each in its own case rule.

CREATE TABLE Security_Rights (
    Object_Name TEXT NOT NULL COLLATE NOCASE,
    Login_Name  TEXT NOT NULL COLLATE NOCASE,
    Action      TEXT NOT NULL,
    PRIMARY KEY (Object_Name, Login_Name, Action)
);
