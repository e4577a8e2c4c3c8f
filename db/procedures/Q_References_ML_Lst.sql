-- The entries of one reference list named in the language, in their fixed order.
CREATE PROCEDURE Q_References_ML_Lst @RF_List, @LANG_CODE AS
SELECT RF_code, RF_desc
FROM Q_References
WHERE RF_List = @RF_List AND Language_Code = @LANG_CODE
ORDER BY RF_Order, RF_code;
