-- Takes a sample's stock row out of a department, guarded by the row's token: no row for a
-- stale token.
CREATE PROCEDURE Vob_SampleDoc_Department_del @SD_code, @SDP_Code, @iConcurrency AS
DELETE FROM Vob_SampleDoc_Department
WHERE SD_code = @SD_code AND SDP_Code = @SDP_Code AND iConcurrency = @iConcurrency;
