-- The top level of the action tree: the regions holding bulk-shipment actions of a user (raised by or for
-- the user), in one status or, for a Null status, in any. ID, the region again (handed to the next
-- level), the region's name.
CREATE PROCEDURE VobTv_Action_qel_Bulk_L0 @language, @status, @user AS
SELECT R.TR_Code, R.TR_Code AS TR_Region, R.TR_Desc
FROM Vob_TreeRegion R
WHERE R.Language_Code = @language
  AND EXISTS (SELECT 1
              FROM Vob_Action A
              JOIN Claim_Customer C ON C.CCU_VobKey = A.CCU_VobKey
              JOIN Vob_TreeRegion_Country RC ON RC.CT_Code = C.CT_Code
              WHERE RC.TR_Code = R.TR_Code AND A.ACT_Bulk = 1
                AND (@status IS NULL OR A.as_code = @status)
                AND (A.ACT_raisedBy = @user OR A.ACT_raisedFor = @user))
ORDER BY R.TR_Order, R.TR_Code;
