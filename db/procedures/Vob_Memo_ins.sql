-- The memo of a new action under the key the caller took from the counter 'Vob_Memo': its
-- language, its short text (the comment's first 80 characters) and the comment. The creator is
-- the connection's login in capitals. The flags, the reminder date, the category, the kind and
-- the state the callers send after the texts are taken and not stored.
CREATE PROCEDURE Vob_Memo_ins @Language_Code, @MEM_Desc, @MEM_Text, @Private, @Reminder, @ReminderDate,
    @AC_code, @Category, @Kind, @State, @MEM_Code AS
INSERT INTO Vob_Memo (MEM_Code, AC_code, Language_Code, MEM_Desc, MEM_Text, Z_creation, Z_creator)
VALUES (@MEM_Code, @AC_code, @Language_Code, @MEM_Desc, @MEM_Text, getdate(), UPPER(sUser_sName()));
