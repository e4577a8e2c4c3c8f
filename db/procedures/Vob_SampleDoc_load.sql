-- The catalogue's sample list: the samples of a group (0 all), a category (0 all), a market (''
-- all), by the dropped choice of reference list 4 (1 in use, 2 dropped, 3 all), of a year of
-- activity (the year dropped, else created; NULL all) and held by a department (0 all, and then
-- no stock columns), named in the language. Administrators and stock managers (user levels 1,
-- 4, 5 and 6) see every sample; other users those offered in a market their connection's login
-- may see, as their market filter does. The login name comes for the record only.
CREATE PROCEDURE Vob_SampleDoc_load @SDG_CODE, @SDC_CODE, @LMK_CODE, @DROPVAL, @ACTYEAR, @SDP_CODE,
                                    @LANG_CODE, @USERLEVEL, @LOGIN_NAME AS
SELECT D.SD_code, E.SD_desc AS SD_descE, T.SD_desc, G.SDG_desc, D.drop_flag, S.SD_Qty AS SD_QTY,
       S.SD_Min AS SD_MIN, S.SD_Max, D.SD_Price
FROM Vob_SampleDoc D
LEFT JOIN Vob_E_SampleDoc E ON E.SD_code = D.SD_code AND E.Language_Code = 'E'
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = D.SD_code AND T.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleDocGroup G ON G.SDG_code = D.SDG_code AND G.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleDoc_Department S ON S.SD_code = D.SD_code AND S.SDP_Code = @SDP_CODE
WHERE (@SDG_CODE = 0 OR D.SDG_code = @SDG_CODE)
  AND (@SDC_CODE = 0 OR D.SDC_Code = @SDC_CODE)
  AND (@LMK_CODE = '' OR EXISTS (SELECT 1 FROM Vob_SampleDoc_Logistic_Markets M
                                 WHERE M.SD_code = D.SD_code AND M.LMK_code = @LMK_CODE))
  AND ((@DROPVAL = 1 AND D.drop_flag <> 'X') OR (@DROPVAL = 2 AND D.drop_flag = 'X') OR @DROPVAL = 3)
  AND (@ACTYEAR IS NULL OR YEAR(ISNULL(D.drop_date, D.Z_creation)) = @ACTYEAR)
  AND (@SDP_CODE = 0 OR S.SD_code IS NOT NULL)
  AND (@USERLEVEL IN (1, 4, 5, 6)
       OR EXISTS (SELECT 1 FROM Vob_SampleDoc_Logistic_Markets M
                  JOIN Security_Identity_LMK SIL ON SIL.LMK_code = M.LMK_code
                  WHERE M.SD_code = D.SD_code AND SIL.Login_Name = sUser_sName()))
ORDER BY D.SD_code;
