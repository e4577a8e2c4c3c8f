-- Demo data of the sample catalogue: who may do what in it (DEMO administers it, Lotte Vermeer
-- translates into Dutch and French, Hanna Keller keeps the stock of department 1, Paul Martin
-- only looks), the markets each login may see, more markets of the demo samples, the dropped
-- filter's reference list, the counter of new sample codes, the screen texts of 'Vob_Sample' and
-- the catalogue's messages in English, Dutch and French.

INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Language, U_Email_Quarnel, U_email_others, U_Active) VALUES
    (11, 'lvermeer', 'Lotte Vermeer', 'D', 'lotte.vermeer@example.com', NULL, 1),
    (12, 'pmartin', 'Paul Martin', 'F', 'paul.martin@example.com', NULL, 1);

-- The stock managers' key (HKELLER, user 2, department 1; user 3, department 2) comes with the
-- workspace's data.
INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('VOB_SAMPLE_ADMIN', '1'),
    ('VOB_SAMPLE_TRAN', '11®DF');

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('VOB_SD_CODE', 1012);

-- The markets of users who are neither administrators nor stock managers go by their login.
INSERT INTO Security_Identity_LMK (Login_Name, LMK_code) VALUES
    ('demo', 'BE'), ('demo', 'NL'), ('demo', 'LU'),
    ('hkeller', 'DE'), ('hkeller', 'NL'),
    ('mdubois', 'FR'), ('mdubois', 'BE'),
    ('lvermeer', 'NL'), ('lvermeer', 'BE'), ('lvermeer', 'FR'),
    ('pmartin', 'FR'), ('pmartin', 'LU');

-- 1003 keeps no market; the brochures are offered widely, the insulation in France and the
-- accessories in the United Kingdom, the Netherlands and Belgium.
INSERT INTO Vob_SampleDoc_Logistic_Markets (SD_code, LMK_code, U_Code, SDLM_Date, In_Use) VALUES
    (1004, 'BE', 1, '2024-03-05 10:00:00', 'X'),
    (1004, 'NL', 1, '2024-03-05 10:00:00', ''),
    (1004, 'FR', 1, '2024-03-05 10:00:00', ''),
    (1004, 'LU', 1, '2024-03-05 10:00:00', ''),
    (1005, 'BE', 1, '2024-03-05 10:05:00', ''),
    (1005, 'NL', 1, '2024-03-05 10:05:00', ''),
    (1005, 'FR', 1, '2024-03-05 10:05:00', ''),
    (1005, 'UK', 1, '2024-03-05 10:05:00', 'X'),
    (1006, 'FR', 3, '2024-03-06 11:00:00', 'X'),
    (1007, 'FR', 3, '2024-03-06 11:00:00', ''),
    (1008, 'UK', 1, '2024-03-07 09:00:00', ''),
    (1009, 'NL', 1, '2024-03-07 09:00:00', ''),
    (1009, 'BE', 1, '2024-03-07 09:00:00', ''),
    (1010, 'NL', 1, '2023-11-03 09:40:00', ''),
    (1011, 'NL', 1, '2024-02-12 09:00:00', ''),
    (1012, 'FR', 3, '2024-02-14 16:30:00', '');

-- A few samples are Ovix products or carry spare values.
UPDATE Vob_SampleDoc SET Ovix_Product = 'X' WHERE SD_code IN (1006, 1007, 1012);
UPDATE Vob_SampleDoc SET spare1_varchar = 'A', spare3_real = 2 WHERE SD_code = 1006;

INSERT INTO Q_References (RF_List, RF_code, Language_Code, RF_desc, RF_Order) VALUES
    (4, 1, 'E', 'No', 1), (4, 2, 'E', 'Yes', 2), (4, 3, 'E', 'All', 3),
    (4, 1, 'D', 'Nee', 1), (4, 2, 'D', 'Ja', 2), (4, 3, 'D', 'Alle', 3),
    (4, 1, 'F', 'Non', 1), (4, 2, 'F', 'Oui', 2), (4, 3, 'F', 'Tous', 3);

UPDATE Screen_Constants SET LOCAL_TEXT = 'LMK_desc®©Markets®©Used®©In use'
WHERE Screen_Name = 'Vob_Sample' AND Language_Code = 'E' AND FIELD_NAME = 'cvw_markets';
UPDATE Screen_Constants SET LOCAL_TEXT = 'LMK_desc®©Markten®©Used®©In gebruik'
WHERE Screen_Name = 'Vob_Sample' AND Language_Code = 'D' AND FIELD_NAME = 'cvw_markets';
UPDATE Screen_Constants SET LOCAL_TEXT = 'LMK_desc®©Marchés®©Used®©Utilisé'
WHERE Screen_Name = 'Vob_Sample' AND Language_Code = 'F' AND FIELD_NAME = 'cvw_markets';

