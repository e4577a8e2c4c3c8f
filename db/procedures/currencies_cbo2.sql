-- The currencies in use, named in the language (the currency's own name where the language has
-- none), for the catalogue's price.
CREATE PROCEDURE currencies_cbo2 @LANG_CODE AS
SELECT c.CURR_Code, COALESCE(t.CURR_Desc, c.CURR_Name) AS CURR_Desc
FROM Currencies c
LEFT JOIN Currencies_Text t ON t.CURR_Code = c.CURR_Code AND t.Language_Code = @LANG_CODE
WHERE c.CURR_InUse = 1
ORDER BY c.CURR_Code;
