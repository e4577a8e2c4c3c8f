-- The second level of the action tree: the countries of one region holding direct actions of a
-- user, in one status or, for a Null status, in any. Country code, region, the country's name.
CREATE PROCEDURE VobTv_Action_qel_direct_L1 @language, @status, @region, @user AS
SELECT RC.CT_Code, RC.TR_Code, COALESCE(CT.CT_Desc, RC.CT_Code) AS CT_Desc
FROM Vob_TreeRegion_Country RC
LEFT JOIN Gen_Country CT ON CT.CT_Code = RC.CT_Code AND CT.Language_Code = @language
WHERE RC.TR_Code = @region
  AND EXISTS (SELECT 1
              FROM Vob_Action A
              JOIN Claim_Customer C ON C.CCU_VobKey = A.CCU_VobKey
              WHERE C.CT_Code = RC.CT_Code AND A.ACT_Bulk = 0
                AND (@status IS NULL OR A.as_code = @status)
                AND (A.ACT_raisedBy = @user OR A.ACT_raisedFor = @user))
ORDER BY COALESCE(CT.CT_Desc, RC.CT_Code);
