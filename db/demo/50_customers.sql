-- Demo data: customers in four countries with their contact persons and projects, the names of
-- their types, profiles, titles, jobs and project stages in English, Dutch and French, and the
-- messages of the search boxes.

INSERT INTO Claim_Customer_Type (CCT_Code, Language_Code, CCT_Desc) VALUES
    ('DIS', 'E', 'Distributor'),
    ('DIS', 'D', 'Groothandel'),
    ('DIS', 'F', 'Distributeur'),
    ('INS', 'E', 'Installer'),
    ('INS', 'D', 'Installateur'),
    ('INS', 'F', 'Installateur'),
    ('ARC', 'E', 'Architect'),
    ('ARC', 'D', 'Architect'),
    ('ARC', 'F', 'Architecte');

INSERT INTO Claim_Customer_Profile (CP_Code, Language_Code, CP_Desc) VALUES
    ('KEY', 'E', 'Key account'),
    ('KEY', 'D', 'Sleutelklant'),
    ('KEY', 'F', 'Compte clé'),
    ('REG', 'E', 'Regular'),
    ('REG', 'D', 'Vaste klant'),
    ('REG', 'F', 'Client régulier'),
    ('PRO', 'E', 'Prospect'),
    ('PRO', 'D', 'Prospect'),
    ('PRO', 'F', 'Prospect');

-- Three customers share "Bouw" in their names, so the pattern tests can tell begins, contains
-- and ends apart; ACME-SA has no type nor profile and no contact person.
INSERT INTO Claim_Customer (CCU_VobKey, CCU_Desc, CCU_Addr1, CCU_Addr2, CCU_Town, CCU_Zip, CTY_Desc, CT_Code,
                            CCU_Tel, CCU_Fax, CCU_saflag, SR_Name, CCT_Code, CP_Code) VALUES
    ('UK-0001', 'O''Neill Building Supplies', '12 Harbour Road', 'Unit 4', 'Belfast', 'BT3 9DT', 'Antrim', 'UK',
     '+44 28 9000 1234', '+44 28 9000 1235', 'O', 'Sarah Quinn', 'DIS', 'KEY'),
    ('UK-0002', 'Northern Roofing Ltd', '3 Mill Lane', NULL, 'Leeds', 'LS1 4AB', 'West Yorkshire', 'UK',
     '+44 113 496 0000', NULL, '', 'Sarah Quinn', 'INS', 'REG'),
    ('NL-0001', 'Bouwmarkt De Vries', 'Industrieweg 8', NULL, 'Utrecht', '3542 AD', 'Utrecht', 'NL',
     '+31 30 123 4567', '+31 30 123 4568', 'O', 'Pieter Jansen', 'DIS', 'KEY'),
    ('NL-0002', 'Van Dijk Installatietechniek', 'Kanaalstraat 21', NULL, 'Eindhoven', '5611 CB', 'Noord-Brabant', 'NL',
     '+31 40 765 4321', NULL, '', 'Pieter Jansen', 'INS', 'REG'),
    ('NL-0003', 'Architectenbureau Bouwkracht', 'Prinsengracht 400', '2e verdieping', 'Amsterdam', '1016 JB',
     'Noord-Holland', 'NL', '+31 20 555 0101', NULL, '', 'Pieter Jansen', 'ARC', 'PRO'),
    ('BE-0001', 'Dakwerken Peeters', 'Steenweg 115', NULL, 'Gent', '9000', 'Oost-Vlaanderen', 'BE',
     '+32 9 222 33 44', '+32 9 222 33 45', '', 'Lotte Maes', 'INS', 'REG'),
    ('BE-0002', 'Maes Renobouw', 'Rue de la Station 2', NULL, 'Namur', '5000', 'Namur', 'BE',
     '+32 81 22 00 11', NULL, 'O', 'Lotte Maes', 'DIS', 'REG'),
    ('FR-0001', 'Toitures Dubois', '5 avenue Jean Jaurès', NULL, 'Lyon', '69007', 'Rhône', 'FR',
     '+33 4 78 00 11 22', '+33 4 78 00 11 23', '', 'Claire Martin', 'INS', 'KEY'),
    ('FR-0002', 'Matériaux Lefèvre', 'ZI des Chênes', 'Bâtiment C', 'Lille', '59000', 'Nord', 'FR',
     '+33 3 20 12 34 56', NULL, 'O', 'Claire Martin', 'DIS', 'PRO'),
    ('FR-0003', 'ACME-SA', NULL, NULL, 'Paris', '75002', 'Paris', 'FR', NULL, NULL, '', NULL, NULL, NULL);

INSERT INTO Contact_Title (TIT_Code, Language_Code, TIT_desc) VALUES
    ('MR', 'E', 'Mr'),
    ('MR', 'D', 'Dhr.'),
    ('MR', 'F', 'M.'),
    ('MRS', 'E', 'Mrs'),
    ('MRS', 'D', 'Mevr.'),
    ('MRS', 'F', 'Mme'),
    ('DR', 'E', 'Dr'),
    ('DR', 'D', 'Dr.'),
    ('DR', 'F', 'Dr');

