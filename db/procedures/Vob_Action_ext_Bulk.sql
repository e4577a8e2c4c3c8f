-- The bulk-shipment actions of a user (raised by or for the user) for the customers of one country of a
-- tree region, in one status or, for a Null status, in any: the columns of the workspace's
-- action grid, oldest first.
CREATE PROCEDURE Vob_Action_ext_Bulk @language, @status, @country, @user, @region AS
SELECT A.AC_code, A.ACT_dueDate, A.ACT_raisedBy, N.CNT_LastName AS CNT_name, C.CCU_Desc, C.CCU_Addr1,
       C.CCU_Addr2, C.CCU_Town, C.CCU_Zip AS CCU_zip, C.CTY_Desc, COALESCE(CT.CT_Desc, C.CT_Code) AS CT_Desc,
       A.Z_creator, A.Z_creation, C.SR_Name, A.ACT_raisedFor, A.iConcurrency
FROM Vob_Action A
JOIN Claim_Customer C ON C.CCU_VobKey = A.CCU_VobKey
JOIN Vob_TreeRegion_Country RC ON RC.CT_Code = C.CT_Code
LEFT JOIN Gen_Country CT ON CT.CT_Code = C.CT_Code AND CT.Language_Code = @language
LEFT JOIN Vob_Contact N ON N.CNT_code = A.CNT_Code
WHERE C.CT_Code = @country AND RC.TR_Code = @region AND A.ACT_Bulk = 1
  AND (@status IS NULL OR A.as_code = @status)
  AND (A.ACT_raisedBy = @user OR A.ACT_raisedFor = @user)
ORDER BY A.Z_creation, A.AC_code;
