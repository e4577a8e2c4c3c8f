-- The fields a transaction takes from the master transaction it joins.
CREATE PROCEDURE DC_MasterTrans_sel @trans_code AS
SELECT t.TRANS_Order, COALESCE(t.COS_Contact, '') AS COS_Contact, COALESCE(t.Trailer_Number, '') AS Trailer_Number,
       COALESCE(t.Haulier_Booking_Number, '') AS Haulier_Booking_Number, COALESCE(t.Load_By, '') AS Load_By,
       COALESCE(c.CARRIER_Code, '') AS CARRIER_Code, COALESCE(t.EQ_code, '') AS EQ_code,
       COALESCE(t.UOM_code, '') AS UOM_code, COALESCE(t.CUST_FC_Currency, '') AS CUST_FC_Currency,
       t.Stand_Trailer
FROM DC_Transaction t
LEFT JOIN DC_Carrier c ON c.DC_CARRIER_Code = t.DC_CARRIER_Code
WHERE t.TRANS_Code = @trans_code;
