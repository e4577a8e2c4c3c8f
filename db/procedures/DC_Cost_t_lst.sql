-- The cost lines of one DC transaction with the texts of one language, in the order of their types.
-- LinkedEmailIcon names the picture of a line that has linked files, empty for one without.
CREATE PROCEDURE DC_Cost_t_lst @trans_code, @language AS
SELECT c.DCC_type, COALESCE(tt.DCC_Desc, ct.DCC_Name) AS DCC_Desc, c.DCPLLI_Code, c.DC_Cost, c.CURR_code,
       COALESCE(cu.CURR_Desc, cr.CURR_Name) AS CURR_Desc, c.DC_Cost AS TheoreticalCost, c.Cost_Comment,
       CASE WHEN EXISTS (SELECT 1 FROM DC_Cost_LinkedEmail l
                         WHERE l.TRANS_Code = c.TRANS_Code AND l.DCC_type = c.DCC_type)
            THEN '103' ELSE '' END AS LinkedEmailIcon,
       c.iConcurrency
FROM DC_Cost c
JOIN DC_Cost_Type ct ON ct.DCC_type = c.DCC_type
LEFT JOIN DC_Cost_Type_Text tt ON tt.DCC_type = c.DCC_type AND tt.Language_Code = @language
JOIN Currencies cr ON cr.CURR_Code = c.CURR_code
LEFT JOIN Currencies_Text cu ON cu.CURR_Code = c.CURR_code AND cu.Language_Code = @language
WHERE c.TRANS_Code = @trans_code
ORDER BY ct.DCC_Order, c.DCC_type;
