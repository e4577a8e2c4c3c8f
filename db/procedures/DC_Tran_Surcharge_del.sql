-- Removes the surcharges of a shipment, if any.
CREATE PROCEDURE DC_Tran_Surcharge_del @trans_code AS
DELETE FROM DC_Tran_Surcharge WHERE TRANS_Code = @trans_code;
