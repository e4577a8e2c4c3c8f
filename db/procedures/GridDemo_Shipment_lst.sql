-- The shipments of one country as master rows: type 1, ID, customer, number of lines, weight.
CREATE PROCEDURE GridDemo_Shipment_lst @country AS
SELECT 1 AS IsMaster, Shipment_ID, Customer_Name AS Description, Line_Count AS SubCount, Weight AS Quantity
FROM GridDemo_Shipment
WHERE Country_Code = @country
ORDER BY Shipment_ID;
