-- One customer shipment as its editor loads it: the transaction with its carrier's code and its
-- surcharge; text columns without a value come as ''.
CREATE PROCEDURE Dc_Customer_dtl @trans_code AS
SELECT t.TRANS_Code, t.DC_Code, COALESCE(t.Supplier_Name, '') AS Supplier_Name, t.TRANS_Date, t.iConcurrency,
       t.MASTER_TRANS_code AS Master_TRANS_Code, t.TRANS_Order, COALESCE(c.CARRIER_Code, '') AS CARRIER_Code,
       t.DC_CARRIER_Code, COALESCE(t.EQ_code, '') AS EQ_code, COALESCE(t.CUSTN1, '') AS CUSTN1,
       COALESCE(t.Ship_To_CT_Code, '') AS Ship_To_CT_Code, COALESCE(t.Ship_To_Zip_Code, '') AS Ship_To_Zip_Code,
       COALESCE(t.Ship_To_Address, '') AS Ship_To_Address, COALESCE(t.Order_Number, '') AS Order_Number,
       COALESCE(t.Shipment_Number, '') AS Shipment_Number, COALESCE(t.Delivery_Number, '') AS Delivery_Number,
       t.Delivery_Date, t.Quantity, t.Quantity_loaded, t.Palletes, COALESCE(t.UOM_code, '') AS UOM_Code,
       COALESCE(t.Stand_Trailer, '') AS Stand_Trailer, COALESCE(t.COS_Contact, '') AS COS_Contact,
       COALESCE(t.Remark, '') AS remark, COALESCE(t.Haulier_Booking_Number, '') AS Haulier_Booking_Number,
       COALESCE(t.Load_Planned_Starting_Time, '') AS Load_Planned_Starting_Time,
       COALESCE(t.Load_Planned_Ending_Time, '') AS Load_Planned_Ending_Time,
       COALESCE(t.Load_Arrival_Time, '') AS Load_Arrival_Time, COALESCE(t.Trailer_Number, '') AS Trailer_Number,
       COALESCE(t.Load_Starting_Time, '') AS Load_Starting_Time,
       COALESCE(t.Load_Ending_Time, '') AS Load_Ending_Time, COALESCE(t.Load_By, '') AS Load_By,
       t.CUST_Freight_Cost, COALESCE(t.CUST_FC_Currency, '') AS CUST_FC_Currency,
       COALESCE(t.Receiving_DC, '') AS Receiving_DC, t.Total_Cost, t.Total_Cost_Manual,
       COALESCE((SELECT MIN(s.DCS_Code) FROM DC_Tran_Surcharge s WHERE s.TRANS_Code = t.TRANS_Code), '') AS DCS_Code
FROM DC_Transaction t
LEFT JOIN DC_Carrier c ON c.DC_CARRIER_Code = t.DC_CARRIER_Code
WHERE t.TRANS_Code = @trans_code;
