-- First step of dropping a sample: notes who drops it, while the token the screen read holds and
-- the sample has its texts; no row for a stale token.
CREATE PROCEDURE Vob_E_SampleDoc_del2 @SD_CODE, @iConcurrency, @login AS
UPDATE Vob_SampleDoc SET z_last_upd = getdate(), z_last_upd_user = @login
WHERE SD_code = @SD_CODE AND iConcurrency = @iConcurrency
  AND EXISTS (SELECT 1 FROM Vob_E_SampleDoc WHERE SD_code = @SD_CODE);
