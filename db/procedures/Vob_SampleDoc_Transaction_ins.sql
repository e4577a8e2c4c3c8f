-- Books a stock movement: the action that sent it (Null for a stock manager's adjustment in the
-- catalogue), the sample, the department, the quantity moved (0 when none is given), the stock
-- after it and the user.
CREATE PROCEDURE Vob_SampleDoc_Transaction_ins @AC_code, @SD_code, @SDP_Code, @Tran_Qty, @Tran_Total, @U_Code AS
INSERT INTO Vob_SampleDoc_Transaction (AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, U_Code, Tran_Date)
VALUES (@AC_code, @SD_code, @SDP_Code, COALESCE(@Tran_Qty, 0), COALESCE(@Tran_Total, 0), @U_Code, getdate());
