-- Saves a shipment's parcels and shipping date, guarded by the line count the screen read (the
-- row's token). An empty shipping date ('') is stored as Null: the column reads back empty.
-- Result code 0 when saved, -6 when the shipment is gone or its lines changed meanwhile.
CREATE PROCEDURE GridDemo_Shipment_upd @shipmentId int, @lineCount int, @parcels int, @shipDate date AS
UPDATE GridDemo_Shipment SET Parcels = @parcels, Ship_Date = @shipDate
WHERE Shipment_ID = @shipmentId AND Line_Count = @lineCount;
SELECT CASE WHEN @@ROWCOUNT = 1 THEN 0 ELSE -6 END AS rc;
