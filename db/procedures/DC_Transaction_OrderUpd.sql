-- Gives a transaction its place in its group.
CREATE PROCEDURE DC_Transaction_OrderUpd @trans_code, @trans_order AS
UPDATE DC_Transaction
SET TRANS_Order = @trans_order, iConcurrency = iConcurrency + 1, Z_last_upd = getdate()
WHERE TRANS_Code = @trans_code;
