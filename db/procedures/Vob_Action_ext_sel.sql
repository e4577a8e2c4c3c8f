-- One action as the action editor shows it: its dates, raiser and creator, the customer's address,
-- country and SA flag, the contact, the type with its group, the comment of its memo and its
-- concurrency token; names in the language.
CREATE PROCEDURE Vob_Action_ext_sel @AC_Code, @LANG AS
SELECT A.AC_code, A.ACT_dueDate, A.ACT_raisedBy, C.CT_Code, C.CCU_Addr1, C.CCU_Addr2, C.CCU_Town,
       C.CCU_Zip AS CCU_zip, COALESCE(CT.CT_Desc, C.CT_Code) AS CT_Desc, C.CCU_Tel AS CCU_tel,
       C.CCU_Fax AS CCU_fax, A.Z_creation, A.Z_creator, C.SR_Name, M.MEM_Text AS ACT_comment,
       A.iConcurrency, A.AT_Code, ATT.AT_Desc, A.CCU_VobKey, C.CCU_Desc, A.SP_VobKey, A.CNT_Code,
       N.CNT_LastName AS CNT_name, C.CCU_saflag, ATG.ATG_Desc
FROM Vob_Action A
JOIN Claim_Customer C ON C.CCU_VobKey = A.CCU_VobKey
LEFT JOIN Gen_Country CT ON CT.CT_Code = C.CT_Code AND CT.Language_Code = @LANG
LEFT JOIN Vob_Contact N ON N.CNT_code = A.CNT_Code
LEFT JOIN Vob_ActionType TY ON TY.AT_Code = A.AT_Code
LEFT JOIN Vob_ActionType_Text ATT ON ATT.AT_Code = A.AT_Code AND ATT.Language_Code = @LANG
LEFT JOIN Vob_ActionTypeGroup ATG ON ATG.ATG_Code = TY.ATG_Code
LEFT JOIN Vob_Memo M ON M.AC_code = A.AC_code
WHERE A.AC_code = @AC_Code;
