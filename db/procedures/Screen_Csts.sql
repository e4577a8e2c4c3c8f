-- The translated texts of one screen in one language, in their fixed order.
CREATE PROCEDURE Screen_Csts @screen, @language AS
SELECT FIELD_NAME, LOCAL_TEXT
FROM Screen_Constants
WHERE Screen_Name = @screen AND Language_Code = @language
ORDER BY Csts_Order, FIELD_NAME;
