-- Drops a sample document: the drop flag 'X' and the day, the token grows by one; the sample
-- stays for the actions that name it. No row for a stale token.
CREATE PROCEDURE Vob_SampleDoc_del2 @SD_CODE, @iConcurrency, @login AS
UPDATE Vob_SampleDoc
SET drop_flag = 'X', drop_date = COALESCE(drop_date, getdate()), iConcurrency = iConcurrency + 1,
    z_last_upd = getdate(), z_last_upd_user = @login
WHERE SD_code = @SD_CODE AND iConcurrency = @iConcurrency;
