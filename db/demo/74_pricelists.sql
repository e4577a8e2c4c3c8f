-- Demo data of the customer shipments: units, truck types, the price lists of the Brissonac centre's
-- carriers (Transvia without surcharges, Nordfret with them, Express Koeriers without any price
-- list), the Gent centre, which works without price lists, a third shipment in the master group of
-- 2001, the calendar of both centres, the editor's configuration, screen texts and messages in
-- English, Dutch and French, and the countries its lists name besides the workspace's.

INSERT INTO Gen_Country (CT_Code, Language_Code, CT_Desc) VALUES
    ('ES', 'E', 'Spain'), ('ES', 'D', 'Spanje'), ('ES', 'F', 'Espagne'),
    ('IT', 'E', 'Italy'), ('IT', 'D', 'Italië'), ('IT', 'F', 'Italie'),
    ('CH', 'E', 'Switzerland'), ('CH', 'D', 'Zwitserland'), ('CH', 'F', 'Suisse');

INSERT INTO DC_UOM (UOM_Code, UOM_Name, UOM_Order) VALUES
    ('PAL', 'Pallets', 1),
    ('BOX', 'Boxes', 2),
    ('KG', 'Kilograms', 3);

INSERT INTO DC_Equipement (EQ_Code, EQ_Name, EQ_Order) VALUES
    ('TAUT', 'Tautliner', 1),
    ('BOX', 'Box trailer', 2),
    ('REEF', 'Reefer', 3),
    ('VAN', 'Delivery van', 4);

INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name, CARRIER_Email) VALUES
    (5, 'BRS', 'EXPRS', 'Express Koeriers', 'info@expresskoeriers.example.com');

-- Routelink drove for Gent until the end of May.
INSERT INTO DC_Carrier_Period (DC_CARRIER_Code, Valid_From, Valid_To) VALUES
    (4, '2023-01-01', '2024-05-31');

INSERT INTO DC_PriceList (DCPL_Code, DC_CARRIER_Code, TT_Code, UOM_Code, DCPL_Valid_From, DCPL_Valid_To,
                          DropOff_Cost, FullTruckCalculation, CURR_code) VALUES
    (10, 1, 'C', 'PAL', '2023-01-01', '2023-12-31', 20, 'Y', 'EUR'),
    (11, 1, 'C', 'PAL', '2024-01-01', NULL, 25, 'Y', 'EUR'),
    (12, 1, 'C', 'BOX', '2024-01-01', NULL, 10, 'N', 'EUR'),
    (21, 2, 'C', 'PAL', '2024-01-01', NULL, 25, 'Y', 'EUR'),
    (31, 3, 'C', 'PAL', '2024-01-01', NULL, 30, 'Y', 'EUR');

INSERT INTO DC_PriceListLine (DCPLL_Code, DCPL_Code, CT_Code, DCPLL_Zip_Code, DCPLL_Full_Truck_Price,
                              DCPLL_Full_Truck_min, DCPLL_Full_Truck_max, DCPLL_Trailer_min,
                              FullTruckPriceFormula) VALUES
    (100, 10, 'BE', '2', 850, 20, 52, 34, NULL),
    (110, 11, 'BE', '2', 900, 20, 52, 34, NULL),
    (111, 11, 'BE', '1', 950, 20, 52, 34, NULL),
    (112, 11, 'NL', '10', 1100, 20, 33, 0, 'Price*1.05'),
    (113, 11, 'FR', '59', 1000, 20, 52, 34, NULL),
    (120, 12, 'BE', '2', 0, 0, 400, 0, NULL),
    (210, 21, 'DE', '50', 1400, 18, 33, 0, NULL),
    (211, 21, 'DE', '10', 1650, 18, 33, 0, NULL),
    (212, 21, 'BE', '2', 880, 18, 33, 0, NULL),
    (213, 21, 'BE', '20', 860, 18, 33, 0, NULL),
    (310, 31, 'FR', '59', 980, 20, 52, 34, NULL);

