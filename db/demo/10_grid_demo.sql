-- Demo data of the grid's sample shipments: 3,000 shipments in groups of 600 per country and 200
-- per carrier (in the order of their IDs), each with 0 to 3 sample lines, and the grid's texts in
-- English, Dutch and French.

INSERT INTO GridDemo_ShipDay (Day_No, Ship_Date) VALUES
    (0, '2026-01-05'), (1, '2026-01-12'), (2, '2026-01-19'), (3, '2026-01-26'), (4, '2026-02-02'),
    (5, '2026-02-09'), (6, '2026-02-16'), (7, '2026-02-23'), (8, '2026-03-02'), (9, '2026-03-09'),
    (10, '2026-03-16'), (11, '2026-03-23'), (12, '2026-03-30'), (13, '2026-04-06'), (14, '2026-04-13'),
    (15, '2026-04-20'), (16, '2026-04-27'), (17, '2026-05-04'), (18, '2026-05-11'), (19, '2026-05-18');

WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO GridDemo_Shipment (Shipment_ID, Country_Code, Carrier, Customer_Name, Ship_Date, Parcels, Weight, Line_Count)
SELECT n.i,
       CASE (n.i - 1) / 600 WHEN 0 THEN 'BE' WHEN 1 THEN 'DE' WHEN 2 THEN 'FR' WHEN 3 THEN 'NL' ELSE 'PT' END,
       CASE ((n.i - 1) / 200) % 3 WHEN 0 THEN 'Northway' WHEN 1 THEN 'Rapido' ELSE 'Transalp' END,
       CASE WHEN n.i % 50 = 7 THEN 'Atelier O''Neil ' || CAST(n.i AS TEXT)
            WHEN n.i % 3 = 0 THEN 'Peintures Dubois ' || CAST(n.i AS TEXT)
            WHEN n.i % 3 = 1 THEN 'Verfhandel Smit ' || CAST(n.i AS TEXT)
            ELSE 'Colour Works ' || CAST(n.i AS TEXT) END,
       d.Ship_Date,
       1 + n.i % 4,
       (n.i % 50) * 1.5 + 0.25,
       n.i % 4
FROM n JOIN GridDemo_ShipDay d ON d.Day_No = n.i % 20;

WITH RECURSIVE k (no) AS (SELECT 1 UNION ALL SELECT no + 1 FROM k WHERE no < 3)
INSERT INTO GridDemo_ShipmentLine (Line_ID, Shipment_ID, Line_No, Sample_Name, Quantity)
SELECT s.Shipment_ID * 10 + k.no, s.Shipment_ID, k.no,
       CASE k.no WHEN 1 THEN 'Colour card set' WHEN 2 THEN 'Wood stain kit' ELSE 'Primer 0.5 l' END,
       k.no * 1.5
FROM GridDemo_Shipment s JOIN k ON k.no <= s.Line_Count;

-- The grid's own messages (numbers 0 to 5, one packed text per language) and the demo screen's
-- title and column titles.
INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('KelGrid', 'E', 'Messages', 'The grid holds the most rows it can show.®©Not all rows are loaded in the grid. Load every row from the server and sort?®©®©The connection could not be opened.®©No printer is installed on this computer. Please contact your system administrator.®©The grid is not completely loaded. The export reads the rows from the database request.', 1),
    ('KelGrid', 'D', 'Messages', 'Het raster bevat het grootste aantal rijen dat het kan tonen.®©Niet alle rijen zijn in het raster geladen. Alle rijen van de server laden en sorteren?®©®©De verbinding kon niet worden geopend.®©Er is geen printer op deze computer geïnstalleerd. Neem contact op met uw systeembeheerder.®©Het raster is niet volledig geladen. De export leest de rijen uit de databaseaanvraag.', 1),
    ('KelGrid', 'F', 'Messages', 'La grille contient le nombre maximal de lignes qu''elle peut afficher.®©Toutes les lignes ne sont pas chargées dans la grille. Charger toutes les lignes du serveur et trier ?®©®©La connexion n''a pas pu être ouverte.®©Aucune imprimante n''est installée sur cet ordinateur. Veuillez contacter votre administrateur système.®©La grille n''est pas entièrement chargée. L''export lit les lignes depuis la requête de la base de données.', 1),
    ('GridDemo', 'E', 'grd_shipments_Title', 'Sample shipments', 1),
    ('GridDemo', 'E', 'grd_shipments', 'Shipment®©Country®©Carrier®©Customer®©Shipping date®©Parcels®©Weight (kg)®©Lines', 2),
    ('GridDemo', 'D', 'grd_shipments_Title', 'Monsterzendingen', 1),
    ('GridDemo', 'D', 'grd_shipments', 'Zending®©Land®©Vervoerder®©Klant®©Verzenddatum®©Colli®©Gewicht (kg)®©Regels', 2),
    ('GridDemo', 'F', 'grd_shipments_Title', 'Expéditions d''échantillons', 1),
    ('GridDemo', 'F', 'grd_shipments', 'Expédition®©Pays®©Transporteur®©Client®©Expédié le®©Colis®©Poids (kg)®©Lignes', 2);
