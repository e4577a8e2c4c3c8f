-- Demo data: languages, configuration, users and messages in English, Dutch and French.

INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES
    ('E', 'English', 1252),
    ('D', 'Nederlands', 1252),
    ('F', 'Français', 1252);

INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('QELVER', '1.0.0'),
    ('CHARSET', '238{®PL®®CZ®®HU®®SK®®SI®}204{®RU®®UA®®BG®}161{®GR®}'),
    ('QELCODE', 'demo');

INSERT INTO Q_ID (ID_Key, ID_Last) VALUES
    ('Q_DEMO', 0);

INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Language, U_Email_Quarnel, U_email_others, U_Active) VALUES
    (1, 'demo', 'Demo User', 'E', 'demo.user@example.com', NULL, 1),
    (2, 'hkeller', 'Hanna Keller', 'D', 'hanna.keller@example.com', 'h.keller@example.org', 1),
    (3, 'mdubois', 'Marc Dubois', 'F', 'marc.dubois@example.com', NULL, 1),
    (4, 'jsmith', 'John Smith', 'E', 'john.smith@example.com', NULL, 0);

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 1, 'The record was changed by another user. Please refresh and try again.'),
    ('D', 1, 'Het record is door een andere gebruiker gewijzigd. Vernieuw en probeer het opnieuw.'),
    ('F', 1, 'L''enregistrement a été modifié par un autre utilisateur. Veuillez actualiser et réessayer.'),
    ('E', 2, 'Do you want to save your changes?'),
    ('D', 2, 'Wilt u uw wijzigingen opslaan?'),
    ('F', 2, 'Voulez-vous enregistrer vos modifications ?');
