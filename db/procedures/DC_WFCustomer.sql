-- The calendar check of a centre's shipping day, always one row: OverPallDCFrom 'Y' when the day's
-- pallets without the transaction @trans_code, plus @pallets, exceed the day's pallet limit;
-- OverDCFrom 'Y' when one more shipment exceeds the day's shipment limit; 'N' otherwise, and on a
-- day without limits.
CREATE PROCEDURE DC_WFCustomer @dc_code, @day date, @trans_code = NULL, @pallets = NULL AS
SELECT CASE WHEN EXISTS (
           SELECT 1 FROM DC_Calendar k
           WHERE k.DC_Code = @dc_code AND k.Cal_Date = @day AND k.Max_Pallets IS NOT NULL
             AND COALESCE((SELECT SUM(t.Palletes) FROM DC_Transaction t
                           WHERE t.DC_Code = @dc_code AND t.TRANS_Date = @day
                             AND t.TRANS_Code <> COALESCE(@trans_code, 0)), 0)
                 + COALESCE(@pallets, 0.0) > k.Max_Pallets)
            THEN 'Y' ELSE 'N' END AS OverPallDCFrom,
       CASE WHEN EXISTS (
           SELECT 1 FROM DC_Calendar k
           WHERE k.DC_Code = @dc_code AND k.Cal_Date = @day AND k.Max_Shipments IS NOT NULL
             AND (SELECT COUNT(*) FROM DC_Transaction t
                  WHERE t.DC_Code = @dc_code AND t.TRANS_Date = @day
                    AND t.TRANS_Code <> COALESCE(@trans_code, 0)) + 1 > k.Max_Shipments)
            THEN 'Y' ELSE 'N' END AS OverDCFrom;
