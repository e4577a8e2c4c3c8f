-- The stock movements already booked for an action: per sample and department the sum of what
-- was moved (negative for what left the stock).
CREATE PROCEDURE Vob_SampleDoc_Transaction_lst @AC_code AS
SELECT T.SD_code, T.SDP_Code, CAST(SUM(T.Tran_Qty) AS INTEGER) AS Tran_Qty
FROM Vob_SampleDoc_Transaction T
WHERE T.AC_code = @AC_code
GROUP BY T.SD_code, T.SDP_Code
ORDER BY T.SD_code, T.SDP_Code;
