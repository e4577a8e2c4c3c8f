-- One DC transaction as it is stored: its group, destination, quantities, unit, direction and
-- totals; no row for a code that is none.
CREATE PROCEDURE DC_Transaction_sel @trans_code AS
SELECT t.TRANS_Code, t.TT_Code, t.DC_Code, t.DC_CARRIER_Code, t.TRANS_Date, t.MASTER_TRANS_code, t.TRANS_Order,
       t.CUSTN1, t.Ship_To_CT_Code, t.Ship_To_Zip_Code, t.Ship_To_Address, t.Quantity, t.Quantity_loaded,
       t.UOM_code, t.Receiving_DC, t.Total_Cost, t.Total_Cost_Manual, t.iConcurrency
FROM DC_Transaction t
WHERE t.TRANS_Code = @trans_code;
