-- The projects of one customer in which one contact person takes part, with their stage named
-- in the language.
CREATE PROCEDURE sales_project_t_lst4 @CCU_VobKey, @CNT_code, @LANG AS
SELECT P.SP_VobKey, P.SP_Desc, P.SP_Zip, P.SP_Town, P.SP_size, SS.SS_Desc, P.SP_dateFollowUp
FROM Sales_Project P
JOIN Sales_Project_Contact PC ON PC.SP_VobKey = P.SP_VobKey AND PC.CNT_code = @CNT_code
LEFT JOIN Sales_Status SS ON SS.SS_Code = P.SS_Code AND SS.Language_Code = @LANG
WHERE P.CCU_VobKey = @CCU_VobKey
ORDER BY P.SP_Desc, P.SP_VobKey;
