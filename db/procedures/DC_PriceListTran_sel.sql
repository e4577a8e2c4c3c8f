-- The price list a master transaction's group is priced on: the list of the master's carrier for
-- its transaction type and unit, valid on its day. No row when there is none.
CREATE PROCEDURE DC_PriceListTran_sel @master_trans_code AS
SELECT TOP 1 p.DCPL_Code, p.DropOff_Cost, p.FullTruckCalculation
FROM DC_Transaction t
JOIN DC_PriceList p ON p.DC_CARRIER_Code = t.DC_CARRIER_Code AND p.TT_Code = t.TT_Code AND p.UOM_Code = t.UOM_code
WHERE t.TRANS_Code = @master_trans_code
  AND p.DCPL_Valid_From <= t.TRANS_Date AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= t.TRANS_Date)
ORDER BY p.DCPL_Code;
