-- The workflow items of the centres' load plans: one row each time a planner confirmed a shipping
-- day beyond its calendar's limit.
CREATE TABLE DC_Workflow (
    WF_ID      INTEGER NOT NULL PRIMARY KEY,
    DC_Code    TEXT NOT NULL COLLATE NOCASE REFERENCES DC_Centre (DC_Code),
    Plan_Date  DATE,
    WF_Source  TEXT COLLATE NOCASE,
    WF_Text    TEXT COLLATE NOCASE,
    Z_Creator  TEXT COLLATE NOCASE,
    Z_last_upd DATETIME NOT NULL
);
