-- The post-code prefixes a carrier's price lists of a transaction type valid on a day hold for a
-- country, each once, in order.
CREATE PROCEDURE DC_PriceListZipCode_cbo @carrier, @tt_code, @day date, @country, @language AS
SELECT DISTINCT l.DCPLL_Zip_Code
FROM DC_PriceListLine l
JOIN DC_PriceList p ON p.DCPL_Code = l.DCPL_Code
WHERE p.DC_CARRIER_Code = @carrier AND p.TT_Code = @tt_code
  AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)
  AND l.CT_Code = @country
ORDER BY l.DCPLL_Zip_Code;
