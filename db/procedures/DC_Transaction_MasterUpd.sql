-- Moves every transaction of a group under its new master.
CREATE PROCEDURE DC_Transaction_MasterUpd @master_trans_code, @new_master_trans_code AS
UPDATE DC_Transaction
SET MASTER_TRANS_code = @new_master_trans_code, iConcurrency = iConcurrency + 1, Z_last_upd = getdate()
WHERE MASTER_TRANS_code = @master_trans_code;
