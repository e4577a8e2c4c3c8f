-- One line of the shared log: user code, log type ("E" for errors), message, application text.
CREATE PROCEDURE Q_log_ins @ucode, @logtype, @msg, @app = NULL AS
INSERT INTO Q_Log (Log_Date, U_Code, Log_Type, Log_Message, Log_App)
VALUES (getdate(), @ucode, @logtype, @msg, @app);
