-- Every shipment unit; the list shows the code.
CREATE PROCEDURE DC_UOM_cbo2 AS
SELECT UOM_Code, UOM_Code AS UOM_Shown, UOM_Name
FROM DC_UOM
ORDER BY UOM_Order, UOM_Code;
