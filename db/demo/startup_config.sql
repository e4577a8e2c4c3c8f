-- Demo data for the log-in: which log-in works under which user name. The demo log-in works as
-- DEMO and Hanna Keller as HKELLER, the names their distribution-centre entries know; Marc Dubois
-- raises actions as Hanna Keller; Lotte Vermeer and Paul Martin work under their own names;
-- everybody else works under the shared code of QELCODE.

INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('EXT_SMP_USERS', 'demo®SMP_USER_DEMO®©hkeller®SMP_USER_HKELLER®©mdubois®SMP_USER_MDUBOIS®©lvermeer®SMP_USER_LVERMEER®©pmartin®SMP_USER_PMARTIN'),
    ('SMP_USER_DEMO', 'DEMO'),
    ('SMP_USER_HKELLER', 'HKELLER'),
    ('SMP_USER_MDUBOIS', 'HKELLER'),
    ('SMP_USER_LVERMEER', 'LVERMEER'),
    ('SMP_USER_PMARTIN', 'PMARTIN');
