-- Demo data: the currencies with their names in English, Dutch and French; EUR is the shipments'
-- default, and one login has a default of its own.

INSERT INTO Currencies (CURR_Code, CURR_Name, CURR_InUse, CURR_DC_InUse, CURR_DC_Default) VALUES
    ('EUR', 'Euro', 1, 1, 1),
    ('USD', 'US dollar', 1, 1, 0),
    ('GBP', 'Pound sterling', 1, 1, 0),
    ('CHF', 'Swiss franc', 1, 0, 0);

INSERT INTO Currencies_Text (CURR_Code, Language_Code, CURR_Desc) VALUES
    ('EUR', 'E', 'Euro'),
    ('EUR', 'D', 'Euro'),
    ('EUR', 'F', 'Euro'),
    ('USD', 'E', 'US dollar'),
    ('USD', 'D', 'Amerikaanse dollar'),
    ('USD', 'F', 'Dollar américain'),
    ('GBP', 'E', 'Pound sterling'),
    ('GBP', 'D', 'Pond sterling'),
    ('GBP', 'F', 'Livre sterling'),
    ('CHF', 'E', 'Swiss franc'),
    ('CHF', 'D', 'Zwitserse frank'),
    ('CHF', 'F', 'Franc suisse');

INSERT INTO Currencies_Users (Login_Name, CURR_Code) VALUES
    ('jsmith', 'GBP');
