-- The node export of the bulk-shipment actions: one row per sample line (one row without sample for an
-- action without lines) of the actions of a user (raised by or for the user) for the customers of
-- the countries of one tree region, in one status or, for a Null status, in any. A user of a stock
-- department (above 0) gets only the lines of the samples that department keeps; 0 gets every
-- line. The 24 fields in the order of the workspace's texts 25 to 48, names in the language.
CREATE PROCEDURE Vob_Action_qel_Bulk @language, @status, @user, @region, @department int AS
SELECT A.AC_code, A.ACT_dueDate, ATT.AT_Desc, A.ACT_raisedBy, N.CNT_LastName AS CNT_name, C.CCU_Desc,
       C.CCU_Addr1, C.CCU_Addr2, C.CCU_Town, C.CCU_Zip AS CCU_zip, C.CTY_Desc, CT.CT_Desc,
       C.CCU_Tel AS CCU_tel, C.CCU_Fax AS CCU_fax, S.as_desc, M.MEM_Text AS ACT_comment,
       COALESCE(T.SD_desc, TE.SD_desc) AS SD_Desc, L.ASD_qty, L.ASD_qty_sent, A.Z_creator, A.Z_creation,
       C.SR_Name, A.ACT_raisedFor, A.z_last_upd
FROM Vob_Action A
JOIN Claim_Customer C ON C.CCU_VobKey = A.CCU_VobKey
JOIN Vob_TreeRegion_Country RC ON RC.CT_Code = C.CT_Code
LEFT JOIN Gen_Country CT ON CT.CT_Code = C.CT_Code AND CT.Language_Code = @language
LEFT JOIN Vob_Contact N ON N.CNT_code = A.CNT_Code
LEFT JOIN Vob_ActionType_Text ATT ON ATT.AT_Code = A.AT_Code AND ATT.Language_Code = @language
LEFT JOIN vob_actionstatus S ON S.as_code = A.as_code AND S.language_code = @language
LEFT JOIN Vob_Memo M ON M.AC_code = A.AC_code
LEFT JOIN Vob_ActionSampleDoc L ON L.AC_code = A.AC_code
     AND (@department = 0 OR EXISTS (SELECT 1 FROM Vob_SampleDoc_Department D
                                     WHERE D.SD_code = L.SD_code AND D.SDP_Code = @department))
LEFT JOIN Vob_E_SampleDoc T ON T.SD_code = L.SD_code AND T.Language_Code = @language
LEFT JOIN Vob_E_SampleDoc TE ON TE.SD_code = L.SD_code AND TE.Language_Code = 'E'
WHERE RC.TR_Code = @region AND A.ACT_Bulk = 1
  AND (@status IS NULL OR A.as_code = @status)
  AND (A.ACT_raisedBy = @user OR A.ACT_raisedFor = @user)
ORDER BY A.Z_creation, A.AC_code, COALESCE(L.SD_code, 0);
