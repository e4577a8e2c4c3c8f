-- Demo data: two distribution centres, their carriers, the transaction types and the shipments of
-- two shipping days (3 and 4 June 2024), some travelling together under a master transaction.

INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES
    ('BRS', 'Brissonac'),
    ('GNT', 'Gent Noord');

INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name, CARRIER_Email) VALUES
    (1, 'BRS', 'TRANSV', 'Transvia Logistics', 'planning@transvia.example.com'),
    (2, 'BRS', 'NORDF', 'Nordfret', 'dispatch@nordfret.example.com'),
    (3, 'GNT', 'TRANSV', 'Transvia Logistics', 'gent@transvia.example.com'),
    (4, 'GNT', 'ROUTL', 'Routelink', NULL);

INSERT INTO DC_Transaction_Type (TT_Code, TT_Desc) VALUES
    ('C', 'Customer Shipment'),
    ('S', 'Sample Shipment'),
    ('R', 'Return');

INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code,
                            TRANS_Order, Supplier_Name, EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code,
                            Ship_To_Address, Order_Number, Shipment_Number, Delivery_Number, Delivery_Date,
                            Quantity, Quantity_loaded, Palletes, UOM_code, Stand_Trailer, COS_Contact, Remark,
                            Haulier_Booking_Number, Load_Planned_Starting_Time, Load_Planned_Ending_Time,
                            Load_Arrival_Time, Trailer_Number, Load_Starting_Time, Load_Ending_Time, Load_By,
                            CUST_Freight_Cost, CUST_FC_Currency, Receiving_DC, Total_Cost, Total_Cost_Manual,
                            iConcurrency, Z_last_upd) VALUES
    (2001, 'C', 'BRS', 1, '2024-06-03', 2001, 1, 'Brissonac', 'TAUT', 'Bouwmarkt Verhoeven', 'BE', '2000',
     'Industrieweg 12, Antwerpen', 'SO-44120', 'SH-9001', 'DL-7001', '2024-06-04', 12, 12, 12, 'PAL', 'N',
     'Anja', 'Unload at gate 3', 'HB-301', '0800', '0900', '0745', 'TR-55', '0810', '0850', 'Karel',
     0, 'EUR', NULL, 415.5, 40, 2, '2024-06-02 16:20:00'),
    (2002, 'C', 'BRS', 1, '2024-06-03', 2001, 2, 'Brissonac', 'TAUT', 'Maison Lefèvre', 'BE', '2100',
     'Rue du Port 4, Deurne', 'SO-44133', 'SH-9002', 'DL-7002', '2024-06-04', 6, 6, 6, 'PAL', 'N',
     'Anja', '', 'HB-301', '0800', '0900', '0745', 'TR-55', '0850', '0910', 'Karel',
     0, 'EUR', NULL, 180, 0, 0, '2024-06-02 16:25:00'),
    (2003, 'S', 'BRS', 2, '2024-06-03', 2003, 1, 'Brissonac', NULL, 'O''Neil Interiors', 'UK', 'SW1A 1AA',
     '10 Market Lane, London', '', '', '', '2024-06-05', 2, 2, 0, 'BOX', 'N',
     'Tom', 'Samples for the showroom', '', '0000', '0000', '0000', '', '0000', '0000', '',
     0, 'GBP', NULL, 0, 0, 0, '2024-06-02 17:00:00'),
    (2004, 'C', 'BRS', 2, '2024-06-04', 2004, 1, 'Brissonac', 'BOX', 'Bauzentrum Kessler', 'DE', '50667',
     'Domstraße 8, Köln', 'SO-44150', 'SH-9010', 'DL-7010', '2024-06-05', 3.5, 3, 3.5, 'PAL', 'Y',
     'Jens', 'Call before delivery', 'HB-412', '1000', '1100', '0950', 'TR-61', '0000', '0000', '',
     25, 'EUR', NULL, 260.75, 0, 0, '2024-06-03 09:10:00'),
    (2005, 'C', 'GNT', 3, '2024-06-04', 2005, 1, 'Gent Noord', 'TAUT', 'Retour Dépôt Lille', 'FR', '59000',
     'Boulevard Nord 21, Lille', 'SO-44161', 'SH-9011', 'DL-7011', '2024-06-05', 8, 8, 8, 'PAL', 'N',
     'Marie', '', '', '1300', '1400', '0000', '', '0000', '0000', '',
     0, 'EUR', 'GNT', 310, 0, 0, '2024-06-03 10:00:00'),
    (2006, 'S', 'GNT', 4, '2024-06-04', 2005, 2, 'Gent Noord', NULL, 'Studio Jansen', 'NL', '1012',
     'Damrak 70, Amsterdam', '', '', '', '2024-06-05', 1, 1, 0, 'BOX', 'N',
     'Marie', '', '', '0000', '0000', '0000', '', '0000', '0000', '',
     0, 'EUR', NULL, 0, 0, 0, '2024-06-03 10:05:00');

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('TRANS_code', 2006);
