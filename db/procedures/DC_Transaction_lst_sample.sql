-- The quantities of a centre's shipping day by unit, of one transaction type when one is given.
CREATE PROCEDURE DC_Transaction_lst_sample @dc_code, @tt_code, @day date AS
SELECT COALESCE(t.UOM_code, '') AS uom_code, SUM(t.Quantity) AS quantity
FROM DC_Transaction t
WHERE t.DC_Code = @dc_code AND t.TRANS_Date = @day AND (@tt_code IS NULL OR t.TT_Code = @tt_code)
GROUP BY COALESCE(t.UOM_code, '')
ORDER BY COALESCE(t.UOM_code, '');