INSERT INTO DC_PriceListLineItem (DCPLLI_Code, DCPLL_Code, DCPLLI_Qty_From, DCPLLI_Qty_To, DCPLLI_Price,
                                  DCPLLI_CURR_Code, PriceFormula, IsReturn) VALUES
    (1001, 100, 1, 52, 28, 'EUR', 'Price*Quantity', ''),
    (1101, 110, 1, 52, 31.25, 'EUR', 'Price*Quantity', ''),
    (1102, 110, 1, 52, 20, 'EUR', 'Price*Quantity', 'X'),
    (1111, 111, 1, 52, 33, 'EUR', 'Price*Quantity', ''),
    (1121, 112, 1, 10, 45, 'EUR', 'Price*Quantity', ''),
    (1122, 112, 10.001, 33, 40, 'EUR', 'Price*Quantity', ''),
    (1131, 113, 1, 52, 36, 'EUR', 'Price*Quantity+15', ''),
    (1201, 120, 1, 400, 2.5, 'EUR', 'Price*Quantity', ''),
    (1205, 210, 1, 33, 60.25, 'EUR', 'Price*Quantity', ''),
    (1211, 211, 1, 33, 70, 'EUR', 'Price*Quantity', ''),
    (1221, 212, 1, 33, 29, 'EUR', 'Price*Quantity', ''),
    (1231, 213, 1, 33, 27.5, 'EUR', 'Price*Quantity', ''),
    (1290, 210, 1, 33, 55, 'EUR', 'Price*Quantity', 'X'),
    (1310, 310, 1, 52, 35, 'EUR', 'Price*Quantity', '');

INSERT INTO DC_Surcharge (DCS_Code, DCS_Name) VALUES
    ('TAIL', 'Tail lift'),
    ('ADR', 'Dangerous goods'),
    ('APPT', 'Delivery on appointment');

INSERT INTO DC_Surcharge_Text (DCS_Code, Language_Code, DCS_Desc) VALUES
    ('TAIL', 'E', 'Tail lift'), ('TAIL', 'D', 'Laadklep'), ('TAIL', 'F', 'Hayon élévateur'),
    ('ADR', 'E', 'Dangerous goods'), ('ADR', 'D', 'Gevaarlijke goederen'), ('ADR', 'F', 'Marchandises dangereuses'),
    ('APPT', 'E', 'Delivery on appointment'), ('APPT', 'D', 'Levering op afspraak'),
    ('APPT', 'F', 'Livraison sur rendez-vous');

INSERT INTO DC_PriceListSurcharge (DCPLL_Code, DCS_Code, DCS_Price, DCS_Formula, DCS_Default) VALUES
    (210, 'TAIL', 25, NULL, 'X'),
    (210, 'ADR', 45, 'Price*1.1', ''),
    (211, 'TAIL', 25, NULL, 'X'),
    (212, 'APPT', 15, NULL, ''),
    (213, 'APPT', 12, NULL, ''),
    (213, 'TAIL', 22, NULL, 'X');

-- A third shipment joins the master group of 2001.
INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code,
                            TRANS_Order, Supplier_Name, EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code,
                            Ship_To_Address, Order_Number, Shipment_Number, Delivery_Number, Delivery_Date,
                            Quantity, Quantity_loaded, Palletes, UOM_code, Stand_Trailer, COS_Contact, Remark,
                            Haulier_Booking_Number, Load_Planned_Starting_Time, Load_Planned_Ending_Time,
                            Load_Arrival_Time, Trailer_Number, Load_Starting_Time, Load_Ending_Time, Load_By,
                            CUST_Freight_Cost, CUST_FC_Currency, Receiving_DC, Total_Cost, Total_Cost_Manual,
                            iConcurrency, Z_last_upd) VALUES
    (2007, 'C', 'BRS', 1, '2024-06-03', 2001, 3, 'Brissonac', 'TAUT', 'Tuincentrum De Linde', 'BE', '2600',
     'Kapelstraat 3, Berchem', 'SO-44141', 'SH-9003', 'DL-7003', '2024-06-04', 8, 7.5, 8, 'PAL', 'N',
     'Anja', 'Second door', 'HB-301', '0800', '0900', '0745', 'TR-55', '0910', '0930', 'Karel',
     12.5, 'USD', NULL, 250, 0, 0, '2024-06-02 16:40:00');

