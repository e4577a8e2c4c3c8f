-- Saves a sample document and its text in one language, guarded by the token the screen read:
-- the text row is written only while the token holds, and the last write touches no row for a
-- stale token. A dropped sample keeps the day it was dropped; taking the flag away clears it.
CREATE PROCEDURE Vob_SampleDoc_upd2 @SD_CODE, @LANG_CODE, @ESD_CODE, @SD_desc, @SD_Price, @CURR_Code, @UM_Code, @SDC_Code, @Ovix_Product, @iConcurrency, @internet_flag, @drop_flag, @drop_date date, @spare1, @spare2, @spare3, @spare4, @login AS
UPDATE Vob_E_SampleDoc SET SD_desc = @SD_desc
WHERE ESD_code = @ESD_CODE AND SD_code = @SD_CODE AND Language_Code = @LANG_CODE
  AND EXISTS (SELECT 1 FROM Vob_SampleDoc WHERE SD_code = @SD_CODE AND iConcurrency = @iConcurrency);
UPDATE Vob_SampleDoc
SET SD_Price = @SD_Price, SD_CURR_Code = @CURR_Code, SD_UM_Code = @UM_Code, SDC_Code = @SDC_Code,
    Ovix_Product = COALESCE(@Ovix_Product, ''), internet_flag = COALESCE(@internet_flag, ''),
    drop_flag = COALESCE(@drop_flag, ''),
    drop_date = CASE WHEN @drop_flag = 'X' THEN COALESCE(drop_date, @drop_date, getdate()) ELSE NULL END,
    spare1_varchar = @spare1, spare2_varchar = @spare2, spare3_real = @spare3, spare4_real = @spare4,
    iConcurrency = iConcurrency + 1, z_last_upd = getdate(), z_last_upd_user = @login
WHERE SD_code = @SD_CODE AND iConcurrency = @iConcurrency;
