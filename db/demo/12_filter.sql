-- Screen texts of the filter dialog (screen QEL_Filter) in English, Dutch and French.

INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, Csts_Order) VALUES
    ('QEL_Filter', 'E', 'title', 'Filter selection', 1),
    ('QEL_Filter', 'E', 'lbl_operator', 'Operator', 2),
    ('QEL_Filter', 'E', 'lbl_filter', 'Filter', 3),
    ('QEL_Filter', 'E', 'btn_cancel', 'Cancel', 4),
    ('QEL_Filter', 'E', 'btn_ok', 'OK', 5),
    ('QEL_Filter', 'D', 'title', 'Filterkeuze', 1),
    ('QEL_Filter', 'D', 'lbl_operator', 'Vergelijking', 2),
    ('QEL_Filter', 'D', 'lbl_filter', 'Zoektekst', 3),
    ('QEL_Filter', 'D', 'btn_cancel', 'Annuleren', 4),
    ('QEL_Filter', 'D', 'btn_ok', 'OK', 5),
    ('QEL_Filter', 'F', 'title', 'Sélection du filtre', 1),
    ('QEL_Filter', 'F', 'lbl_operator', 'Opérateur', 2),
    ('QEL_Filter', 'F', 'lbl_filter', 'Filtre', 3),
    ('QEL_Filter', 'F', 'btn_cancel', 'Annuler', 4),
    ('QEL_Filter', 'F', 'btn_ok', 'Valider', 5);
