-- The projects of one customer, with their stage named in the language.
CREATE PROCEDURE sales_project_t_lst5 @CCU_VobKey, @LANG AS
SELECT P.SP_VobKey, P.SP_Desc, P.SP_Zip, P.SP_Town, P.SP_size, SS.SS_Desc, P.SP_dateFollowUp
FROM Sales_Project P
LEFT JOIN Sales_Status SS ON SS.SS_Code = P.SS_Code AND SS.Language_Code = @LANG
WHERE P.CCU_VobKey = @CCU_VobKey
ORDER BY P.SP_Desc, P.SP_VobKey;