-- Screen 'Vob_Sample': the frames, the list's title and its nine column titles in one row, the
-- labels, the stock button and the three flag boxes.
INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('Vob_Sample', 'E', 'frm_main', 'Samples', 2),
    ('Vob_Sample', 'E', 'frm_detail', 'Sample', 3),
    ('Vob_Sample', 'E', 'frm_stock', 'Stock', 4),
    ('Vob_Sample', 'E', 'grd_samples', 'Samples®©Code®©Description English®©Description®©Group®©Dropped®©Quantity®©Min®©Max®©Price', 5),
    ('Vob_Sample', 'E', 'lbl_sampleType', 'Sample type/ category', 6),
    ('Vob_Sample', 'E', 'lbl_market', 'Market', 7),
    ('Vob_Sample', 'E', 'lbl_sample', 'Sample', 8),
    ('Vob_Sample', 'E', 'lbl_group', 'Group', 9),
    ('Vob_Sample', 'E', 'lbl_markets', 'Markets', 10),
    ('Vob_Sample', 'E', 'lbl_spare1', 'Spare 1', 11),
    ('Vob_Sample', 'E', 'lbl_spare2', 'Spare 2', 12),
    ('Vob_Sample', 'E', 'lbl_spare3', 'Spare 3', 13),
    ('Vob_Sample', 'E', 'lbl_spare4', 'Spare 4', 14),
    ('Vob_Sample', 'E', 'lbl_dropped', 'Dropped', 15),
    ('Vob_Sample', 'E', 'lbl_yearOfAct', 'Year of activity', 16),
    ('Vob_Sample', 'E', 'lbl_dropDate', 'Drop date', 17),
    ('Vob_Sample', 'E', 'lbl_price', 'Price', 18),
    ('Vob_Sample', 'E', 'lbl_department', 'Department', 19),
    ('Vob_Sample', 'E', 'lbl_smpDpt', 'Sample dept.', 20),
    ('Vob_Sample', 'E', 'lbl_smpQty', 'Qty', 21),
    ('Vob_Sample', 'E', 'lbl_smpMin', 'Min', 22),
    ('Vob_Sample', 'E', 'lbl_smpMax', 'Max', 23),
    ('Vob_Sample', 'E', 'lbl_smpMtnc', 'Adjust', 24),
    ('Vob_Sample', 'E', 'lbl_category', 'Category', 25),
    ('Vob_Sample', 'E', 'btn_qtyAddj', 'Qty add', 26),
    ('Vob_Sample', 'E', 'internet_flag', 'Internet flag', 27),
    ('Vob_Sample', 'E', 'drop_flag', 'Dropped flag', 28),
    ('Vob_Sample', 'E', 'Ovix_Product', 'Ovix product', 29),
    ('Vob_Sample', 'D', 'frm_main', 'Monsters', 2),
    ('Vob_Sample', 'D', 'frm_detail', 'Monster', 3),
    ('Vob_Sample', 'D', 'frm_stock', 'Voorraad', 4),
    ('Vob_Sample', 'D', 'grd_samples', 'Monsters®©Code®©Omschrijving Engels®©Omschrijving®©Groep®©Vervallen®©Aantal®©Min®©Max®©Prijs', 5),
    ('Vob_Sample', 'D', 'lbl_sampleType', 'Monstertype/ categorie', 6),
    ('Vob_Sample', 'D', 'lbl_market', 'Markt', 7),
    ('Vob_Sample', 'D', 'lbl_sample', 'Monster', 8),
    ('Vob_Sample', 'D', 'lbl_group', 'Groep', 9),
    ('Vob_Sample', 'D', 'lbl_markets', 'Markten', 10),
    ('Vob_Sample', 'D', 'lbl_spare1', 'Reserve 1', 11),
    ('Vob_Sample', 'D', 'lbl_spare2', 'Reserve 2', 12),
    ('Vob_Sample', 'D', 'lbl_spare3', 'Reserve 3', 13),
    ('Vob_Sample', 'D', 'lbl_spare4', 'Reserve 4', 14),
    ('Vob_Sample', 'D', 'lbl_dropped', 'Vervallen', 15),
    ('Vob_Sample', 'D', 'lbl_yearOfAct', 'Actief in jaar', 16),
    ('Vob_Sample', 'D', 'lbl_dropDate', 'Vervallen op', 17),
    ('Vob_Sample', 'D', 'lbl_price', 'Prijs', 18),
    ('Vob_Sample', 'D', 'lbl_department', 'Afdeling', 19),
    ('Vob_Sample', 'D', 'lbl_smpDpt', 'Afdeling', 20),
    ('Vob_Sample', 'D', 'lbl_smpQty', 'Aantal', 21),
    ('Vob_Sample', 'D', 'lbl_smpMin', 'Min', 22),
    ('Vob_Sample', 'D', 'lbl_smpMax', 'Max', 23),
    ('Vob_Sample', 'D', 'lbl_smpMtnc', 'Aanpassen', 24),
    ('Vob_Sample', 'D', 'lbl_category', 'Categorie', 25),
    ('Vob_Sample', 'D', 'btn_qtyAddj', 'Aantal +', 26),
    ('Vob_Sample', 'D', 'internet_flag', 'Op internet', 27),
    ('Vob_Sample', 'D', 'drop_flag', 'Vervallen', 28),
    ('Vob_Sample', 'D', 'Ovix_Product', 'Ovix-product', 29),
    ('Vob_Sample', 'F', 'frm_main', 'Échantillons', 2),
    ('Vob_Sample', 'F', 'frm_detail', 'Échantillon', 3),
    ('Vob_Sample', 'F', 'frm_stock', 'Stock', 4),
    ('Vob_Sample', 'F', 'grd_samples', 'Échantillons®©Code®©Description anglaise®©Description®©Groupe®©Abandonné®©Quantité®©Min®©Max®©Prix', 5),
    ('Vob_Sample', 'F', 'lbl_sampleType', 'Type/ catégorie', 6),
    ('Vob_Sample', 'F', 'lbl_market', 'Marché', 7),
    ('Vob_Sample', 'F', 'lbl_sample', 'Échantillon', 8),
    ('Vob_Sample', 'F', 'lbl_group', 'Groupe', 9),
    ('Vob_Sample', 'F', 'lbl_markets', 'Marchés', 10),
    ('Vob_Sample', 'F', 'lbl_spare1', 'Réserve 1', 11),
    ('Vob_Sample', 'F', 'lbl_spare2', 'Réserve 2', 12),
    ('Vob_Sample', 'F', 'lbl_spare3', 'Réserve 3', 13),
    ('Vob_Sample', 'F', 'lbl_spare4', 'Réserve 4', 14),
    ('Vob_Sample', 'F', 'lbl_dropped', 'Abandonné', 15),
    ('Vob_Sample', 'F', 'lbl_yearOfAct', 'Année d''activité', 16),
    ('Vob_Sample', 'F', 'lbl_dropDate', 'Abandon le', 17),
    ('Vob_Sample', 'F', 'lbl_price', 'Prix', 18),
    ('Vob_Sample', 'F', 'lbl_department', 'Service', 19),
    ('Vob_Sample', 'F', 'lbl_smpDpt', 'Service', 20),
    ('Vob_Sample', 'F', 'lbl_smpQty', 'Qté', 21),
    ('Vob_Sample', 'F', 'lbl_smpMin', 'Min', 22),
    ('Vob_Sample', 'F', 'lbl_smpMax', 'Max', 23),
    ('Vob_Sample', 'F', 'lbl_smpMtnc', 'Ajuster', 24),
    ('Vob_Sample', 'F', 'lbl_category', 'Catégorie', 25),
    ('Vob_Sample', 'F', 'btn_qtyAddj', 'Ajout qté', 26),
    ('Vob_Sample', 'F', 'internet_flag', 'Sur internet', 27),
    ('Vob_Sample', 'F', 'drop_flag', 'Abandonné', 28),
    ('Vob_Sample', 'F', 'Ovix_Product', 'Produit Ovix', 29);

