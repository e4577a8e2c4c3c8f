-- The sample lines of an action as the action editor's line grid shows them: group and sample
-- named in the language (the English text where the language has none), the line's values, its
-- promotion event and the stock of the sample in the department (0 without a stock row). MTNC,
-- the editor's mark of a changed line, starts empty.
CREATE PROCEDURE Vob_Action_ext_samples_lst @AC_CODE, @SDP_CODE, @LANG AS
SELECT L.SD_code AS SD_Code, COALESCE(G.SDG_desc, GE.SDG_desc, '') AS SDG_Desc,
       COALESCE(T.SD_desc, TE.SD_desc, '') AS SD_Desc, L.ASD_qty, L.handorfullflag,
       COALESCE(PE.PE_Desc, '') AS PE_Desc, COALESCE(L.ASD_comment, '') AS ASD_comment, L.ASD_qty_sent,
       COALESCE(S.SD_Qty, 0) AS SD_Qty, '' AS MTNC
FROM Vob_ActionSampleDoc L
JOIN Vob_SampleDoc D ON D.SD_code = L.SD_code
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = L.SD_code AND T.Language_Code = @LANG
LEFT JOIN Vob_E_SampleDoc TE ON TE.SD_code = L.SD_code AND TE.Language_Code = 'E'
LEFT JOIN Vob_SampleDocGroup G ON G.SDG_code = D.SDG_code AND G.Language_Code = @LANG
LEFT JOIN Vob_SampleDocGroup GE ON GE.SDG_code = D.SDG_code AND GE.Language_Code = 'E'
LEFT JOIN Vob_PromotionEvent PE ON PE.PE_Code = L.PE_Code AND PE.Language_Code = @LANG
LEFT JOIN Vob_SampleDoc_Department S ON S.SD_code = L.SD_code AND S.SDP_Code = @SDP_CODE
WHERE L.AC_code = @AC_CODE
ORDER BY COALESCE(G.SDG_desc, GE.SDG_desc, ''), COALESCE(T.SD_desc, TE.SD_desc, ''), L.SD_code;
