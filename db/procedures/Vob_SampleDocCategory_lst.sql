-- The categories of one group named in the language; every category when the group is NULL.
CREATE PROCEDURE Vob_SampleDocCategory_lst @SDG_code, @LANG_CODE AS
SELECT SDC_Code, SDC_Desc
FROM Vob_SampleDocCategory
WHERE Language_Code = @LANG_CODE AND (@SDG_code IS NULL OR SDG_code = @SDG_code)
ORDER BY SDC_Desc, SDC_Code;
