-- The price of a destination on a price list for a quantity and a direction ('' or 'X'): the item
-- of the line of the country whose post-code prefix, the longest, starts the post code, whose band
-- holds the quantity (the lowest item code where bands overlap), with that line's full-truck price,
-- limits and trailer minimum. A formula left Null is 'Price', the price itself. No row when the
-- destination or a band for the quantity is missing.
CREATE PROCEDURE DC_PriceListPrice_sel @dcpl_code, @country, @zip, @quantity, @isreturn AS
WITH candidates AS (
    SELECT l.DCPLL_Code, LEN(l.DCPLL_Zip_Code) AS prefix
    FROM DC_PriceListLine l
    WHERE l.DCPL_Code = @dcpl_code AND l.CT_Code = @country AND @zip LIKE l.DCPLL_Zip_Code || '%'
)
SELECT TOP 1 i.DCPLLI_Code, i.DCPLLI_Price, i.DCPLLI_CURR_Code, l.DCPLL_Full_Truck_Price,
       l.DCPLL_Full_Truck_min, l.DCPLL_Full_Truck_max, l.DCPLL_Trailer_min,
       COALESCE(i.PriceFormula, 'Price') AS PriceFormula,
       COALESCE(l.FullTruckPriceFormula, 'Price') AS FullTruckPriceFormula, i.IsReturn
FROM candidates c
JOIN DC_PriceListLine l ON l.DCPLL_Code = c.DCPLL_Code
JOIN DC_PriceListLineItem i ON i.DCPLL_Code = l.DCPLL_Code
WHERE c.prefix = (SELECT MAX(b.prefix) FROM candidates b)
  AND i.IsTrailer = '' AND i.IsReturn = @isreturn
  AND @quantity BETWEEN i.DCPLLI_Qty_From AND i.DCPLLI_Qty_To
ORDER BY i.DCPLLI_Code;
