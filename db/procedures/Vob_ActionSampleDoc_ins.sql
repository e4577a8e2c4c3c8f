-- A sample line of an action: the sample, the customer, the promotion event, the quantity
-- requested, hand or full, a comment and the quantity sent (0 when none is given).
CREATE PROCEDURE Vob_ActionSampleDoc_ins @AC_code, @CCU_VobKey, @SD_code, @PE_Code, @ASD_qty,
    @handorfullflag, @ASD_comment, @ASD_qty_sent AS
INSERT INTO Vob_ActionSampleDoc (AC_code, SD_code, CCU_VobKey, PE_Code, ASD_qty, handorfullflag, ASD_comment,
                                 ASD_qty_sent)
VALUES (@AC_code, @SD_code, @CCU_VobKey, @PE_Code, @ASD_qty, @handorfullflag, @ASD_comment,
        COALESCE(@ASD_qty_sent, 0));
