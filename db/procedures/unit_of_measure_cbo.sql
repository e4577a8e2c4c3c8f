-- The units a sample's stock is counted in, named in the language.
CREATE PROCEDURE unit_of_measure_cbo @LANG_CODE AS
SELECT UM_Code, UM_Desc
FROM Vob_SampleUnit
WHERE Language_Code = @LANG_CODE
ORDER BY UM_Code;
