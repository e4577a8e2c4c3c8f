-- The samples whose stock an action moved and that are now below their minimum in the department
-- of the movement: the department and the sample named in the language (the English text where
-- the language has none), the stock and the minimum.
CREATE PROCEDURE Vob_SampleDoc_Department_lst3 @AC_code, @LANG AS
SELECT COALESCE(P.SDP_Desc, PE.SDP_Desc, '') AS SDP_Desc, S.SD_Qty,
       COALESCE(T.SD_desc, TE.SD_desc, '') AS SD_Desc, S.SD_Min
FROM Vob_SampleDoc_Department S
LEFT JOIN Vob_SampleDepartment P ON P.SDP_Code = S.SDP_Code AND P.Language_Code = @LANG
LEFT JOIN Vob_SampleDepartment PE ON PE.SDP_Code = S.SDP_Code AND PE.Language_Code = 'E'
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = S.SD_code AND T.Language_Code = @LANG
LEFT JOIN Vob_E_SampleDoc TE ON TE.SD_code = S.SD_code AND TE.Language_Code = 'E'
WHERE S.SD_Qty < S.SD_Min
  AND EXISTS (SELECT 1 FROM Vob_SampleDoc_Transaction M
              WHERE M.AC_code = @AC_code AND M.SD_code = S.SD_code AND M.SDP_Code = S.SDP_Code)
ORDER BY COALESCE(T.SD_desc, TE.SD_desc, ''), S.SD_code;
