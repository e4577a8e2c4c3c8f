-- Every logistic market named in the language, those no longer offered included, for the
-- catalogue's market filter of administrators and stock managers.
CREATE PROCEDURE Vob_E_LogisticMarkets_lst @LANG_CODE AS
SELECT LMK_code, LMK_desc
FROM Logistic_Markets
WHERE Language_code = @LANG_CODE
ORDER BY LMK_desc, LMK_code;
