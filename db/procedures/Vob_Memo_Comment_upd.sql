-- The comment of an action's memo, by the login that changes it; an action without a memo gets
-- one (keyed by the action, apart from the counter's numbers). The flag, the reminder date and the
-- kind the callers send after the comment are taken and not stored. Result code 0 when the
-- action's memo holds the comment, -6 when the action is gone.
CREATE PROCEDURE Vob_Memo_Comment_upd @AC_code, @MEM_Text, @Private, @ReminderDate, @Kind, @U_Login AS
UPDATE Vob_Memo SET MEM_Text = @MEM_Text, z_last_upd = getdate()
WHERE AC_code = @AC_code;
INSERT INTO Vob_Memo (MEM_Code, AC_code, Language_Code, MEM_Desc, MEM_Text, Z_creation, Z_creator)
SELECT 'A' || A.AC_code, A.AC_code, 'E', NULL, @MEM_Text, getdate(), @U_Login
FROM Vob_Action A
WHERE A.AC_code = @AC_code AND NOT EXISTS (SELECT 1 FROM Vob_Memo M WHERE M.AC_code = @AC_code);
SELECT CASE WHEN EXISTS (SELECT 1 FROM Vob_Memo M WHERE M.AC_code = @AC_code) THEN 0 ELSE -6 END AS rc;
