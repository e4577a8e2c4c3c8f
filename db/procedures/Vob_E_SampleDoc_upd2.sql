-- Confirms, after a save, that the sample still has its text row in the language: one row when
-- it has, none when the text is gone.
CREATE PROCEDURE Vob_E_SampleDoc_upd2 @SD_CODE, @LANG_CODE AS
UPDATE Vob_E_SampleDoc SET SD_desc = SD_desc WHERE SD_code = @SD_CODE AND Language_Code = @LANG_CODE;
