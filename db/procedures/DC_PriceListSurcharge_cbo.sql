-- The surcharges of a destination in a carrier's price lists of a transaction type valid on a day,
-- with their names in one language. A destination is the line of the country whose post-code prefix
-- begins the post code, the longest such prefix of each price list; each surcharge comes once, with
-- the first line that offers it (DCPLL_Code) and DCS_Default 'X' when any of them proposes it.
CREATE PROCEDURE DC_PriceListSurcharge_cbo @carrier, @tt_code, @day date, @country, @zip, @language AS
WITH lines AS (
    SELECT l.DCPLL_Code, l.DCPL_Code, LEN(l.DCPLL_Zip_Code) AS prefix
    FROM DC_PriceListLine l
    JOIN DC_PriceList p ON p.DCPL_Code = l.DCPL_Code
    WHERE p.DC_CARRIER_Code = @carrier AND p.TT_Code = @tt_code
      AND p.DCPL_Valid_From <= @day AND (p.DCPL_Valid_To IS NULL OR p.DCPL_Valid_To >= @day)
      AND l.CT_Code = @country AND @zip LIKE l.DCPLL_Zip_Code || '%'
), destination AS (
    SELECT a.DCPLL_Code
    FROM lines a
    WHERE a.prefix = (SELECT MAX(b.prefix) FROM lines b WHERE b.DCPL_Code = a.DCPL_Code)
)
SELECT s.DCS_Code, COALESCE(t.DCS_Desc, d.DCS_Name) AS DCS_Desc, MAX(s.DCS_Default) AS DCS_Default,
       MIN(s.DCPLL_Code) AS DCPLL_Code
FROM DC_PriceListSurcharge s
JOIN destination x ON x.DCPLL_Code = s.DCPLL_Code
JOIN DC_Surcharge d ON d.DCS_Code = s.DCS_Code
LEFT JOIN DC_Surcharge_Text t ON t.DCS_Code = s.DCS_Code AND t.Language_Code = @language
GROUP BY s.DCS_Code, COALESCE(t.DCS_Desc, d.DCS_Name)
ORDER BY s.DCS_Code;
