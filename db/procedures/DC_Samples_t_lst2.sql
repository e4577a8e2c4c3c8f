-- The detail rows of one master transaction, in the fields and form of DC_Samples_t_lst: the
-- other transactions of its group in their order.
CREATE PROCEDURE DC_Samples_t_lst2 @trans_code, @lang AS
SELECT t.TRANS_Code,
       t.MASTER_TRANS_code || '/' || t.TRANS_Order AS TRUCK_ID,
       '' AS MasterDetail,
       0 AS IsMaster,
       1 AS SubCount,
       t.iConcurrency,
       SUBSTR(t.Load_Planned_Starting_Time, 1, 2) || ':' || SUBSTR(t.Load_Planned_Starting_Time, 3, 2)
           AS Load_Planned_Starting_Time,
       t.CUSTN1,
       t.Delivery_Date,
       t.Ship_To_CT_Code,
       t.Ship_To_Address,
       t.Ship_To_Zip_Code,
       t.Quantity,
       t.Shipment_Number,
       c.CARRIER_Code,
       c.CARRIER_Name,
       t.Remark,
       (SELECT m.Cost_Comment FROM DC_Cost m WHERE m.TRANS_Code = t.TRANS_Code AND m.DCC_type = 'M') AS Cost_Comment,
       NULL AS PrefLanguage,
       t.TT_Code,
       y.TT_Desc,
       t.MASTER_TRANS_code AS Master_TRANS_Code,
       CASE WHEN c.Takes_Samples = 0 THEN 2 ELSE 1 END AS IsSampleCarrier
FROM DC_Transaction t
JOIN DC_Transaction_Type y ON y.TT_Code = t.TT_Code
LEFT JOIN DC_Carrier c ON c.DC_CARRIER_Code = t.DC_CARRIER_Code
WHERE t.MASTER_TRANS_code = @trans_code AND t.TRANS_Code <> @trans_code
ORDER BY t.TRANS_Order, t.TRANS_Code;
