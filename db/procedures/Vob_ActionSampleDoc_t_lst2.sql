-- The samples an action of the type may ask for in the customer's country, not dropped, with
-- their category and group named in the language (the English text where the language has none)
-- and their stock in the department (0 without a stock row, and for department 0).
CREATE PROCEDURE Vob_ActionSampleDoc_t_lst2 @AT_CODE, @LANGUAGE_CODE, @CT_CODE, @SDP_CODE AS
SELECT D.SD_code, COALESCE(T.SD_desc, TE.SD_desc, '') AS SD_desc,
       COALESCE(C.SDC_Desc, CE.SDC_Desc, '') AS SDC_Desc, COALESCE(G.SDG_desc, GE.SDG_desc, '') AS SDG_Desc,
       COALESCE(S.SD_Qty, 0) AS SD_Qty
FROM Vob_ActionType_SampleDoc A
JOIN Vob_SampleDoc D ON D.SD_code = A.SD_code
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = D.SD_code AND T.Language_Code = @LANGUAGE_CODE
LEFT JOIN Vob_E_SampleDoc TE ON TE.SD_code = D.SD_code AND TE.Language_Code = 'E'
LEFT JOIN Vob_SampleDocCategory C ON C.SDC_Code = D.SDC_Code AND C.Language_Code = @LANGUAGE_CODE
LEFT JOIN Vob_SampleDocCategory CE ON CE.SDC_Code = D.SDC_Code AND CE.Language_Code = 'E'
LEFT JOIN Vob_SampleDocGroup G ON G.SDG_code = D.SDG_code AND G.Language_Code = @LANGUAGE_CODE
LEFT JOIN Vob_SampleDocGroup GE ON GE.SDG_code = D.SDG_code AND GE.Language_Code = 'E'
LEFT JOIN Vob_SampleDoc_Department S ON S.SD_code = D.SD_code AND S.SDP_Code = @SDP_CODE
WHERE A.AT_Code = @AT_CODE AND A.CT_Code = @CT_CODE AND D.drop_flag <> 'X'
ORDER BY COALESCE(G.SDG_desc, GE.SDG_desc, ''), COALESCE(T.SD_desc, TE.SD_desc, ''), D.SD_code;
