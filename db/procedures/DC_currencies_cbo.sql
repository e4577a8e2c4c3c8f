-- The currencies the shipment screens offer, with their names in one language.
CREATE PROCEDURE DC_currencies_cbo @language AS
SELECT c.CURR_Code AS CURR_code, COALESCE(t.CURR_Desc, c.CURR_Name) AS CURR_Desc
FROM Currencies c
LEFT JOIN Currencies_Text t ON t.CURR_Code = c.CURR_Code AND t.Language_Code = @language
WHERE c.CURR_DC_InUse = 1
ORDER BY c.CURR_Code;
