-- The markets a sample document may be offered in, named in the language: every market still
-- offered and those the document already has; "X" in Used for a market in which it is in use.
CREATE PROCEDURE Vob_SampleDoc_Logistic_Markets_lst2 @SD_code, @LANG_CODE AS
SELECT LMK.LMK_code, LMK.LMK_desc,
       CASE WHEN EXISTS (SELECT 1 FROM Vob_SampleDoc_Logistic_Markets SLM
                         WHERE SLM.SD_code = @SD_code AND SLM.LMK_code = LMK.LMK_code AND SLM.In_Use = 'X')
            THEN 'X' ELSE '' END AS Used
FROM Logistic_Markets LMK
WHERE LMK.Language_code = @LANG_CODE
  AND (LMK.drop_flag <> 'X'
       OR EXISTS (SELECT 1 FROM Vob_SampleDoc_Logistic_Markets SLM
                  WHERE SLM.SD_code = @SD_code AND SLM.LMK_code = LMK.LMK_code))
ORDER BY LMK.LMK_desc, LMK.LMK_code;
