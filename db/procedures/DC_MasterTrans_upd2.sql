-- Gives a transaction that travels under another's master the master's carrier, equipment, unit,
-- currency, stand trailer, COS contact, trailer, haulier booking and load-by. A master itself (or a
-- transaction without one) is left alone.
CREATE PROCEDURE DC_MasterTrans_upd2 @trans_code AS
UPDATE DC_Transaction
SET DC_CARRIER_Code = (SELECT m.DC_CARRIER_Code FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    EQ_code = (SELECT m.EQ_code FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    UOM_code = (SELECT m.UOM_code FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    CUST_FC_Currency = (SELECT m.CUST_FC_Currency FROM DC_Transaction m
                        WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    Stand_Trailer = (SELECT m.Stand_Trailer FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    COS_Contact = (SELECT m.COS_Contact FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    Trailer_Number = (SELECT m.Trailer_Number FROM DC_Transaction m
                      WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    Haulier_Booking_Number = (SELECT m.Haulier_Booking_Number FROM DC_Transaction m
                              WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    Load_By = (SELECT m.Load_By FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code),
    iConcurrency = iConcurrency + 1, Z_last_upd = getdate()
WHERE TRANS_Code = @trans_code AND MASTER_TRANS_code <> @trans_code
  AND EXISTS (SELECT 1 FROM DC_Transaction m WHERE m.TRANS_Code = DC_Transaction.MASTER_TRANS_code);
