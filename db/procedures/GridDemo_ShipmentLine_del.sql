-- Deletes one sample line and counts it off its shipment's lines. Result code 0 when the line was
-- deleted, -6 when it was gone already (another user deleted it): the count of the DELETE tells.
CREATE PROCEDURE GridDemo_ShipmentLine_del @lineId int AS
UPDATE GridDemo_Shipment SET Line_Count = Line_Count - 1
WHERE Shipment_ID = (SELECT Shipment_ID FROM GridDemo_ShipmentLine WHERE Line_ID = @lineId);
DELETE FROM GridDemo_ShipmentLine WHERE Line_ID = @lineId;
SELECT CASE WHEN @@ROWCOUNT = 1 THEN 0 ELSE -6 END AS rc;
