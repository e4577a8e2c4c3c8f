-- Deletes an outstanding action of a customer with its sample lines and memo, guarded by the token
-- the screen read and by its creator, who must be the connection's login (in any case). Its stock
-- movements stay. Result code 0 when deleted; -6 when the action is gone or was changed meanwhile,
-- -7 when the login did not create it, -3 when it is no longer outstanding (nothing is deleted).
CREATE PROCEDURE Vob_Action_del @AC_code, @CCU_VobKey, @iConcurrency AS
DELETE FROM Vob_ActionSampleDoc
WHERE AC_code = @AC_code
  AND EXISTS (SELECT 1 FROM Vob_Action A
              WHERE A.AC_code = @AC_code AND A.CCU_VobKey = @CCU_VobKey AND A.iConcurrency = @iConcurrency
                AND A.as_code = 2 AND UPPER(A.Z_creator) = UPPER(sUser_sName()));
DELETE FROM Vob_Memo
WHERE AC_code = @AC_code
  AND EXISTS (SELECT 1 FROM Vob_Action A
              WHERE A.AC_code = @AC_code AND A.CCU_VobKey = @CCU_VobKey AND A.iConcurrency = @iConcurrency
                AND A.as_code = 2 AND UPPER(A.Z_creator) = UPPER(sUser_sName()));
DELETE FROM Vob_Action
WHERE AC_code = @AC_code AND CCU_VobKey = @CCU_VobKey AND iConcurrency = @iConcurrency AND as_code = 2
  AND UPPER(Z_creator) = UPPER(sUser_sName());
SELECT CASE WHEN @@ROWCOUNT = 1 THEN 0
            WHEN NOT EXISTS (SELECT 1 FROM Vob_Action A WHERE A.AC_code = @AC_code AND A.CCU_VobKey = @CCU_VobKey)
                THEN -6
            WHEN EXISTS (SELECT 1 FROM Vob_Action A
                         WHERE A.AC_code = @AC_code AND UPPER(COALESCE(A.Z_creator, '')) <> UPPER(sUser_sName()))
                THEN -7
            WHEN EXISTS (SELECT 1 FROM Vob_Action A WHERE A.AC_code = @AC_code AND A.as_code <> 2) THEN -3
            ELSE -6 END AS rc;
