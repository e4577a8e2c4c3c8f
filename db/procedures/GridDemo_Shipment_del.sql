-- Deletes a shipment that has no sample lines left. Result code 0 when deleted, -3 when it still
-- has lines (nothing is deleted), -6 when it was gone already.
CREATE PROCEDURE GridDemo_Shipment_del @shipmentId int AS
DELETE FROM GridDemo_Shipment
WHERE Shipment_ID = @shipmentId
  AND NOT EXISTS (SELECT 1 FROM GridDemo_ShipmentLine WHERE Shipment_ID = @shipmentId);
SELECT CASE WHEN @@ROWCOUNT = 1 THEN 0
            WHEN EXISTS (SELECT 1 FROM GridDemo_ShipmentLine WHERE Shipment_ID = @shipmentId) THEN -3
            ELSE -6 END AS rc;
