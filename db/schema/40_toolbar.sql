-- Toolbar definitions: the definition strings of the toolbars, per user and application.

CREATE TABLE Applications (
    id       INTEGER NOT NULL PRIMARY KEY,
    app_name TEXT NOT NULL UNIQUE COLLATE NOCASE
);

-- Toolbar_Info is a toolbar-definition string; its keys and letters compare exactly, so the
-- column keeps the letter case as stored.
CREATE TABLE Toolbars_Users (
    Id           INTEGER NOT NULL PRIMARY KEY,
    User_Code    INTEGER NOT NULL,
    App_Id       INTEGER NOT NULL REFERENCES Applications (id),
    Toolbar_Info TEXT NOT NULL
);
