-- Adds a change to a sample's stock in a department, by a user: the stock row's token grows by
-- one. A department that holds no stock row of the sample refuses the change, so that no
-- movement is booked against a stock that does not exist.
CREATE PROCEDURE Vob_SampleDoc_Department_upd2 @SD_code, @SDP_Code, @Change, @U_Code AS
UPDATE Vob_SampleDoc_Department
SET SD_Qty = SD_Qty + @Change, iConcurrency = iConcurrency + 1, U_Code = @U_Code, z_last_upd = getdate()
WHERE SD_code = @SD_code AND SDP_Code = @SDP_Code;
SELECT raise_error(50001, 'The department holds no stock of the sample') WHERE @@ROWCOUNT <> 1;
