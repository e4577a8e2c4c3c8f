-- Demo data of the sample documents and the sample lines of the demo actions: groups, categories,
-- samples with their texts in English, Dutch and French (1011 has no French text, 1010 is
-- dropped), the stock of the two departments of the stock managers (HKELLER's 1, MDUBOIS's 2),
-- the action types with their groups and countries (no type 7 in the Czech Republic), the samples
-- each type may ask for, the lines and comments of the demo actions and the title of the sample
-- picker.

INSERT INTO Vob_SampleUnit (UM_Code, Language_Code, UM_Desc) VALUES
    ('PC', 'E', 'Pieces'), ('PC', 'D', 'Stuks'), ('PC', 'F', 'Pièces');

INSERT INTO Vob_SampleDocGroup (SDG_code, Language_Code, SDG_desc) VALUES
    (1, 'E', 'Roof tiles'), (1, 'D', 'Dakpannen'), (1, 'F', 'Tuiles'),
    (2, 'E', 'Brochures'), (2, 'D', 'Brochures'), (2, 'F', 'Brochures'),
    (3, 'E', 'Insulation'), (3, 'D', 'Isolatie'), (3, 'F', 'Isolation'),
    (4, 'E', 'Accessories'), (4, 'D', 'Toebehoren'), (4, 'F', 'Accessoires');

INSERT INTO Vob_SampleDocCategory (SDC_Code, Language_Code, SDG_code, SDC_Desc) VALUES
    (11, 'E', 1, 'Clay tiles'), (11, 'D', 1, 'Keramische pannen'), (11, 'F', 1, 'Tuiles en terre cuite'),
    (12, 'E', 1, 'Concrete tiles'), (12, 'D', 1, 'Betonpannen'), (12, 'F', 1, 'Tuiles en béton'),
    (21, 'E', 2, 'Product leaflets'), (21, 'D', 2, 'Productfolders'), (21, 'F', 2, 'Dépliants'),
    (22, 'E', 2, 'Catalogues'), (22, 'D', 2, 'Catalogi'), (22, 'F', 2, 'Catalogues'),
    (31, 'E', 3, 'Boards and mats'), (31, 'D', 3, 'Platen en matten'), (31, 'F', 3, 'Panneaux et nattes'),
    (41, 'E', 4, 'Fixings'), (41, 'D', 4, 'Bevestiging'), (41, 'F', 4, 'Fixations');

INSERT INTO Vob_SampleDoc (SD_code, SDG_code, SDC_Code, SD_Price, SD_CURR_Code, SD_UM_Code, drop_flag,
                           drop_date, internet_flag, iConcurrency, Z_creation, Z_creator) VALUES
    (1001, 1, 11, 4.50, 'EUR', 'PC', '', NULL, 'X', 1, '2023-11-02 10:00:00', 'HKELLER'),
    (1002, 1, 11, 4.80, 'EUR', 'PC', '', NULL, 'X', 1, '2023-11-02 10:05:00', 'HKELLER'),
    (1003, 1, 12, 2.90, 'EUR', 'PC', '', NULL, '', 1, '2023-11-03 09:30:00', 'HKELLER'),
    (1004, 2, 21, 0.00, 'EUR', 'PC', '', NULL, 'X', 1, '2023-11-06 14:00:00', 'HKELLER'),
    (1005, 2, 22, 0.00, 'EUR', 'PC', '', NULL, 'X', 1, '2023-11-06 14:10:00', 'HKELLER'),
    (1006, 3, 31, 12.00, 'EUR', 'PC', '', NULL, '', 1, '2023-11-08 11:00:00', 'MDUBOIS'),
    (1007, 3, 31, 14.50, 'EUR', 'PC', '', NULL, '', 1, '2023-11-08 11:05:00', 'MDUBOIS'),
    (1008, 4, 41, 6.20, 'EUR', 'PC', '', NULL, '', 1, '2023-11-09 15:20:00', 'MDUBOIS'),
    (1009, 4, 41, 18.00, 'EUR', 'PC', '', NULL, '', 1, '2023-11-09 15:25:00', 'MDUBOIS'),
    (1010, 1, 12, 2.70, 'EUR', 'PC', 'X', '2024-01-31', '', 2, '2023-11-03 09:35:00', 'HKELLER'),
    (1011, 2, 21, 0.00, 'EUR', 'PC', '', NULL, '', 1, '2024-02-12 08:45:00', 'HKELLER'),
    (1012, 3, 31, 9.90, 'EUR', 'PC', '', NULL, '', 1, '2024-02-14 16:00:00', 'MDUBOIS');

