-- Demo data of the shipment list: the Brissonac centre's shipping day of 5 June 2024 with master
-- groups of customer shipments, sample shipments inside a group and on their own, and a group
-- driven by a carrier that takes no sample shipments; who may do what on the list; its texts in
-- English, Dutch and French; where its PDF prints go.

-- The express courier of the Brissonac centre takes no sample shipment into its groups.
UPDATE DC_Carrier SET Takes_Samples = 0 WHERE DC_CARRIER_Code = 5;

INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code, TRANS_Order,
                            Supplier_Name, EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code, Ship_To_Address,
                            Order_Number, Shipment_Number, Delivery_Number, Delivery_Date, Quantity, UOM_code,
                            Stand_Trailer, COS_Contact, Remark, Load_Planned_Starting_Time, Trailer_Number,
                            Z_last_upd) VALUES
    (2101, 'C', 'BRS', 1, '2024-06-05', 2101, 1, 'Brissonac', 'TAUT', 'Bouwmarkt Verhoeven', 'BE', '2000',
     'Industrieweg 12, Antwerpen', 'SO-45001', 'SH-9101', 'DL-7101', '2024-06-06', 10, 'PAL', 'N', 'Anja',
     'Unload at gate 3', '0700', 'TR-70', '2024-06-04 15:00:00'),
    (2102, 'C', 'BRS', 1, '2024-06-05', 2101, 2, 'Brissonac', 'TAUT', 'Maison Lefèvre', 'BE', '2100',
     'Rue du Port 4, Deurne', 'SO-45002', 'SH-9102', 'DL-7102', '2024-06-06', 4, 'PAL', 'N', 'Anja',
     '', '0745', 'TR-70', '2024-06-04 15:05:00'),
    (2103, 'S', 'BRS', 1, '2024-06-05', 2101, 3, 'Brissonac', NULL, 'Tuincentrum De Linde', 'BE', '2600',
     'Kapelstraat 3, Berchem', '', '', '', '2024-06-06', 2, 'BOX', 'N', 'Anja',
     'Sample boxes for the new display', '0800', NULL, '2024-06-04 15:10:00'),
    (2104, 'C', 'BRS', 5, '2024-06-05', 2104, 1, 'Brissonac', 'REEF', 'Épicerie Fine Dubois', 'FR', '59000',
     'Place du Théâtre 2, Lille', 'SO-45010', 'SH-9110', 'DL-7110', '2024-06-06', 6, 'PAL', 'Y', 'Marie',
     'Keep cool', '0900', 'TR-81', '2024-06-04 16:00:00'),
    (2105, 'C', 'BRS', 5, '2024-06-05', 2104, 2, 'Brissonac', 'REEF', 'Traiteur Martin', 'FR', '59800',
     'Rue Nationale 118, Lille', 'SO-45011', 'SH-9111', 'DL-7111', '2024-06-06', 3, 'PAL', 'Y', 'Marie',
     '', '0930', 'TR-81', '2024-06-04 16:05:00'),
    (2106, 'S', 'BRS', 2, '2024-06-05', 2106, 1, 'Brissonac', NULL, 'O''Neil Interiors', 'UK', 'SW1A 1AA',
     '10 Market Lane, London', '', '', '', '2024-06-07', 1, 'BOX', 'N', 'Tom',
     'Samples for the showroom', '1000', NULL, '2024-06-04 17:00:00'),
    (2107, 'C', 'BRS', 2, '2024-06-05', 2107, 1, 'Brissonac', 'BOX', 'Bauzentrum Kessler', 'DE', '50667',
     'Domstraße 8, Köln', 'SO-45020', 'SH-9120', 'DL-7120', '2024-06-07', 3.5, 'PAL', 'N', 'Jens',
     'Call before delivery', '1100', 'TR-61', '2024-06-04 17:30:00'),
    (2108, 'C', 'BRS', 1, '2024-06-05', 2108, 1, 'Brissonac', 'TAUT', 'Van den Broeck Bouw', 'NL', '4811',
     'Havenkade 40, Breda', 'SO-45030', 'SH-9130', 'DL-7130', '2024-06-06', 8, 'PAL', 'N', 'Anja',
     'Deliver at the back entrance between 7 and 9 in the morning; the front of the shop is closed for works until the end of the month. Ask for Mr. Peeters at the desk.', '1300', 'TR-72', '2024-06-04 18:00:00'),
    (2109, 'C', 'BRS', 1, '2024-06-05', 2108, 2, 'Brissonac', 'TAUT', 'Groothandel Smits', 'NL', '4818',
     'Ceresstraat 9, Breda', 'SO-45031', 'SH-9131', 'DL-7131', '2024-06-06', 5, 'PAL', 'N', 'Anja',
     '', '1330', 'TR-72', '2024-06-04 18:05:00');

