-- The trailer price of a destination on a price list for a quantity: the trailer item of the line
-- of the country whose post-code prefix, the longest, starts the post code, whose band holds the
-- quantity (the lowest item code where bands overlap). A formula left Null is 'Price', the price
-- itself. No row without a trailer item for the quantity (a Null country or post code finds none).
CREATE PROCEDURE DC_PriceListPriceTrailer_sel @dcpl_code, @country, @zip, @quantity AS
WITH candidates AS (
    SELECT l.DCPLL_Code, LEN(l.DCPLL_Zip_Code) AS prefix
    FROM DC_PriceListLine l
    WHERE l.DCPL_Code = @dcpl_code AND l.CT_Code = @country AND @zip LIKE l.DCPLL_Zip_Code || '%'
)
SELECT TOP 1 i.DCPLLI_Code, i.DCPLLI_Price, COALESCE(i.PriceFormula, 'Price') AS PriceFormula
FROM candidates c
JOIN DC_PriceListLineItem i ON i.DCPLL_Code = c.DCPLL_Code
WHERE c.prefix = (SELECT MAX(b.prefix) FROM candidates b)
  AND i.IsTrailer = 'X' AND @quantity BETWEEN i.DCPLLI_Qty_From AND i.DCPLLI_Qty_To
ORDER BY i.DCPLLI_Code;
