-- Demo data: the files linked to the manual cost line of shipment 2001 (a mail from the haulier
-- and a note), and the question asked before a linked file is opened.

INSERT INTO DC_Cost_LinkedEmailZip (DC_EML_ZIP_ID, DC_EML_ZIP, DC_EML_TYPE) VALUES
    (1, 'From: Pieter Janssens <p.janssens@haulage.example>
To: dispatch@samples.example
Subject: Waiting time at the customer
Date: Sun, 2 Jun 2024 15:40:00 +0200
MIME-Version: 1.0
Content-Type: text/plain; charset=utf-8

Hello,

our driver waited two hours at the customer before he could unload. We charge the waiting time
as agreed: 40 EUR.

Kind regards,
Pieter Janssens
', 'EML'),
    (2, 'Waiting time 2 June: driver arrived 13:10, unloaded 15:15. Agreed rate 20 EUR per hour.
', 'TXT');

INSERT INTO DC_Cost_LinkedEmail (DC_EML_ID, TRANS_Code, DCC_type, DC_EML_ZIP_ID, EML_Subject, EML_SenderEmailAddress,
                                 EML_To, EML_SenderName, EML_Attachements, EML_CreationTime, Z_Creator,
                                 Z_last_upd, iConcurrency) VALUES
    (1, 2001, 'M', 1, 'Waiting time at the customer', 'p.janssens@haulage.example', 'dispatch@samples.example',
     'Pieter Janssens', 1, '2024-06-02 15:40:00', 1, '2024-06-02 16:30:00', 0),
    (2, 2001, 'M', 2, 'Waiting time note', '1', 'txt', 'demo', 1, '2024-06-02 16:28:00', 1,
     '2024-06-02 16:30:00', 0);

UPDATE Q_ID SET ID_Last = 2 WHERE ID_Key IN ('DC_EML_ID', 'DC_EML_ZIP_ID');

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5170, 'Do you want to download and open the linked file? This can take a while.'),
    ('D', 5170, 'Wilt u het gekoppelde bestand downloaden en openen? Dit kan even duren.'),
    ('F', 5170, 'Voulez-vous télécharger et ouvrir le fichier lié ? Cela peut prendre un moment.');
