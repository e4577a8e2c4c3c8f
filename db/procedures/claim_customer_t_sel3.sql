-- One customer's address, county, country (named in the language), telephone, SA flag and
-- representative.
CREATE PROCEDURE claim_customer_t_sel3 @CCU_VobKey, @LANG AS
SELECT C.CT_Code, C.CCU_Addr1 AS ccu_addr1, C.CCU_Addr2 AS ccu_addr2, C.CCU_Town AS ccu_town,
       C.CCU_Zip AS ccu_zip, C.CTY_Desc, COALESCE(CT.CT_Desc, C.CT_Code) AS CT_desc, C.CCU_Tel AS ccu_tel,
       C.CCU_saflag AS ccu_saflag, C.SR_Name
FROM Claim_Customer C
LEFT JOIN Gen_Country CT ON CT.CT_Code = C.CT_Code AND CT.Language_Code = @LANG
WHERE C.CCU_VobKey = @CCU_VobKey;
