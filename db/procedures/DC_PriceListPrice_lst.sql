-- The transport lines of a master group priced on one price list: each transaction of the group
-- once, in the order of its code, with its unit, quantities and direction (IsReturn 'X' for a
-- return); the item of its destination (the line of its country whose post-code prefix, the
-- longest, starts its post code) whose band holds the larger of its quantities, for its own
-- direction (@isreturn Null) or the one asked; that destination's full-truck price, limits and
-- trailer minimum; its stored manual and surcharge costs; and its surcharge's quantity, price and
-- formula on that destination. Without an item the price is 0 in the price list's currency; a
-- formula left Null is 'Price', the price itself. The destination is looked up per transaction, so
-- a large group costs no more than its rows.
CREATE PROCEDURE DC_PriceListPrice_lst @dcpl_code, @master_trans_code, @isreturn = NULL AS
WITH grp AS (
    SELECT t.TRANS_Code, COALESCE(t.UOM_code, '') AS UOM_code, COALESCE(t.Quantity, 0) AS Quantity,
           COALESCE(t.Quantity_loaded, 0) AS Quantity_loaded, t.Ship_To_CT_Code, t.Ship_To_Zip_Code,
           CASE WHEN t.Receiving_DC IS NULL THEN '' ELSE 'X' END AS IsReturn
    FROM DC_Transaction t
    WHERE t.MASTER_TRANS_code = @master_trans_code
), destination AS (
    SELECT g.TRANS_Code, g.UOM_code, g.Quantity, g.Quantity_loaded, g.IsReturn,
           (SELECT MIN(l.DCPLL_Code) FROM DC_PriceListLine l
            WHERE l.DCPL_Code = @dcpl_code AND l.CT_Code = g.Ship_To_CT_Code
              AND g.Ship_To_Zip_Code LIKE l.DCPLL_Zip_Code || '%'
              AND LEN(l.DCPLL_Zip_Code) =
                  (SELECT MAX(LEN(m.DCPLL_Zip_Code)) FROM DC_PriceListLine m
                   WHERE m.DCPL_Code = @dcpl_code AND m.CT_Code = g.Ship_To_CT_Code
                     AND g.Ship_To_Zip_Code LIKE m.DCPLL_Zip_Code || '%')) AS DCPLL_Code
    FROM grp g
), priced AS (
    SELECT g.TRANS_Code, g.UOM_code, g.Quantity, g.Quantity_loaded, g.IsReturn, g.DCPLL_Code,
           (SELECT MIN(i.DCPLLI_Code) FROM DC_PriceListLineItem i
            WHERE i.DCPLL_Code = g.DCPLL_Code AND i.IsTrailer = ''
              AND ((@isreturn IS NULL AND i.IsReturn = g.IsReturn) OR i.IsReturn = @isreturn)
              AND (CASE WHEN g.Quantity_loaded > g.Quantity THEN g.Quantity_loaded ELSE g.Quantity END)
                  BETWEEN i.DCPLLI_Qty_From AND i.DCPLLI_Qty_To) AS DCPLLI_Code,
           (SELECT MIN(s.DCS_Code) FROM DC_Tran_Surcharge s WHERE s.TRANS_Code = g.TRANS_Code) AS DCS_Code
    FROM destination g
)
SELECT p.TRANS_Code AS TRANS_code, p.UOM_code, p.Quantity, p.Quantity_loaded,
       COALESCE(ts.DCS_quantity, 0) AS DCS_quantity, COALESCE(i.DCPLLI_Code, 0) AS DCPLLI_Code,
       COALESCE(i.DCPLLI_Price, 0) AS DCPLLI_Price,
       COALESCE(i.DCPLLI_CURR_Code, pl.CURR_code, 'EUR') AS DCPLLI_CURR_Code,
       COALESCE(ps.DCS_Price, 0) AS DCS_Price, COALESCE(cm.DC_Cost, 0) AS Manual_Cost,
       COALESCE(cs.DC_Cost, 0) AS Surcharge_Cost,
       COALESCE(l.DCPLL_Full_Truck_Price, 0) AS DCPLL_Full_Truck_Price,
       COALESCE(l.DCPLL_Full_Truck_min, 0) AS DCPLL_Full_Truck_min,
       COALESCE(l.DCPLL_Full_Truck_max, 0) AS DCPLL_Full_Truck_max,
       COALESCE(l.DCPLL_Trailer_min, 0) AS DCPLL_Trailer_min,
       COALESCE(i.PriceFormula, 'Price') AS PriceFormula,
       COALESCE(l.FullTruckPriceFormula, 'Price') AS FullTruckPriceFormula,
       COALESCE(ps.DCS_Formula, 'Price') AS SurchargeFormula, p.IsReturn
FROM priced p
LEFT JOIN DC_PriceList pl ON pl.DCPL_Code = @dcpl_code
LEFT JOIN DC_PriceListLine l ON l.DCPLL_Code = p.DCPLL_Code
LEFT JOIN DC_PriceListLineItem i ON i.DCPLLI_Code = p.DCPLLI_Code
LEFT JOIN DC_Tran_Surcharge ts ON ts.TRANS_Code = p.TRANS_Code AND ts.DCS_Code = p.DCS_Code
LEFT JOIN DC_PriceListSurcharge ps ON ps.DCPLL_Code = p.DCPLL_Code AND ps.DCS_Code = p.DCS_Code
LEFT JOIN DC_Cost cm ON cm.TRANS_Code = p.TRANS_Code AND cm.DCC_type = 'M'
LEFT JOIN DC_Cost cs ON cs.TRANS_Code = p.TRANS_Code AND cs.DCC_type = 'S'
ORDER BY p.TRANS_Code;