UPDATE Q_ID SET ID_Last = 2007 WHERE ID_Key = 'TRANS_code';

INSERT INTO DC_Cost (TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost, Cost_Comment, Z_Creator, Z_last_upd,
                     iConcurrency) VALUES
    (2007, 'T', 1101, 'EUR', 250, '', 'demo', '2024-06-02 16:40:00', 0);

INSERT INTO DC_Tran_Surcharge (TRANS_Code, DCS_Code, DCS_quantity, DCS_DCPLL_Code) VALUES
    (2004, 'TAIL', 1, 210);

INSERT INTO DC_AddDay (DC_Code, AddDay_Type, DaysToAdd) VALUES
    ('BRS', 'Customer', 1),
    ('BRS', 'Sample', 2);

INSERT INTO DC_Calendar (DC_Code, Cal_Date, Max_Pallets, Max_Shipments) VALUES
    ('BRS', '2024-06-03', 40, 6),
    ('BRS', '2024-06-04', 20, 3),
    ('GNT', '2024-06-04', 30, 2);

-- The Brissonac centre works with carrier price lists; the editor asks the order data there.
INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('DC_PL_STYLE', 'BRS®©ANT'),
    ('DC_WEBSERVICE_ORDER_DATA', 'https://orders.example.com/orderdata');

INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('mtnc_DC_Customer', 'E', 'title', 'DC transaction', 1),
    ('mtnc_DC_Customer', 'E', 'titleA', 'New shipment', 2),
    ('mtnc_DC_Customer', 'E', 'titleU', 'Change shipment', 3),
    ('mtnc_DC_Customer', 'E', 'titleD', 'Delete shipment', 4),
    ('mtnc_DC_Customer', 'E', 'lbl_ShipFromDC', 'Ship from DC', 5),
    ('mtnc_DC_Customer', 'E', 'lbl_ShipDate', 'Shipping date', 6),
    ('mtnc_DC_Customer', 'E', 'lbl_CarrierCpy', 'Carrier company', 7),
    ('mtnc_DC_Customer', 'E', 'lbl_Equipement', 'Equipment', 8),
    ('mtnc_DC_Customer', 'E', 'lbl_CustName', 'Customer name', 9),
    ('mtnc_DC_Customer', 'E', 'lbl_ShipAdd', 'Ship to address', 10),
    ('mtnc_DC_Customer', 'E', 'lbl_VeskOrderNb', 'Vesk order n°', 11),
    ('mtnc_DC_Customer', 'E', 'lbl_VeskShipNb', 'Vesk shipment n°', 12),
    ('mtnc_DC_Customer', 'E', 'lbl_DeliveryDate', 'Delivery date', 13),
    ('mtnc_DC_Customer', 'E', 'lbl_QuantityWeight', 'Quantity/Weight', 14),
    ('mtnc_DC_Customer', 'E', 'lbl_RealQuantity', 'Real quantity loaded', 15),
    ('mtnc_DC_Customer', 'E', 'lbl_UOM', 'UOM', 16),
    ('mtnc_DC_Customer', 'E', 'lbl_COSContact', 'COS contact', 17),
    ('mtnc_DC_Customer', 'E', 'lbl_RSRequire', 'R/S requirements', 18),
    ('mtnc_DC_Customer', 'E', 'Fr_Schedule', 'Schedule', 19),
    ('mtnc_DC_Customer', 'E', 'lbl_HaulierBookNb', 'Haulier booking n°', 20),
    ('mtnc_DC_Customer', 'E', 'lbl_StandTrailers', 'Stand trailers', 21),
    ('mtnc_DC_Customer', 'E', 'lbl_LoadPlanStartTim', 'Load planned starting time', 22),
    ('mtnc_DC_Customer', 'E', 'lbl_LoadPlanEndTime', 'Load planned ending time', 23),
    ('mtnc_DC_Customer', 'E', 'Fr_Actual', 'Actual', 24),
    ('mtnc_DC_Customer', 'E', 'lbl_ArrivalTime', 'Arrival time', 25),
    ('mtnc_DC_Customer', 'E', 'lbl_TrailerNb', 'Trailer n°', 26),
    ('mtnc_DC_Customer', 'E', 'lbl_LoadStartTime', 'Load starting time', 27),
    ('mtnc_DC_Customer', 'E', 'lbl_LoadEndTime', 'Load ending time', 28),
    ('mtnc_DC_Customer', 'E', 'lbl_LoadBy', 'Load by', 29),
    ('mtnc_DC_Customer', 'E', 'lbl_paidByCustomer', 'Customer freight cost', 30),
    ('mtnc_DC_Customer', 'E', 'lbl_masterTran', 'Master tran.', 31),
    ('mtnc_DC_Customer', 'E', 'lbl_transactionOrder', 'Transaction order', 32),
    ('mtnc_DC_Customer', 'E', 'lbl_VeskDeliveryNb', 'Vesk delivery n°', 33),
    ('mtnc_DC_Customer', 'E', 'lbl_totalQty', 'Total', 34),
    ('mtnc_DC_Customer', 'E', 'lbl_totalCost', 'Total cost', 35),
    ('mtnc_DC_Customer', 'E', 'lbl_country', 'Country', 36),
    ('mtnc_DC_Customer', 'E', 'lbl_postCode', 'Post code', 37),
    ('mtnc_DC_Customer', 'E', 'chk_manualPrice', 'Manual country/zip', 38),
    ('mtnc_DC_Customer', 'D', 'title', 'DC-transactie', 1),
    ('mtnc_DC_Customer', 'D', 'titleA', 'Nieuwe zending', 2),
    ('mtnc_DC_Customer', 'D', 'titleU', 'Zending wijzigen', 3),
    ('mtnc_DC_Customer', 'D', 'titleD', 'Zending verwijderen', 4),
    ('mtnc_DC_Customer', 'D', 'lbl_ShipFromDC', 'Verzenden vanuit DC', 5),
    ('mtnc_DC_Customer', 'D', 'lbl_ShipDate', 'Verzenddatum', 6),
    ('mtnc_DC_Customer', 'D', 'lbl_CarrierCpy', 'Vervoerder', 7),
    ('mtnc_DC_Customer', 'D', 'lbl_Equipement', 'Uitrusting', 8),
    ('mtnc_DC_Customer', 'D', 'lbl_CustName', 'Klantnaam', 9),
    ('mtnc_DC_Customer', 'D', 'lbl_ShipAdd', 'Leveradres', 10),
    ('mtnc_DC_Customer', 'D', 'lbl_VeskOrderNb', 'Vesk-order nr.', 11),
    ('mtnc_DC_Customer', 'D', 'lbl_VeskShipNb', 'Vesk-zending nr.', 12),
    ('mtnc_DC_Customer', 'D', 'lbl_DeliveryDate', 'Leverdatum', 13),
    ('mtnc_DC_Customer', 'D', 'lbl_QuantityWeight', 'Hoeveelheid/gewicht', 14),
    ('mtnc_DC_Customer', 'D', 'lbl_RealQuantity', 'Werkelijk geladen', 15),
    ('mtnc_DC_Customer', 'D', 'lbl_UOM', 'Eenheid', 16),
    ('mtnc_DC_Customer', 'D', 'lbl_COSContact', 'COS-contact', 17),
    ('mtnc_DC_Customer', 'D', 'lbl_RSRequire', 'R/S-vereisten', 18),
    ('mtnc_DC_Customer', 'D', 'Fr_Schedule', 'Planning', 19),
    ('mtnc_DC_Customer', 'D', 'lbl_HaulierBookNb', 'Boekingsnr. vervoerder', 20),
    ('mtnc_DC_Customer', 'D', 'lbl_StandTrailers', 'Wachtende trailers', 21),
    ('mtnc_DC_Customer', 'D', 'lbl_LoadPlanStartTim', 'Gepland begin laden', 22),
    ('mtnc_DC_Customer', 'D', 'lbl_LoadPlanEndTime', 'Gepland einde laden', 23),
    ('mtnc_DC_Customer', 'D', 'Fr_Actual', 'Werkelijk', 24),
    ('mtnc_DC_Customer', 'D', 'lbl_ArrivalTime', 'Aankomsttijd', 25),
    ('mtnc_DC_Customer', 'D', 'lbl_TrailerNb', 'Trailer nr.', 26),
    ('mtnc_DC_Customer', 'D', 'lbl_LoadStartTime', 'Begin laden', 27),
    ('mtnc_DC_Customer', 'D', 'lbl_LoadEndTime', 'Einde laden', 28),
    ('mtnc_DC_Customer', 'D', 'lbl_LoadBy', 'Geladen door', 29),
    ('mtnc_DC_Customer', 'D', 'lbl_paidByCustomer', 'Vrachtkost klant', 30),
    ('mtnc_DC_Customer', 'D', 'lbl_masterTran', 'Hoofdtrans.', 31),
    ('mtnc_DC_Customer', 'D', 'lbl_transactionOrder', 'Volgorde', 32),
    ('mtnc_DC_Customer', 'D', 'lbl_VeskDeliveryNb', 'Vesk-levering nr.', 33),
    ('mtnc_DC_Customer', 'D', 'lbl_totalQty', 'Totaal', 34),
    ('mtnc_DC_Customer', 'D', 'lbl_totalCost', 'Totale kost', 35),
    ('mtnc_DC_Customer', 'D', 'lbl_country', 'Land', 36),
    ('mtnc_DC_Customer', 'D', 'lbl_postCode', 'Postcode', 37),
    ('mtnc_DC_Customer', 'D', 'chk_manualPrice', 'Land/postcode manueel', 38),
    ('mtnc_DC_Customer', 'F', 'title', 'Transaction DC', 1),
    ('mtnc_DC_Customer', 'F', 'titleA', 'Nouvel envoi', 2),
    ('mtnc_DC_Customer', 'F', 'titleU', 'Modifier l''envoi', 3),
    ('mtnc_DC_Customer', 'F', 'titleD', 'Supprimer l''envoi', 4),
    ('mtnc_DC_Customer', 'F', 'lbl_ShipFromDC', 'Expédié du DC', 5),
    ('mtnc_DC_Customer', 'F', 'lbl_ShipDate', 'Date d''expédition', 6),
    ('mtnc_DC_Customer', 'F', 'lbl_CarrierCpy', 'Transporteur', 7),
    ('mtnc_DC_Customer', 'F', 'lbl_Equipement', 'Équipement', 8),
    ('mtnc_DC_Customer', 'F', 'lbl_CustName', 'Nom du client', 9),
    ('mtnc_DC_Customer', 'F', 'lbl_ShipAdd', 'Adresse de livraison', 10),
    ('mtnc_DC_Customer', 'F', 'lbl_VeskOrderNb', 'N° commande Vesk', 11),
    ('mtnc_DC_Customer', 'F', 'lbl_VeskShipNb', 'N° envoi Vesk', 12),
    ('mtnc_DC_Customer', 'F', 'lbl_DeliveryDate', 'Date de livraison', 13),
    ('mtnc_DC_Customer', 'F', 'lbl_QuantityWeight', 'Quantité/poids', 14),
    ('mtnc_DC_Customer', 'F', 'lbl_RealQuantity', 'Quantité réelle chargée', 15),
    ('mtnc_DC_Customer', 'F', 'lbl_UOM', 'Unité', 16),
    ('mtnc_DC_Customer', 'F', 'lbl_COSContact', 'Contact COS', 17),
    ('mtnc_DC_Customer', 'F', 'lbl_RSRequire', 'Exigences R/S', 18),
    ('mtnc_DC_Customer', 'F', 'Fr_Schedule', 'Planning', 19),
    ('mtnc_DC_Customer', 'F', 'lbl_HaulierBookNb', 'N° réservation transporteur', 20),
    ('mtnc_DC_Customer', 'F', 'lbl_StandTrailers', 'Remorques en attente', 21),
    ('mtnc_DC_Customer', 'F', 'lbl_LoadPlanStartTim', 'Début de chargement prévu', 22),
    ('mtnc_DC_Customer', 'F', 'lbl_LoadPlanEndTime', 'Fin de chargement prévue', 23),
    ('mtnc_DC_Customer', 'F', 'Fr_Actual', 'Réel', 24),
    ('mtnc_DC_Customer', 'F', 'lbl_ArrivalTime', 'Heure d''arrivée', 25),
    ('mtnc_DC_Customer', 'F', 'lbl_TrailerNb', 'N° de remorque', 26),
    ('mtnc_DC_Customer', 'F', 'lbl_LoadStartTime', 'Début de chargement', 27),
    ('mtnc_DC_Customer', 'F', 'lbl_LoadEndTime', 'Fin de chargement', 28),
    ('mtnc_DC_Customer', 'F', 'lbl_LoadBy', 'Chargé par', 29),
    ('mtnc_DC_Customer', 'F', 'lbl_paidByCustomer', 'Fret payé par le client', 30),
    ('mtnc_DC_Customer', 'F', 'lbl_masterTran', 'Trans. maître', 31),
    ('mtnc_DC_Customer', 'F', 'lbl_transactionOrder', 'Ordre', 32),
    ('mtnc_DC_Customer', 'F', 'lbl_VeskDeliveryNb', 'N° livraison Vesk', 33),
    ('mtnc_DC_Customer', 'F', 'lbl_totalQty', 'Total', 34),
    ('mtnc_DC_Customer', 'F', 'lbl_totalCost', 'Coût total', 35),
    ('mtnc_DC_Customer', 'F', 'lbl_country', 'Pays', 36),
    ('mtnc_DC_Customer', 'F', 'lbl_postCode', 'Code postal', 37),
    ('mtnc_DC_Customer', 'F', 'chk_manualPrice', 'Pays/code postal manuel', 38);

