-- The stock rows of one sample, one per department that holds it, by department code.
CREATE PROCEDURE Vob_SampleDoc_Department_lst @SD_code AS
SELECT SDP_Code, SD_Qty, SD_Min, SD_Max, iConcurrency
FROM Vob_SampleDoc_Department
WHERE SD_code = @SD_code
ORDER BY SDP_Code;
