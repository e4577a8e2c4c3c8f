-- Gives a sample a stock row in a department: quantity, minimum, maximum and the user.
CREATE PROCEDURE Vob_SampleDoc_Department_ins @SD_code, @SDP_Code, @SD_Qty, @SD_Min, @SD_Max, @U_Code AS
INSERT INTO Vob_SampleDoc_Department (SD_code, SDP_Code, SD_Qty, SD_Min, SD_Max, iConcurrency, U_Code, z_last_upd)
VALUES (@SD_code, @SDP_Code, COALESCE(@SD_Qty, 0), @SD_Min, @SD_Max, 1, @U_Code, getdate());
