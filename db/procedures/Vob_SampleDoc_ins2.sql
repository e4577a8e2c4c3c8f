-- Completes a sample document just created: price, currency, unit, category and product flag.
-- One row when the sample exists and still carries its first token.
CREATE PROCEDURE Vob_SampleDoc_ins2 @SD_CODE, @SD_Price, @CURR_Code, @UM_Code, @SDC_Code, @Ovix_Product AS
UPDATE Vob_SampleDoc
SET SD_Price = @SD_Price, SD_CURR_Code = @CURR_Code, SD_UM_Code = @UM_Code, SDC_Code = @SDC_Code,
    Ovix_Product = COALESCE(@Ovix_Product, '')
WHERE SD_code = @SD_CODE AND iConcurrency = 1;
