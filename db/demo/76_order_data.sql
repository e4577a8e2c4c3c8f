-- The order look-up: the time-out of one call to the order-data service, in seconds, and the
-- message shown when a reply names neither a delivery row nor a ship-to partner.
INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('DC_WEBSERVICE_TIMEOUT', '30');

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5050, 'No SAP data found!!!'),
    ('D', 5050, 'Geen SAP-gegevens gevonden!!!'),
    ('F', 5050, 'Aucune donnée SAP trouvée !!!');
