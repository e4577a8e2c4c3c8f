-- The DC transactions of a centre's shipping day as the shipment list shows them, of one
-- transaction type when one is given: each master group's master row (IsMaster 1, SubCount the
-- other transactions of its group) followed by the group's other rows in their order. TRUCK_ID is
-- the group and the place in it (master/order); times show as HH:MM; Cost_Comment is the comment
-- of the manual cost line; IsSampleCarrier is 1 for a carrier that takes sample shipments and 2
-- for one that refuses them. The rows carry no language of their own (PrefLanguage Null).
CREATE PROCEDURE DC_Samples_t_lst @dc_code, @day date, @lang, @tt_code = NULL AS
SELECT t.TRANS_Code,
       t.MASTER_TRANS_code || '/' || t.TRANS_Order AS TRUCK_ID,
       '' AS MasterDetail,
       CASE WHEN t.TRANS_Code = t.MASTER_TRANS_code THEN 1 ELSE 0 END AS IsMaster,
       CASE WHEN t.TRANS_Code = t.MASTER_TRANS_code
            THEN (SELECT COUNT(*) FROM DC_Transaction o
                  WHERE o.MASTER_TRANS_code = t.TRANS_Code AND o.TRANS_Code <> t.TRANS_Code)
            ELSE 1 END AS SubCount,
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
WHERE t.DC_Code = @dc_code AND t.TRANS_Date = @day AND (@tt_code IS NULL OR t.TT_Code = @tt_code)
ORDER BY t.MASTER_TRANS_code, IsMaster DESC, t.TRANS_Order, t.TRANS_Code;
