-- The customers whose name or key matches the pattern ('%' wildcards, any case), with their
-- address, telephone and fax, and their type and profile named in the language.
CREATE PROCEDURE Claim_Customer_t_lst6_SAMPLE @pattern, @LANG AS
SELECT C.CCU_VobKey, C.CCU_Desc AS CCU_desc, C.CCU_Addr1, C.CCU_Addr2, C.CCU_Town, C.CCU_Zip,
       C.CCU_Tel, C.CCU_Fax, CCT.CCT_Desc, CP.CP_Desc
FROM Claim_Customer C
LEFT JOIN Claim_Customer_Type CCT ON CCT.CCT_Code = C.CCT_Code AND CCT.Language_Code = @LANG
LEFT JOIN Claim_Customer_Profile CP ON CP.CP_Code = C.CP_Code AND CP.Language_Code = @LANG
WHERE C.CCU_Desc LIKE @pattern OR C.CCU_VobKey LIKE @pattern
ORDER BY C.CCU_Desc, C.CCU_VobKey;
