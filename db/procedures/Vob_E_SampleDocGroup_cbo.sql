-- The groups (sample types) of the sample documents named in the language.
CREATE PROCEDURE Vob_E_SampleDocGroup_cbo @LANG_CODE AS
SELECT SDG_code, SDG_desc
FROM Vob_SampleDocGroup
WHERE Language_Code = @LANG_CODE
ORDER BY SDG_desc, SDG_code;