-- 5060 and 5120 tell the same overload, one before a save and one while pricing.
INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5040, 'Customer Calendar Max pallets exceeded !
Confirm ?'),
    ('D', 5040, 'Maximum aantal paletten van de klantenkalender overschreden!
Bevestigen?'),
    ('F', 5040, 'Nombre maximal de palettes du calendrier client dépassé !
Confirmer ?'),
    ('E', 5060, 'Truck is overloaded!!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('D', 5060, 'Vrachtwagen is overladen!!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('F', 5060, 'Le camion est surchargé !!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('E', 5120, 'Truck is overloaded!!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('D', 5120, 'Vrachtwagen is overladen!!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('F', 5120, 'Le camion est surchargé !!! ($QTY_FOR_TRANSPORT$ $UOM$)'),
    ('E', 5070, 'Mixed UOM!'),
    ('D', 5070, 'Gemengde eenheden!'),
    ('F', 5070, 'Unités mélangées !'),
    ('E', 5080, 'Ordered qty is overloading the truck! ($QTY_FOR_COST$ $UOM$)'),
    ('D', 5080, 'Bestelde hoeveelheid overlaadt de vrachtwagen! ($QTY_FOR_COST$ $UOM$)'),
    ('F', 5080, 'La quantité commandée surcharge le camion ! ($QTY_FOR_COST$ $UOM$)'),
    ('E', 5100, 'Difficulties to load the country!'),
    ('D', 5100, 'Het land kon niet geladen worden!'),
    ('F', 5100, 'Difficulté à charger le pays !'),
    ('E', 5101, 'Difficulties to load the UOM!'),
    ('D', 5101, 'De eenheid kon niet geladen worden!'),
    ('F', 5101, 'Difficulté à charger l''unité !');
