-- The master transactions a transaction of a centre's day may join: the masters of that day of the
-- transaction type, of the carrier when one is given, and the kept master whatever its day. InUse
-- counts the other transactions of each master's group.
CREATE PROCEDURE DC_MasterTrans_cbo_SAMPLE @dc_code, @carrier_code, @tt_code, @day date, @kept AS
SELECT t.TRANS_Code,
       t.TRANS_Code || ' - ' || COALESCE(t.CUSTN1, '') AS Master_Desc,
       (SELECT COUNT(*) FROM DC_Transaction o
        WHERE o.MASTER_TRANS_code = t.TRANS_Code AND o.TRANS_Code <> t.TRANS_Code) AS InUse
FROM DC_Transaction t
LEFT JOIN DC_Carrier c ON c.DC_CARRIER_Code = t.DC_CARRIER_Code
WHERE t.MASTER_TRANS_code = t.TRANS_Code
  AND ((t.DC_Code = @dc_code AND t.TRANS_Date = @day AND t.TT_Code = @tt_code
        AND (@carrier_code IS NULL OR c.CARRIER_Code = @carrier_code))
       OR t.TRANS_Code = @kept)
ORDER BY t.TRANS_Code;
