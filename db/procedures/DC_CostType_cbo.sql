-- The cost types with their names in one language, for a list to choose from.
CREATE PROCEDURE DC_CostType_cbo @language AS
SELECT ct.DCC_type, COALESCE(tt.DCC_Desc, ct.DCC_Name) AS DCC_Desc
FROM DC_Cost_Type ct
LEFT JOIN DC_Cost_Type_Text tt ON tt.DCC_type = ct.DCC_type AND tt.Language_Code = @language
ORDER BY ct.DCC_Order, ct.DCC_type;
