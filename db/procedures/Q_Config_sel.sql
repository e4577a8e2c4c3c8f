-- The value of one configuration key; no row when the key is not configured.
CREATE PROCEDURE Q_Config_sel @cfg_key AS
SELECT cfg_value FROM Q_Config WHERE cfg_key = @cfg_key;
