-- The printed shipment list of a centre's shipping day, of one carrier when one is given: every
-- transaction with the fields of its ticket, ordered by carrier, then by master group and the
-- order in it. Times show as HH:MM; the transactions keep no container number (Null).
CREATE PROCEDURE DC_ShipPrint4_SAMPLE @dc_code, @day date, @carrier_code = NULL AS
SELECT t.CUSTN1,
       t.Order_Number,
       t.Ship_To_Address,
       t.Shipment_Number,
       t.Trailer_Number,
       t.COS_Contact,
       t.Quantity,
       t.EQ_code AS EQ_Code,
       SUBSTR(t.Load_Planned_Starting_Time, 1, 2) || ':' || SUBSTR(t.Load_Planned_Starting_Time, 3, 2)
           AS Load_Planned_Starting_Time,
       t.Delivery_Date,
       NULL AS Container_Number,
       t.Stand_Trailer,
       t.Remark,
       t.Delivery_Number AS Delivery_number,
       COALESCE(c.CARRIER_Code, '') AS CARRIER_Code,
       COALESCE(c.CARRIER_Name, '') AS CARRIER_Name,
       t.MASTER_TRANS_code,
       t.TRANS_Order AS TRANS_order
FROM DC_Transaction t
LEFT JOIN DC_Carrier c ON c.DC_CARRIER_Code = t.DC_CARRIER_Code
WHERE t.DC_Code = @dc_code AND t.TRANS_Date = @day AND (@carrier_code IS NULL OR c.CARRIER_Code = @carrier_code)
ORDER BY COALESCE(c.CARRIER_Code, ''), t.MASTER_TRANS_code, t.TRANS_Order, t.TRANS_Code;
