-- Demo data: the cost types in English, Dutch and French, the cost lines of the demo shipments, the
-- rights on the cost-line panel, its screen texts and its messages.

INSERT INTO DC_Cost_Type (DCC_type, DCC_Name, DCC_Order) VALUES
    ('M', 'Manual cost', 1),
    ('T', 'Transport cost', 2),
    ('D', 'Drop-off cost', 3),
    ('S', 'Surcharge', 4);

INSERT INTO DC_Cost_Type_Text (DCC_type, Language_Code, DCC_Desc) VALUES
    ('M', 'E', 'Manual cost'),
    ('M', 'D', 'Manuele kost'),
    ('M', 'F', 'Coût manuel'),
    ('T', 'E', 'Transport cost'),
    ('T', 'D', 'Transportkost'),
    ('T', 'F', 'Coût de transport'),
    ('D', 'E', 'Drop-off cost'),
    ('D', 'D', 'Afleverkost'),
    ('D', 'F', 'Coût de livraison'),
    ('S', 'E', 'Surcharge'),
    ('S', 'D', 'Toeslag'),
    ('S', 'F', 'Supplément');

INSERT INTO DC_Cost (TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost, Cost_Comment, Z_Creator, Z_last_upd,
                     iConcurrency) VALUES
    (2001, 'M', NULL, 'EUR', 40, 'Waiting time at the customer', 'demo', '2024-06-02 16:30:00', 1),
    (2001, 'T', 1101, 'EUR', 375.5, '', 'demo', '2024-06-02 16:20:00', 0),
    (2002, 'T', 1101, 'EUR', 180, '', 'demo', '2024-06-02 16:25:00', 0),
    (2004, 'T', 1205, 'EUR', 210.75, '', 'hkeller', '2024-06-03 09:10:00', 0),
    (2004, 'S', 1290, 'EUR', 25, '', 'hkeller', '2024-06-03 09:10:00', 0),
    (2004, 'D', 1205, 'EUR', 25, '', 'hkeller', '2024-06-03 09:10:00', 0),
    (2005, 'T', 1310, 'EUR', 280, '', 'mdubois', '2024-06-03 10:00:00', 0),
    (2005, 'D', 1310, 'EUR', 30, '', 'mdubois', '2024-06-03 10:00:00', 0);

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('DC_EML_ID', 0),
    ('DC_EML_ZIP_ID', 0);

-- The demo login may add, change and delete cost lines; the Dutch login may not delete them; the
-- French login only sees them.
INSERT INTO Security_Rights (Object_Name, Login_Name, Action) VALUES
    ('DC_Cost', 'demo', 'INSERT'),
    ('DC_Cost', 'demo', 'UPDATE'),
    ('DC_Cost', 'demo', 'DELETE'),
    ('DC_Cost', 'hkeller', 'INSERT'),
    ('DC_Cost', 'hkeller', 'UPDATE');

INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('DC_Cost', 'E', 'lbl_CostType', 'Cost type', 1),
    ('DC_Cost', 'E', 'lbl_Amount', 'Amount', 2),
    ('DC_Cost', 'E', 'lbl_Currency', 'Currency', 3),
    ('DC_Cost', 'E', 'lbl_comment', 'Comment', 4),
    ('DC_Cost', 'E', 'grd_link', 'Cost type code®©Cost type®©Price list line®©Price®©Currency code®©Cur.®©Theory®©Comment®©®©Version®©Action', 5),
    ('DC_Cost', 'E', 'grd_link_Title', 'Transport cost', 6),
    ('DC_Cost', 'D', 'lbl_CostType', 'Kosttype', 1),
    ('DC_Cost', 'D', 'lbl_Amount', 'Bedrag', 2),
    ('DC_Cost', 'D', 'lbl_Currency', 'Munt', 3),
    ('DC_Cost', 'D', 'lbl_comment', 'Opmerking', 4),
    ('DC_Cost', 'D', 'grd_link', 'Code kosttype®©Kosttype®©Prijslijstlijn®©Prijs®©Muntcode®©Munt®©Theorie®©Opmerking®©®©Versie®©Actie', 5),
    ('DC_Cost', 'D', 'grd_link_Title', 'Transportkosten', 6),
    ('DC_Cost', 'F', 'lbl_CostType', 'Type de coût', 1),
    ('DC_Cost', 'F', 'lbl_Amount', 'Montant', 2),
    ('DC_Cost', 'F', 'lbl_Currency', 'Devise', 3),
    ('DC_Cost', 'F', 'lbl_comment', 'Commentaire', 4),
    ('DC_Cost', 'F', 'grd_link', 'Code type de coût®©Type de coût®©Ligne de tarif®©Prix®©Code devise®©Dev.®©Théorie®©Commentaire®©®©Version®©Action', 5),
    ('DC_Cost', 'F', 'grd_link_Title', 'Coûts de transport', 6);

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5160, 'The link was not added: $FILE$'),
    ('D', 5160, 'De koppeling werd niet toegevoegd: $FILE$'),
    ('F', 5160, 'Le lien n''a pas été ajouté : $FILE$');
