-- One row of the catalogue's sample list as it stands now, in the columns of Vob_SampleDoc_load,
-- with the stock of a department (0 none) and the text in the language; no row when the sample
-- is gone.
CREATE PROCEDURE Vob_SampleDoc_row @SD_CODE, @SDP_CODE, @LANG_CODE AS
SELECT D.SD_code, E.SD_desc AS SD_descE, T.SD_desc, G.SDG_desc, D.drop_flag, S.SD_Qty AS SD_QTY,
       S.SD_Min AS SD_MIN, S.SD_Max, D.SD_Price
FROM Vob_SampleDoc D
LEFT JOIN Vob_E_SampleDoc E ON E.SD_code = D.SD_code AND E.Language_Code = 'E'
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = D.SD_code AND T.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleDocGroup G ON G.SDG_code = D.SDG_code AND G.Language_Code = @LANG_CODE
LEFT JOIN Vob_SampleDoc_Department S ON S.SD_code = D.SD_code AND S.SDP_Code = @SDP_CODE
WHERE D.SD_code = @SD_CODE;
