-- The sample action types offered for the customers of a country, named in the language.
CREATE PROCEDURE vob_actiontype_cbo_SAMPLE @CT_Code, @LANG AS
SELECT TY.AT_Code, ATT.AT_Desc
FROM Vob_ActionType TY
JOIN Vob_ActionType_Country ATC ON ATC.AT_Code = TY.AT_Code
JOIN Vob_ActionType_Text ATT ON ATT.AT_Code = TY.AT_Code AND ATT.Language_Code = @LANG
WHERE ATC.CT_Code = @CT_Code AND TY.AT_Sample = 1
ORDER BY ATT.AT_Desc, TY.AT_Code;
