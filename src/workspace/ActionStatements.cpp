/*
 * Builds the SQL texts for actions, their memos, sample lines and stock movements; nothing is
 * executed here, the caller receives the statement. Values become SQL literals through quoted,
 * number or the Globals helpers, and are then either joined in order or put into a named template.
 * Joined statements pass their values by position, so the order of the pieces is part of the
 * contract with each procedure.
 */
#include "workspace/ActionStatements.h"

#include "platform/error/KelError.h"
#include "shared/Globals.h"
#include "workspace/SampleLines.h"

#include <QStringList>

namespace {

// The SQL word itself, without quotes; '' would be an empty text instead.
const QString Null = QStringLiteral("NULL");

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// Doubles each single quote, so that O'Neil becomes 'O''Neil' and the quote does not end the
// literal. An empty text gives ''.
QString ActionStatements::quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString ActionStatements::actionInsert(const NewAction& action)
{
    // The due date is typed day first, whatever the locale's order.
    const QString dueDate = Globals::trimBlanks(action.dueDate).isEmpty()
                                ? Globals::SqlDate(Value())
                                : Globals::SqlDate(Value(Globals::StringToDate(action.dueDate)));
    // Twenty values, matched to the procedure's parameters by position alone: adding, dropping or
    // swapping one shifts the meaning of those after it. The action key comes last, and the fixed
    // values stand between the ones taken from the action.
    const QStringList values{Globals::SQLString(action.customer, 16),
                             Globals::SQLString(action.contact, 16, true),
                             Null,
                             Globals::SQLNumber(action.typeKey),
                             QStringLiteral("2"),
                             Null,
                             Globals::SQLString(action.raisedFor, 30),
                             QStringLiteral("1"),
                             dueDate,
                             Null,
                             QStringLiteral("'M2'"),
                             Null,
                             QStringLiteral("''"),
                             QStringLiteral("''"),
                             Null,
                             Null,
                             Null,
                             Null,
                             Null,
                             quoted(action.actionKey)};
    return QStringLiteral("Exec Vob_Action_ins   ") + values.join(QStringLiteral(", "));
}

// The same comment fills two parameters, once with 80 and once with 8000 as the length given to
// SQLString.
QString ActionStatements::memoInsert(const QString& comment, const QString& actionKey, const QString& memoKey)
{
    return Globals::fillTemplate(
        QStringLiteral(
            "EXEC Vob_Memo_ins 'E', $Comment_desc$, $Comment$, 'N', 'N', Null, '$AC_CODE$', '', 2, "
            "0, '$MEM_Code$'"),
        {{QStringLiteral("$Comment_desc$"), Globals::SQLString(comment, 80)},
         {QStringLiteral("$Comment$"), Globals::SQLString(comment, 8000)},
         {QStringLiteral("$AC_CODE$"), actionKey},
         {QStringLiteral("$MEM_Code$"), memoKey}});
}

QString ActionStatements::lineInsert(const QString& actionKey, const QString& customer, const Line& line)
{
    return Globals::fillTemplate(
        QStringLiteral(
            "EXEC Vob_ActionSampleDoc_ins $AC_CODE$, $CCU_VOBKEY$, $SD_CODE$, $PE_CODE$, $ASD_QTY$, "
            "$HandOrFullFlag$, $ASD_comment$, $ASD_qtySent$"),
        {{QStringLiteral("$AC_CODE$"), Globals::SQLString(actionKey, 16)},
         {QStringLiteral("$CCU_VOBKEY$"), Globals::SQLString(customer, 16)},
         {QStringLiteral("$SD_CODE$"), Globals::SQLNumber(line.code)},
         {QStringLiteral("$PE_CODE$"), Null},
         {QStringLiteral("$ASD_QTY$"), Globals::SQLNumber(line.qty)},
         {QStringLiteral("$HandOrFullFlag$"), Globals::SQLString(line.flag, 1)},
         {QStringLiteral("$ASD_comment$"), Globals::SQLString(line.comment, 255)},
         {QStringLiteral("$ASD_qtySent$"), Globals::SQLNumber(line.qtySent)}});
}

QString ActionStatements::lineUpdate(const QString& actionKey, const Line& line)
{
    // The quantity goes through the same check as a typed one: a value that slipped past the
    // editor is refused here rather than written as it stands.
    const QString typed = Globals::trimBlanks(line.qtySent);
    // A blank quantity counts as 0. The statement below uses the value that accepted returned, not
    // the text in the line, and a refused value throws before any SQL is built.
    const std::optional<QString> sent = SampleLines::accepted(SampleLines::name(SampleLines::ASD_qty_sent),
                                                              typed.isEmpty() ? QStringLiteral("0") : typed);
    if (!sent)
        throw KelError::runtime(KelErrors::TypeMismatch);
    return QStringLiteral("EXEC Vob_ActionSampleDoc_qel_upd ") + quoted(actionKey) + QLatin1Char(',') +
           Globals::SQLNumber(line.code) + QLatin1Char(',') + Globals::SQLString(line.comment, 255) +
           QLatin1Char(',') + Globals::SQLNumber(*sent);
}

QString ActionStatements::movementList(const QString& actionKey)
{
    return QStringLiteral("EXEC Vob_SampleDoc_Transaction_lst ") + quoted(actionKey);
}

// The four arguments are ints, so their digits can go into the text without quotes.
QString ActionStatements::stockChange(int sampleCode, int department, int change, int userCode)
{
    return QStringLiteral("EXEC Vob_SampleDoc_Department_upd2 ") + number(sampleCode) + QLatin1Char(',') +
           number(department) + QLatin1Char(',') + number(change) + QStringLiteral(", ") + number(userCode);
}

// Carries the sample, department, change and user of stockChange, in the same order, with the
// action key in front and the total before the user. Department, change and total are neighbouring
// ints, so the compiler does not notice if a caller swaps them.
QString ActionStatements::movementInsert(const QString& actionKey, int sampleCode, int department, int change,
                                         int total, int userCode)
{
    return QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins ") + quoted(actionKey) + QLatin1Char(',') +
           number(sampleCode) + QStringLiteral(", ") + number(department) + QLatin1Char(',') +
           number(change) + QLatin1Char(',') + number(total) + QLatin1Char(',') + number(userCode);
}

QString ActionStatements::minimumStockList(const QString& actionKey, const QString& language)
{
    return QStringLiteral("EXEC Vob_SampleDoc_Department_lst3 ") + quoted(actionKey) + QLatin1Char(',') +
           quoted(language);
}

// Optimistic locking through iconcurrency: with token 7 the statement sets 8 where the value is
// still 7. If someone else has saved the action since it was read, no row matches and nothing is
// changed, so the number of affected rows tells whether the save took place.
QString ActionStatements::actionUpdate(const QString& userName, const QString& status, int token,
                                       const QString& raisedFor, const QString& actionKey)
{
    QString statement = QStringLiteral("update vob_action set z_last_upd= getdate(), z_last_upd_user= ") +
                        quoted(userName) + QStringLiteral(",  as_code=") + Globals::SQLNumber(status) +
                        QStringLiteral(", iconcurrency= ") + number(token + 1);
    // ACT_raisedFor is written only when it differs from the user who saves, compared with case;
    // otherwise the column keeps its present value.
    if (raisedFor != userName)
        statement += QStringLiteral(", ACT_raisedFor=") + quoted(raisedFor);
    return statement + QStringLiteral("  where ac_code=") + quoted(actionKey) +
           QStringLiteral(" and iconcurrency=") + number(token);
}

// commentLiteral must already be a complete SQL literal, quotes included, because the template
// puts none around $Comment$. The login is raised to upper case first and quoted afterwards.
QString ActionStatements::commentUpdate(const QString& actionKey, const QString& commentLiteral,
                                        const QString& login)
{
    return Globals::fillTemplate(
        QStringLiteral("EXEC Vob_Memo_Comment_upd '$AC_CODE$', $Comment$, 'N', Null, 2, $uid$"),
        {{QStringLiteral("$AC_CODE$"), actionKey},
         {QStringLiteral("$Comment$"), commentLiteral},
         {QStringLiteral("$uid$"), quoted(login.toUpper())}});
}

// The token arrives as text here, unlike the int in actionUpdate, and passes through SQLNumber. It
// goes to the procedure together with the action and customer keys.
QString ActionStatements::actionDelete(const QString& actionKey, const QString& customer,
                                       const QString& token)
{
    return Globals::fillTemplate(QStringLiteral("EXEC Vob_Action_del $AC_CODE$, $CCU_VOBKEY$, $ICONC$"),
                                 {{QStringLiteral("$AC_CODE$"), Globals::SQLString(actionKey, 16)},
                                  {QStringLiteral("$CCU_VOBKEY$"), Globals::SQLString(customer, 16)},
                                  {QStringLiteral("$ICONC$"), Globals::SQLNumber(token)}});
}
