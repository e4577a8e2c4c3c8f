-- The carriers of a centre for a transaction type on a day, with the number of their price lists
-- valid on that day (DCPL_Count) and of the surcharges those price lists offer (DCS_Count). With
-- @in_use 1 only the carriers that drive on that day; with Null every carrier of the centre.
CREATE PROCEDURE DC_Carrier_lst2 @dc_code, @tt_code, @day date, @in_use = NULL AS
SELECT c.CARRIER_Code, c.CARRIER_Name, c.DC_CARRIER_Code,
       (SELECT COUNT(*) FROM DC_PriceList p
        WHERE p.DC_CARRIER_Code = c.DC_CARRIER_Code AND p.TT_Code = @tt_code
          AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)) AS DCPL_Count,
       (SELECT COUNT(*) FROM DC_PriceListSurcharge s
        JOIN DC_PriceListLine l ON l.DCPLL_Code = s.DCPLL_Code
        JOIN DC_PriceList p ON p.DCPL_Code = l.DCPL_Code
        WHERE p.DC_CARRIER_Code = c.DC_CARRIER_Code AND p.TT_Code = @tt_code
          AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)) AS DCS_Count
FROM DC_Carrier c
WHERE c.DC_Code = @dc_code
  AND (COALESCE(@in_use, 0) = 0
       OR NOT EXISTS (SELECT 1 FROM DC_Carrier_Period x
                      WHERE x.DC_CARRIER_Code = c.DC_CARRIER_Code
                        AND (x.Valid_From > @day OR x.Valid_To < @day)))
ORDER BY c.CARRIER_Name, c.CARRIER_Code;
