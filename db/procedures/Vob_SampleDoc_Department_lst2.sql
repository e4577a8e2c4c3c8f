-- The stock of every sample a department holds.
CREATE PROCEDURE Vob_SampleDoc_Department_lst2 @SDP_CODE AS
SELECT S.SD_code AS SD_Code, S.SD_Qty
FROM Vob_SampleDoc_Department S
WHERE S.SDP_Code = @SDP_CODE
ORDER BY S.SD_code;
