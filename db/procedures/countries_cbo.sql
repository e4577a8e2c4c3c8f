-- Every country with its name in one language.
CREATE PROCEDURE countries_cbo @language AS
SELECT CT_Code, CT_Desc
FROM Gen_Country
WHERE Language_Code = @language
ORDER BY CT_Desc, CT_Code;