INSERT INTO Vob_E_SampleDoc (ESD_code, SD_code, Language_Code, SD_desc) VALUES
    (1, 1001, 'E', 'Clay tile, natural red'), (2, 1001, 'D', 'Keramische pan, natuurrood'),
    (3, 1001, 'F', 'Tuile terre cuite, rouge naturel'),
    (4, 1002, 'E', 'Clay tile, anthracite'), (5, 1002, 'D', 'Keramische pan, antraciet'),
    (6, 1002, 'F', 'Tuile terre cuite, anthracite'),
    (7, 1003, 'E', 'Concrete tile, slate grey'), (8, 1003, 'D', 'Betonpan, leigrijs'),
    (9, 1003, 'F', 'Tuile béton, gris ardoise'),
    (10, 1004, 'E', 'Leaflet: pitched roofs'), (11, 1004, 'D', 'Folder: hellende daken'),
    (12, 1004, 'F', 'Dépliant : toitures en pente'),
    (13, 1005, 'E', 'Catalogue 2024'), (14, 1005, 'D', 'Catalogus 2024'), (15, 1005, 'F', 'Catalogue 2024'),
    (16, 1006, 'E', 'Insulation board 100 mm'), (17, 1006, 'D', 'Isolatieplaat 100 mm'),
    (18, 1006, 'F', 'Panneau isolant 100 mm'),
    (19, 1007, 'E', 'Insulation board 140 mm'), (20, 1007, 'D', 'Isolatieplaat 140 mm'),
    (21, 1007, 'F', 'Panneau isolant 140 mm'),
    (22, 1008, 'E', 'Storm clips (box of 50)'), (23, 1008, 'D', 'Stormklemmen (doos van 50)'),
    (24, 1008, 'F', 'Crochets tempête (boîte de 50)'),
    (25, 1009, 'E', 'Ridge vent roll'), (26, 1009, 'D', 'Nokvorstrol'), (27, 1009, 'F', 'Rouleau de faîtage ventilé'),
    (28, 1010, 'E', 'Concrete tile, terracotta'), (29, 1010, 'D', 'Betonpan, terracotta'),
    (30, 1010, 'F', 'Tuile béton, terre cuite'),
    (31, 1011, 'E', 'Leaflet: flat roofs'), (32, 1011, 'D', 'Folder: platte daken'),
    (33, 1012, 'E', 'Sound insulation mat'), (34, 1012, 'D', 'Geluidsisolatiemat'),
    (35, 1012, 'F', 'Natte d''isolation phonique');

INSERT INTO Vob_SampleDepartment (SDP_Code, Language_Code, SDP_Desc) VALUES
    (1, 'E', 'Central stock Harlund'), (1, 'D', 'Centraal magazijn Harlund'), (1, 'F', 'Stock central Harlund'),
    (2, 'E', 'Brissonac depot'), (2, 'D', 'Depot Brissonac'), (2, 'F', 'Dépôt de Brissonac');

