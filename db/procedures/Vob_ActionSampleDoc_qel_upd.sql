-- The comment and the quantity sent of one sample line of an action.
CREATE PROCEDURE Vob_ActionSampleDoc_qel_upd @AC_code, @SD_code, @ASD_comment, @ASD_qty_sent AS
UPDATE Vob_ActionSampleDoc SET ASD_comment = @ASD_comment, ASD_qty_sent = @ASD_qty_sent
WHERE AC_code = @AC_code AND SD_code = @SD_code;
