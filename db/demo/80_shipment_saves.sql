-- Messages of the shipment editors' saves: a master that still has shipments in its group, and a
-- shipment another user changed or deleted while it was open.
INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5090, 'Master transaction cannot be deleted when linked transaction exists : $TRAN_COUNT$'),
    ('D', 5090, 'Een hoofdtransactie kan niet verwijderd worden zolang er gekoppelde transacties zijn : $TRAN_COUNT$'),
    ('F', 5090, 'Une transaction maître ne peut être supprimée tant que des transactions liées existent : $TRAN_COUNT$'),
    ('E', 5091, 'Another user changed this shipment. It is shown again as it is now stored; make your changes again.'),
    ('D', 5091, 'Een andere gebruiker heeft deze zending gewijzigd. Ze wordt opnieuw getoond zoals ze nu bewaard is; breng uw wijzigingen opnieuw aan.'),
    ('F', 5091, 'Un autre utilisateur a modifié cette expédition. Elle est affichée de nouveau telle qu''elle est enregistrée ; refaites vos modifications.'),
    ('E', 5092, 'Another user deleted this shipment.'),
    ('D', 5092, 'Een andere gebruiker heeft deze zending verwijderd.'),
    ('F', 5092, 'Un autre utilisateur a supprimé cette expédition.');
