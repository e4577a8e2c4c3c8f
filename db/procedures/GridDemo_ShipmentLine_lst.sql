-- The sample lines of one shipment as detail rows: type 0, shipment, line, sample, quantity.
CREATE PROCEDURE GridDemo_ShipmentLine_lst @shipment AS
SELECT 0 AS IsMaster, Shipment_ID, Line_No, Sample_Name AS Description, Quantity
FROM GridDemo_ShipmentLine
WHERE Shipment_ID = @shipment
ORDER BY Line_No;
