-- Sets a stock row's quantity, minimum and maximum, guarded by the row's token: no row for a
-- stale token.
CREATE PROCEDURE Vob_SampleDoc_Department_upd @SD_code, @SDP_Code, @SD_Qty, @SD_Min, @SD_Max, @U_Code, @iConcurrency AS
UPDATE Vob_SampleDoc_Department
SET SD_Qty = COALESCE(@SD_Qty, 0), SD_Min = @SD_Min, SD_Max = @SD_Max, U_Code = @U_Code,
    iConcurrency = iConcurrency + 1, z_last_upd = getdate()
WHERE SD_code = @SD_code AND SDP_Code = @SDP_Code AND iConcurrency = @iConcurrency;
