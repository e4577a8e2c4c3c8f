-- Every shipment unit, with the carrier's price list of a transaction type valid on a day where it
-- has one: its price list, drop-off cost, full-truck rule and currency, else 0, 0 and empty texts
-- (the editors then take their own defaults); the list shows the code.
CREATE PROCEDURE DC_PriceListUOM_cbo_all @carrier, @tt_code, @day date, @language AS
SELECT u.UOM_Code, u.UOM_Code AS UOM_Shown, COALESCE(p.DCPL_Code, 0) AS DCPL_Code,
       COALESCE(p.DropOff_Cost, 0) AS DropOff_Cost, COALESCE(p.FullTruckCalculation, '') AS FullTruckCalculation,
       COALESCE(p.CURR_code, '') AS CURR_code
FROM DC_UOM u
LEFT JOIN DC_PriceList p ON p.UOM_Code = u.UOM_Code AND p.DC_CARRIER_Code = @carrier AND p.TT_Code = @tt_code
     AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)
ORDER BY u.UOM_Order, u.UOM_Code;