UPDATE Q_ID SET ID_Last = 2109 WHERE ID_Key = 'TRANS_code' AND ID_Last < 2109;

INSERT INTO DC_Cost (TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost, Cost_Comment, Z_Creator, Z_last_upd,
                     iConcurrency) VALUES
    (2101, 'M', NULL, 'EUR', 35, 'Tail lift', 'demo', '2024-06-04 15:00:00', 0),
    (2104, 'M', NULL, 'EUR', 60, 'Cooling unit', 'demo', '2024-06-04 16:00:00', 0);

-- Where the list's PDF prints go and the printers that print to PDF.
INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('DC_PDFPrintFilePath', 'ShipmentLists'),
    ('DC_PDFDevice', 'PDF file®©PDF Writer');

-- The demo login adds, changes and deletes; the Dutch login changes and deletes what it may of
-- its own and keeps notes; the French login only looks.
INSERT INTO Security_Rights (Object_Name, Login_Name, Action) VALUES
    ('DC_Transaction', 'DEMO', 'Insert'),
    ('DC_Transaction', 'DEMO', 'Update'),
    ('DC_Transaction', 'DEMO', 'Delete'),
    ('DC_Transaction', 'HKELLER', 'UpdateI'),
    ('DC_Transaction', 'HKELLER', 'DeleteI'),
    ('DC_Transaction', 'HKELLER', 'Memo');

INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('main_DC_Customer', 'E', 'lbl_shippingDay', 'Shipping day', 1),
    ('main_DC_Customer', 'E', 'lbl_tranType', 'Tran. type', 2),
    ('main_DC_Customer', 'E', 'grd_main', 'Code®©Truck®©®©®©®©Version®©Time®©Customer®©Delivery date®©Country®©Ship-to address®©Post code®©Quantity®©Shipment n°®©Carrier code®©Carrier®©R/S requirements®©Comment®©Language®©Type code®©Transaction type®©Master®©Sample carrier', 3),
    ('main_DC_Customer', 'E', 'grd_UOM', 'Unit®©Quantity', 4),
    ('main_DC_Customer', 'E', 'grd_UOM_Title', 'Units', 5),
    ('main_DC_Customer', 'D', 'lbl_shippingDay', 'Verzenddag', 1),
    ('main_DC_Customer', 'D', 'lbl_tranType', 'Transactietype', 2),
    ('main_DC_Customer', 'D', 'grd_main', 'Code®©Vrachtwagen®©®©®©®©Versie®©Tijd®©Klant®©Leverdatum®©Land®©Leveradres®©Postcode®©Hoeveelheid®©Zendingnr.®©Code vervoerder®©Vervoerder®©Vereisten®©Opmerking®©Taal®©Typecode®©Transactietype®©Master®©Stalenvervoerder', 3),
    ('main_DC_Customer', 'D', 'grd_UOM', 'Eenheid®©Hoeveelheid', 4),
    ('main_DC_Customer', 'D', 'grd_UOM_Title', 'Eenheden', 5),
    ('main_DC_Customer', 'F', 'lbl_shippingDay', 'Jour d''expédition', 1),
    ('main_DC_Customer', 'F', 'lbl_tranType', 'Type de transaction', 2),
    ('main_DC_Customer', 'F', 'grd_main', 'Code®©Camion®©®©®©®©Version®©Heure®©Client®©Date de livraison®©Pays®©Adresse de livraison®©Code postal®©Quantité®©N° d''expédition®©Code transporteur®©Transporteur®©Exigences R/S®©Commentaire®©Langue®©Code type®©Type de transaction®©Maître®©Transporteur d''échantillons', 3),
    ('main_DC_Customer', 'F', 'grd_UOM', 'Unité®©Quantité', 4),
    ('main_DC_Customer', 'F', 'grd_UOM_Title', 'Unités', 5);

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5291, 'Ship from $DC_NAME$ - Shipping date : $SHIPPING_DATE$'),
    ('D', 5291, 'Verzending vanuit $DC_NAME$ - Verzenddatum : $SHIPPING_DATE$'),
    ('F', 5291, 'Expédition depuis $DC_NAME$ - Date d''expédition : $SHIPPING_DATE$'),
    ('E', 5300, 'Press NO to export the complete list.
Press YES to export the selected carrier ($CARRIER$) only.'),
    ('D', 5300, 'Klik NEE om de volledige lijst te exporteren.
Klik JA om enkel de gekozen vervoerder ($CARRIER$) te exporteren.'),
    ('F', 5300, 'Cliquez NON pour exporter la liste complète.
Cliquez OUI pour exporter uniquement le transporteur choisi ($CARRIER$).');
