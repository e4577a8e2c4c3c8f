-- Demo data for the log-in: which log-in works under which user name. Marc Dubois raises
-- actions as Hanna Keller; everybody else works under the shared code of QELCODE.

INSERT INTO Q_Config (cfg_key, cfg_value) VALUES
    ('EXT_SMP_USERS', 'mdubois®SMP_USER_MDUBOIS'),
    ('SMP_USER_MDUBOIS', 'hkeller');
