-- The markets of one sample document, named in the language: code, name and the in-use mark "X".
CREATE PROCEDURE Vob_SampleDoc_Logistic_Markets_lst @SD_code, @LANG_CODE AS
SELECT SLM.LMK_code, ISNULL(LMK.LMK_desc, SLM.LMK_code) AS LMK_desc, SLM.In_Use AS Used
FROM Vob_SampleDoc_Logistic_Markets SLM
LEFT JOIN Logistic_Markets LMK ON LMK.LMK_code = SLM.LMK_code AND LMK.Language_code = @LANG_CODE
WHERE SLM.SD_code = @SD_code
ORDER BY LMK_desc, SLM.LMK_code;