INSERT INTO Contact_Job (JOB_Code, Language_Code, JOB_Desc) VALUES
    ('BUY', 'E', 'Buyer'),
    ('BUY', 'D', 'Inkoper'),
    ('BUY', 'F', 'Acheteur'),
    ('MGR', 'E', 'Manager'),
    ('MGR', 'D', 'Bedrijfsleider'),
    ('MGR', 'F', 'Gérant'),
    ('ENG', 'E', 'Engineer'),
    ('ENG', 'D', 'Ingenieur'),
    ('ENG', 'F', 'Ingénieur');

-- CN-0003 has no title: a primary contact then shows the last name alone.
INSERT INTO Vob_Contact (CNT_code, CCU_VobKey, CNT_LastName, TIT_Code, JOB_Code, CNT_telOffice) VALUES
    ('CN-0001', 'UK-0001', 'O''Neill', 'MR', 'MGR', '+44 28 9000 1200'),
    ('CN-0002', 'UK-0001', 'Brennan', 'MRS', 'BUY', '+44 28 9000 1201'),
    ('CN-0003', 'UK-0001', 'Walsh', NULL, 'ENG', NULL),
    ('CN-0004', 'UK-0002', 'Hughes', 'MR', 'BUY', '+44 113 496 0001'),
    ('CN-0005', 'NL-0001', 'de Vries', 'MR', 'MGR', '+31 30 123 4500'),
    ('CN-0006', 'NL-0001', 'Bakker', 'MRS', 'BUY', '+31 30 123 4501'),
    ('CN-0007', 'NL-0002', 'van Dijk', 'DR', 'ENG', '+31 40 765 4300'),
    ('CN-0008', 'NL-0003', 'Smit', 'MRS', 'ENG', '+31 20 555 0102'),
    ('CN-0009', 'BE-0001', 'Peeters', 'MR', 'MGR', '+32 9 222 33 40'),
    ('CN-0010', 'BE-0002', 'Maes', 'MRS', 'BUY', '+32 81 22 00 10'),
    ('CN-0011', 'FR-0001', 'Dubois', 'MR', 'MGR', '+33 4 78 00 11 20'),
    ('CN-0012', 'FR-0002', 'Lefèvre', 'MRS', 'BUY', '+33 3 20 12 34 50');

INSERT INTO Sales_Status (SS_Code, Language_Code, SS_Desc) VALUES
    ('LEAD', 'E', 'Lead'),
    ('LEAD', 'D', 'Aanvraag'),
    ('LEAD', 'F', 'Piste'),
    ('QUOT', 'E', 'Quoted'),
    ('QUOT', 'D', 'Offerte'),
    ('QUOT', 'F', 'Devis'),
    ('WON', 'E', 'Won'),
    ('WON', 'D', 'Gewonnen'),
    ('WON', 'F', 'Gagné');

INSERT INTO Sales_Project (SP_VobKey, CCU_VobKey, SP_Desc, SP_Zip, SP_Town, SP_size, SS_Code, SP_dateFollowUp) VALUES
    ('SP-0001', 'UK-0001', 'Harbour Apartments', 'BT3 9QQ', 'Belfast', 4200, 'QUOT', '2026-06-15'),
    ('SP-0002', 'UK-0001', 'Titanic Quarter Offices', 'BT3 9EP', 'Belfast', 12000, 'LEAD', '2026-07-01'),
    ('SP-0003', 'NL-0001', 'Woonwijk De Hoven', '3544 AB', 'Utrecht', 8600, 'WON', NULL),
    ('SP-0004', 'NL-0003', 'Stadskantoor Noord', '1031 KS', 'Amsterdam', 15500, 'QUOT', '2026-05-30'),
    ('SP-0005', 'FR-0001', 'Résidence Les Tilleuls', '69003', 'Lyon', 3100, 'LEAD', '2026-09-10');

-- Brennan and Walsh work on the apartments, Brennan also on the offices; the Amsterdam architect
-- brings in the Utrecht buyer.
INSERT INTO Sales_Project_Contact (SP_VobKey, CNT_code) VALUES
    ('SP-0001', 'CN-0002'),
    ('SP-0001', 'CN-0003'),
    ('SP-0002', 'CN-0002'),
    ('SP-0003', 'CN-0005'),
    ('SP-0004', 'CN-0008'),
    ('SP-0004', 'CN-0006'),
    ('SP-0005', 'CN-0011');

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 918, 'You must select a customer !'),
    ('D', 918, 'U moet een klant kiezen !'),
    ('F', 918, 'Vous devez choisir un client !'),
    ('E', 919, 'You must select a contact !'),
    ('D', 919, 'U moet een contactpersoon kiezen !'),
    ('F', 919, 'Vous devez choisir un contact !'),
    ('E', 920, 'You must select a project !'),
    ('D', 920, 'U moet een project kiezen !'),
    ('F', 920, 'Vous devez choisir un projet !'),
    ('E', 921, 'Please, select a line'),
    ('D', 921, 'Kies eerst een regel'),
    ('F', 921, 'Veuillez choisir une ligne');
