-- The countries a carrier's price lists of a transaction type valid on a day deliver to, with their
-- names in one language (the code where the language has none).
CREATE PROCEDURE DC_PriceListCountries_cbo @carrier, @tt_code, @day date, @language AS
SELECT DISTINCT l.CT_Code, COALESCE(g.CT_Desc, l.CT_Code) AS CT_Desc
FROM DC_PriceListLine l
JOIN DC_PriceList p ON p.DCPL_Code = l.DCPL_Code
LEFT JOIN Gen_Country g ON g.CT_Code = l.CT_Code AND g.Language_Code = @language
WHERE p.DC_CARRIER_Code = @carrier AND p.TT_Code = @tt_code
  AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)
ORDER BY CT_Desc, l.CT_Code;
