-- The price and formula of a surcharge at a destination of a price list: the line of the country
-- whose post-code prefix, the longest, starts the post code. A formula left Null is 'Price', the
-- price itself. No row when the destination does not offer the surcharge.
CREATE PROCEDURE DC_PriceListSurcharge_sel @dcpl_code, @country, @zip, @dcs_code AS
WITH candidates AS (
    SELECT l.DCPLL_Code, LEN(l.DCPLL_Zip_Code) AS prefix
    FROM DC_PriceListLine l
    WHERE l.DCPL_Code = @dcpl_code AND l.CT_Code = @country AND @zip LIKE l.DCPLL_Zip_Code || '%'
)
SELECT s.DCS_Price, COALESCE(s.DCS_Formula, 'Price') AS DCS_Formula, s.DCPLL_Code
FROM candidates c
JOIN DC_PriceListSurcharge s ON s.DCPLL_Code = c.DCPLL_Code
WHERE c.prefix = (SELECT MAX(b.prefix) FROM candidates b) AND s.DCS_Code = @dcs_code;
