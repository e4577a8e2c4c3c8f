-- The shipments of one country, each followed by its sample lines: type 1 for a shipment, 0 for
-- a line; the number of lines of a shipment in SubCount.
CREATE PROCEDURE GridDemo_ShipmentTree_lst @country AS
SELECT IsMaster, Shipment_ID, Line_No, Description, Quantity, SubCount
FROM (SELECT 1 AS IsMaster, Shipment_ID, 0 AS Line_No, Customer_Name AS Description, Weight AS Quantity,
             Line_Count AS SubCount
      FROM GridDemo_Shipment
      WHERE Country_Code = @country
      UNION ALL
      SELECT 0, l.Shipment_ID, l.Line_No, l.Sample_Name, l.Quantity, 0
      FROM GridDemo_ShipmentLine l JOIN GridDemo_Shipment s ON s.Shipment_ID = l.Shipment_ID
      WHERE s.Country_Code = @country) t
ORDER BY Shipment_ID, Line_No;