-- Department 1 runs low on 1002 and 1012 and has none of 1007 left; department 2 holds fewer
-- samples and none of 1002.
INSERT INTO Vob_SampleDoc_Department (SD_code, SDP_Code, SD_Qty, SD_Min, SD_Max, iConcurrency, U_Code,
                                      z_last_upd) VALUES
    (1001, 1, 120, 20, 500, 1, 2, '2024-03-01 08:00:00'),
    (1002, 1, 8, 10, 200, 1, 2, '2024-03-01 08:00:00'),
    (1003, 1, 45, 10, 300, 1, 2, '2024-03-01 08:00:00'),
    (1004, 1, 600, 100, 2000, 1, 2, '2024-03-01 08:00:00'),
    (1005, 1, 250, 50, 1000, 1, 2, '2024-03-01 08:00:00'),
    (1006, 1, 30, 5, 100, 1, 2, '2024-03-01 08:00:00'),
    (1007, 1, 0, 5, 100, 2, 2, '2024-03-12 10:00:00'),
    (1008, 1, 75, 10, 150, 1, 2, '2024-03-01 08:00:00'),
    (1009, 1, 12, 5, 50, 1, 2, '2024-03-01 08:00:00'),
    (1011, 1, 90, 20, 400, 1, 2, '2024-03-01 08:00:00'),
    (1012, 1, 5, 10, 60, 1, 2, '2024-03-01 08:00:00'),
    (1001, 2, 40, 10, 200, 1, 3, '2024-03-04 09:00:00'),
    (1003, 2, 4, 5, 100, 1, 3, '2024-03-04 09:00:00'),
    (1004, 2, 150, 50, 800, 1, 3, '2024-03-04 09:00:00'),
    (1005, 2, 60, 20, 300, 1, 3, '2024-03-04 09:00:00'),
    (1008, 2, 20, 5, 80, 1, 3, '2024-03-04 09:00:00'),
    (1009, 2, 0, 2, 20, 1, 3, '2024-03-04 09:00:00');

INSERT INTO Vob_ActionTypeGroup (ATG_Code, ATG_Desc) VALUES
    (1, 'Dispatch'), (2, 'Information');

INSERT INTO Vob_ActionType (AT_Code, ATG_Code, AT_Sample) VALUES
    (1, 1, 1), (2, 2, 0), (3, 1, 1), (4, 1, 1), (7, 1, 1);

INSERT INTO Vob_ActionType_Text (AT_Code, Language_Code, AT_Desc) VALUES
    (1, 'E', 'Sample request'), (1, 'D', 'Monsteraanvraag'), (1, 'F', 'Demande d''échantillons'),
    (2, 'E', 'Technical visit'), (2, 'D', 'Technisch bezoek'), (2, 'F', 'Visite technique'),
    (3, 'E', 'Bulk samples'), (3, 'D', 'Bulkmonsters'), (3, 'F', 'Échantillons en nombre'),
    (4, 'E', 'Trade fair kit'), (4, 'D', 'Beurspakket'), (4, 'F', 'Kit salon'),
    (7, 'E', 'Sample dispatch'), (7, 'D', 'Monsterverzending'), (7, 'F', 'Envoi d''échantillons');

-- Every country offers the request and the fair kit, every country but the Czech Republic the
-- dispatch; bulk samples go to the countries of the bulk shipments.
INSERT INTO Vob_ActionType_Country (AT_Code, CT_Code) VALUES
    (1, 'BE'), (1, 'NL'), (1, 'LU'), (1, 'FR'), (1, 'UK'), (1, 'DE'), (1, 'PL'), (1, 'CZ'),
    (4, 'BE'), (4, 'NL'), (4, 'LU'), (4, 'FR'), (4, 'UK'), (4, 'DE'), (4, 'PL'), (4, 'CZ'),
    (7, 'BE'), (7, 'NL'), (7, 'LU'), (7, 'FR'), (7, 'UK'), (7, 'DE'), (7, 'PL'),
    (2, 'BE'), (2, 'NL'), (2, 'FR'), (2, 'UK'),
    (3, 'BE'), (3, 'NL'), (3, 'FR'), (3, 'UK'), (3, 'DE');

-- Requests and dispatches may ask for every sample (the dropped 1010 is left out of the lists);
-- in the Czech Republic only for the red clay tile and the two brochures.
INSERT INTO Vob_ActionType_SampleDoc (AT_Code, CT_Code, SD_code)
SELECT ATC.AT_Code, ATC.CT_Code, D.SD_code
FROM Vob_ActionType_Country ATC, Vob_SampleDoc D
WHERE ATC.AT_Code IN (1, 7) AND ATC.CT_Code <> 'CZ';

INSERT INTO Vob_ActionType_SampleDoc (AT_Code, CT_Code, SD_code)
SELECT ATC.AT_Code, ATC.CT_Code, D.SD_code
FROM Vob_ActionType_Country ATC, Vob_SampleDoc D
WHERE (ATC.AT_Code = 4 AND D.SD_code IN (1004, 1005, 1008))
   OR (ATC.AT_Code = 3 AND D.SD_code IN (1001, 1003, 1006))
   OR (ATC.AT_Code = 1 AND ATC.CT_Code = 'CZ' AND D.SD_code IN (1001, 1004, 1005));

