-- Demo data: logistic markets in English, Dutch and French, and the markets of three sample documents.

INSERT INTO Logistic_Markets (LMK_code, Language_code, LMK_desc, drop_flag) VALUES
    ('BE', 'E', 'Belgium', ''),
    ('BE', 'D', 'België', ''),
    ('BE', 'F', 'Belgique', ''),
    ('NL', 'E', 'Netherlands', ''),
    ('NL', 'D', 'Nederland', ''),
    ('NL', 'F', 'Pays-Bas', ''),
    ('FR', 'E', 'France', ''),
    ('FR', 'D', 'Frankrijk', ''),
    ('FR', 'F', 'France', ''),
    ('DE', 'E', 'Germany', ''),
    ('DE', 'D', 'Duitsland', ''),
    ('DE', 'F', 'Allemagne', ''),
    ('UK', 'E', 'United Kingdom', ''),
    ('UK', 'D', 'Verenigd Koninkrijk', ''),
    ('UK', 'F', 'Royaume-Uni', ''),
    ('LU', 'E', 'Luxembourg', ''),
    ('LU', 'D', 'Luxemburg', ''),
    ('LU', 'F', 'Luxembourg', ''),
    ('ES', 'E', 'Spain', ''),
    ('ES', 'D', 'Spanje', ''),
    ('ES', 'F', 'Espagne', ''),
    ('CH', 'E', 'Switzerland (old tariffs)', 'X'),
    ('CH', 'D', 'Zwitserland (oude tarieven)', 'X'),
    ('CH', 'F', 'Suisse (anciens tarifs)', 'X');

-- Document 1001 is dispatched in Belgium already; 1002 still has the dropped Swiss market;
-- 1003 has no market yet.
INSERT INTO Vob_SampleDoc_Logistic_Markets (SD_code, LMK_code, U_Code, SDLM_Date, In_Use) VALUES
    (1001, 'BE', 1, '2024-03-04 09:15:00', 'X'),
    (1001, 'NL', 1, '2024-03-04 09:15:00', ''),
    (1001, 'FR', 2, '2024-05-21 14:02:00', ''),
    (1002, 'DE', 3, '2024-06-11 10:40:00', ''),
    (1002, 'CH', 3, '2019-01-15 08:00:00', '');

-- The market check view's column captions on the catalogue screen (field and caption pairs).
INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('Vob_Sample', 'E', 'cvw_markets', 'LMK_desc®©Markets®©Used®©Used', 1),
    ('Vob_Sample', 'D', 'cvw_markets', 'LMK_desc®©Markten®©Used®©Gebruikt', 1),
    ('Vob_Sample', 'F', 'cvw_markets', 'LMK_desc®©Marchés®©Used®©Utilisé', 1);
