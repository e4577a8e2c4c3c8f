-- Countries whose name begins with the text, as ID paths of one level.
CREATE PROCEDURE TreeDemo_Country_find @text AS
SELECT Country_Code
FROM TreeDemo_Country
WHERE UPPER(Country_Name) LIKE UPPER(@text) || '%'
ORDER BY Country_Name;