-- The catalogue's field messages; 2134 takes two lines, shown one below the other.
INSERT INTO Error_Message (Language_Code, MsgID, Msg_Line, Message_Text) VALUES
    ('E', 966, 1, 'Please fill in $field$.'),
    ('D', 966, 1, 'Vul $field$ in, a.u.b.'),
    ('F', 966, 1, 'Veuillez remplir $field$.'),
    ('E', 2131, 1, '$field$ is not a valid number.'),
    ('D', 2131, 1, '$field$ is geen geldig getal.'),
    ('F', 2131, 1, '$field$ n''est pas un nombre valide.'),
    ('E', 2132, 1, '$field$ must be between $Min$ and $Max$.'),
    ('D', 2132, 1, '$field$ moet tussen $Min$ en $Max$ liggen.'),
    ('F', 2132, 1, '$field$ doit être compris entre $Min$ et $Max$.'),
    ('E', 2134, 1, '$field$ is not a plain number.'),
    ('E', 2134, 2, 'Type digits only; a whole number takes no decimal separator.'),
    ('D', 2134, 1, '$field$ is geen eenvoudig getal.'),
    ('D', 2134, 2, 'Typ alleen cijfers; een geheel getal heeft geen decimaalteken.'),
    ('F', 2134, 1, '$field$ n''est pas un nombre simple.'),
    ('F', 2134, 2, 'Saisissez des chiffres seulement ; un nombre entier n''a pas de décimales.'),
    ('E', 984, 1, 'Quantity Max is less than Min.'),
    ('D', 984, 1, 'Maximum aantal is kleiner dan het minimum.'),
    ('F', 984, 1, 'La quantité max est inférieure au min.');

-- The catalogue's translator and plain user read the shared mailbox as every other user does.
INSERT INTO EML_MailBoxUser (EAC_Code, U_Code) VALUES
    (1, 11),
    (1, 12);
