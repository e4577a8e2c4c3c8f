-- Deletes a shipment read with the concurrency value @iconc, with its surcharge and cost rows. A
-- shipment changed or deleted since then is left alone, rows and all: the last delete touches no
-- row.
CREATE PROCEDURE DC_Customer_del @trans_code, @iconc AS
DELETE FROM DC_Tran_Surcharge
WHERE TRANS_Code = @trans_code
  AND EXISTS (SELECT 1 FROM DC_Transaction WHERE TRANS_Code = @trans_code AND iConcurrency = @iconc);
DELETE FROM DC_Cost
WHERE TRANS_Code = @trans_code
  AND EXISTS (SELECT 1 FROM DC_Transaction WHERE TRANS_Code = @trans_code AND iConcurrency = @iconc);
DELETE FROM DC_Transaction WHERE TRANS_Code = @trans_code AND iConcurrency = @iconc;
