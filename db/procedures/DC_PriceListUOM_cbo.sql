-- The units of a carrier's price lists of a transaction type valid on a day, each with its price
-- list, drop-off cost, full-truck rule and currency; the list shows the code.
CREATE PROCEDURE DC_PriceListUOM_cbo @carrier, @tt_code, @day date, @language AS
SELECT p.UOM_Code, p.UOM_Code AS UOM_Shown, p.DCPL_Code, p.DropOff_Cost, p.FullTruckCalculation, p.CURR_code
FROM DC_PriceList p
JOIN DC_UOM u ON u.UOM_Code = p.UOM_Code
WHERE p.DC_CARRIER_Code = @carrier AND p.TT_Code = @tt_code
  AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)
ORDER BY u.UOM_Order, p.UOM_Code;
