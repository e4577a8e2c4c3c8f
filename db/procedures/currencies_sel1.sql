-- The default currency of a login, with its name in one language: the login's own where one is set,
-- else the one marked as the shipments' default. No row when neither exists.
CREATE PROCEDURE currencies_sel1 @login, @language AS
SELECT c.CURR_Code AS curr_code, COALESCE(t.CURR_Desc, c.CURR_Name) AS CURR_Desc
FROM Currencies c
LEFT JOIN Currencies_Text t ON t.CURR_Code = c.CURR_Code AND t.Language_Code = @language
WHERE c.CURR_Code = COALESCE((SELECT u.CURR_Code FROM Currencies_Users u WHERE u.Login_Name = @login),
                             (SELECT MIN(d.CURR_Code) FROM Currencies d WHERE d.CURR_DC_Default = 1));