INSERT INTO Vob_PromotionEvent (PE_Code, Language_Code, PE_Desc) VALUES
    ('FAIR24', 'E', 'Roof expo 2024'), ('FAIR24', 'D', 'Dakbeurs 2024'), ('FAIR24', 'F', 'Salon toiture 2024'),
    ('RENO', 'E', 'Renovation drive'), ('RENO', 'D', 'Renovatiecampagne'), ('RENO', 'F', 'Campagne rénovation');

-- The lines of the demo actions of the dispatching types: outstanding ones with nothing sent yet
-- (1002 asks for more of 1002 than department 1 holds), completed ones with what was sent.
INSERT INTO Vob_ActionSampleDoc (AC_code, SD_code, CCU_VobKey, PE_Code, ASD_qty, handorfullflag, ASD_comment,
                                 ASD_qty_sent) VALUES
    ('1001', 1001, 'NL-0001', NULL, 2, 'H', 'For the showroom', 0),
    ('1001', 1004, 'NL-0001', 'RENO', 5, 'F', NULL, 0),
    ('1001', 1008, 'NL-0001', NULL, 1, 'H', NULL, 0),
    ('1002', 1002, 'NL-0002', NULL, 10, 'H', 'Whole pallet layer if possible', 0),
    ('1004', 1003, 'BE-0001', NULL, 1, 'H', NULL, 0),
    ('1004', 1008, 'BE-0001', 'FAIR24', 2, 'F', 'Stand 4B', 0),
    ('1006', 1001, 'BE-0002', NULL, 2, 'H', NULL, 2),
    ('1007', 1005, 'UK-0001', NULL, 3, 'H', NULL, 0),
    ('1009', 1001, 'FR-0001', NULL, 4, 'H', 'Rouge, s''il vous plaît', 0),
    ('1009', 1012, 'FR-0001', NULL, 1, 'F', NULL, 0),
    ('1010', 1006, 'FR-0002', 'RENO', 2, 'H', NULL, 0),
    ('1012', 1006, 'PL-0001', NULL, 1, 'H', NULL, 0),
    ('1013', 1004, 'CZ-0001', NULL, 2, 'H', NULL, 0),
    ('1014', 1001, 'NL-0001', NULL, 20, 'F', NULL, 0),
    ('1016', 1003, 'FR-0002', NULL, 10, 'F', NULL, 0),
    ('1017', 1009, 'NL-0001', NULL, 1, 'H', NULL, 0),
    ('1020', 1004, 'FR-0001', NULL, 2, 'H', NULL, 0);

INSERT INTO Vob_Memo (MEM_Code, AC_code, Language_Code, MEM_Desc, MEM_Text, Z_creation, Z_creator) VALUES
    ('1', '1001', 'E', 'Samples before the showroom opens', 'Samples before the showroom opens on 5 April.',
     '2024-03-18 09:12:00', 'DEMO'),
    ('2', '1002', 'E', 'Deliver to the site office', 'Deliver to the site office, not to the shop.',
     '2024-03-19 10:40:00', 'DEMO'),
    ('3', '1004', 'E', 'Fair stand', 'For the fair stand of the customer.', '2024-03-20 08:55:00', 'DEMO'),
    ('4', '1009', 'E', 'Urgent', 'Urgent: the architect decides next week.', '2024-03-22 10:00:00', 'DEMO');

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('Vob_Memo', 4);

-- The sample picker's caption.
INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('DC_Sample_list', 'E', 'title', 'Choose a sample', 0),
    ('DC_Sample_list', 'D', 'title', 'Kies een monster', 0),
    ('DC_Sample_list', 'F', 'title', 'Choisir un échantillon', 0);

-- The editor's county label stands in 570 twips, too narrow for "Département".
UPDATE Screen_Constants SET LOCAL_TEXT = 'Dépt'
WHERE Screen_Name = 'QEL' AND Language_Code = 'F' AND FIELD_NAME = 'QEL10';
