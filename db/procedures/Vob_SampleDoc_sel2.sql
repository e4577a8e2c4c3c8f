-- One sample document as the catalogue's detail shows it, with its text in the language; no row
-- when the sample is gone or has no text in that language. ESD_code is the key of that text row.
CREATE PROCEDURE Vob_SampleDoc_sel2 @SD_CODE, @LANG_CODE AS
SELECT D.SD_code, T.ESD_code, T.SD_desc, E.SD_desc AS SD_descE, D.drop_date, D.spare1_varchar,
       D.spare2_varchar, D.spare3_real, D.spare4_real, D.internet_flag, D.drop_flag, D.SD_Price,
       D.Ovix_Product, D.SDG_code, G.SDG_desc, D.SDC_Code, C.SDC_Desc, D.SD_CURR_Code,
       COALESCE(CT.CURR_Desc, CU.CURR_Name, D.SD_CURR_Code) AS CURR_Desc, D.SD_UM_Code,
       COALESCE(U.UM_Desc, D.SD_UM_Code) AS UM_Desc, D.iConcurrency
FROM Vob_SampleDoc D
JOIN Vob_E_SampleDoc T ON T.SD_code = D.SD_code AND T.Language_Code = @LANG_CODE
LEFT JOIN Vob_E_SampleDoc E ON E.SD_code = D.SD_code AND E.Language_Code = 'E'
LEFT JOIN Vob_SampleDocGroup G ON G.SDG_code = D.SDG_code AND G.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleDocCategory C ON C.SDC_Code = D.SDC_Code AND C.Language_Code = @LANG_CODE
LEFT JOIN Currencies CU ON CU.CURR_Code = D.SD_CURR_Code
LEFT JOIN Currencies_Text CT ON CT.CURR_Code = D.SD_CURR_Code AND CT.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleUnit U ON U.UM_Code = D.SD_UM_Code AND U.Language_Code = @LANG_CODE
WHERE D.SD_code = @SD_CODE;
