-- Raises a customer action under the key the caller took from the counter 'Vob_Action'. The
-- raiser is the user the action is raised for; the creator is the connection's login in capitals,
-- the creation the server's time. The arguments the callers send in the places of the fields
-- below that the action does not keep (a spare value in 6, the fixed 1 in 8, 'M2' in 11, the
-- empty texts in 13 and 14, Null elsewhere) are taken and not stored.
CREATE PROCEDURE Vob_Action_ins @CCU_VobKey, @CNT_Code, @SP_VobKey, @AT_Code, @as_code, @Spare6,
    @ACT_raisedFor, @Fixed8, @ACT_dueDate date, @Spare10, @Medium11, @Spare12, @Text13, @Text14,
    @Spare15, @Spare16, @Spare17, @Spare18, @Spare19, @AC_code AS
INSERT INTO Vob_Action (AC_code, CCU_VobKey, CNT_Code, SP_VobKey, AT_Code, as_code, ACT_Bulk, ACT_dueDate,
                        ACT_raisedBy, ACT_raisedFor, Z_creation, Z_creator, iConcurrency)
VALUES (@AC_code, @CCU_VobKey, @CNT_Code, @SP_VobKey, @AT_Code, @as_code, 0, @ACT_dueDate, @ACT_raisedFor,
        @ACT_raisedFor, getdate(), UPPER(sUser_sName()), 1);
