/*
 * Turns a caller's choices into finished SQL text; nothing is run here and nothing is remembered
 * between calls. Templates carry $NAME$ marks, and fill passes them with name and value pairs to
 * one shared filler. The quotes around a text value stand in the template itself, so a mark
 * written without them puts its value into the statement bare. Two requests bypass the filler:
 * years is constant text, and stockRows appends a single number.
 */
#include "catalogue/CatalogueRequests.h"

#include "shared/SqlTemplate.h"

namespace CatalogueRequests {

namespace {

// Built during static initialisation, so a static object in another source file must not call
// these functions from its own constructor: the filler might not exist yet.
const SqlTemplate Filler(SqlTemplate::Rules{SqlTemplate::Bare::AsGiven, QStringLiteral("VobSample")});

QString fill(const QString& text, const std::vector<SqlTemplate::Named>& values)
{
    return Filler.fill(text, values);
}

} // namespace

QString sampleList(const SampleList& list)
{
    // Pairs are matched by name, so their order need not follow the template; $SDP_CODE$ is listed
    // before $DROPVAL$ here. The dropped and year keys stand without quotes, which lets a year of
    // "Null" reach the procedure as SQL NULL instead of a four-letter string.
    return fill(QStringLiteral("EXEC Vob_SampleDoc_load $SDG_CODE$, $SDC_CODE$, '$LMK_CODE$', $DROPVAL$, "
                               "$ACTYEAR$, $SDP_CODE$, '$LANG_CODE$', $USERLEVEL$, '$LOGIN_NAME$'"),
                {{QStringLiteral("$SDG_CODE$"), Value(QString::number(list.group))},
                 {QStringLiteral("$SDC_CODE$"), Value(QString::number(list.category))},
                 {QStringLiteral("$LMK_CODE$"), Value(list.market)},
                 {QStringLiteral("$SDP_CODE$"), Value(QString::number(list.department))},
                 {QStringLiteral("$DROPVAL$"), Value(list.dropped)},
                 {QStringLiteral("$ACTYEAR$"), Value(list.year)},
                 {QStringLiteral("$LANG_CODE$"), Value(list.language)},
                 {QStringLiteral("$USERLEVEL$"), Value(QString::number(list.userLevel))},
                 {QStringLiteral("$LOGIN_NAME$"), Value(list.login)}});
}

QString marketFilter(int flags, const QString& language)
{
    // Bits 1 and 4 are Administrator and StockManager in CatalogueRights. Flags 6 (translator and
    // stock manager) gives 6 & 5 = 4 and takes the procedure; flags 2 gives 0 and falls through to
    // the login's own markets.
    if (flags & (1 | 4))
        return withLanguage(QStringLiteral("exec Vob_E_LogisticMarkets_lst"), language);
    // The WHERE tests on LMK columns discard identity rows that found no market, so the LEFT JOIN
    // yields no empty entries.
    return fill(QStringLiteral("SELECT LMK.LMK_code, LMK.LMK_desc FROM Security_Identity_LMK SIL ") +
                    QStringLiteral(" LEFT JOIN Logistic_Markets LMK ON LMK.LMK_code = SIL.LMK_code ") +
                    QStringLiteral(" WHERE SIL.Login_Name = sUser_sName() AND LMK.drop_flag <>'X' AND "
                                   "LMK.Language_code = '$LANG$'"),
                {{QStringLiteral("$LANG$"), Value(language)}});
}

QString withLanguage(const QString& procedure, const QString& language)
{
    // The procedure becomes part of the template rather than a filled value, so its text reaches
    // the statement without any quoting.
    return fill(procedure + QStringLiteral(" '$LANG$'"), {{QStringLiteral("$LANG$"), Value(language)}});
}

QString categories(const QString& groupKey, const QString& language)
{
    // The group key is bare so that NULL can be passed as a keyword; quoted, it would be ordinary
    // text.
    return fill(QStringLiteral("EXEC Vob_SampleDocCategory_lst $SDG$,'$LANG$'"),
                {{QStringLiteral("$SDG$"), Value(groupKey)}, {QStringLiteral("$LANG$"), Value(language)}});
}

QString years()
{
    // A sample counts under its drop year, or under its creation year while drop_date is null:
    // created in 2015 and dropped in 2019, it appears under 2019 alone. The same expression fills
    // both columns, and the grouping yields a year once however many samples share it.
    return QStringLiteral(
               "SELECT YEAR(ISNULL(drop_date,z_creation)) AS FROMDATE, YEAR(ISNULL(drop_date,z_creation)) "
               "AS YearDesc ") +
           QStringLiteral("FROM Vob_SampleDoc GROUP BY YEAR(ISNULL(drop_date,z_creation)) ORDER BY "
                          "YEAR(ISNULL(drop_date,z_creation)) desc");
}

QString stockRows(long sampleCode)
{
    return QStringLiteral("EXEC Vob_SampleDoc_Department_lst ") + QString::number(sampleCode);
}

QString listRow(long sampleCode, long department, const QString& language)
{
    return fill(QStringLiteral("EXEC Vob_SampleDoc_row $SD_CODE$, $SDP_CODE$, '$LANG_CODE$'"),
                {{QStringLiteral("$LANG_CODE$"), Value(language)},
                 {QStringLiteral("$SD_CODE$"), Value(QString::number(sampleCode))},
                 {QStringLiteral("$SDP_CODE$"), Value(QString::number(department))}});
}

QString record(long sampleCode, const QString& language)
{
    return fill(QStringLiteral("EXEC Vob_SampleDoc_sel2 $SD_CODE$, '$LANG_CODE$'"),
                {{QStringLiteral("$LANG_CODE$"), Value(language)},
                 {QStringLiteral("$SD_CODE$"), Value(QString::number(sampleCode))}});
}

QString message(int number, const QString& language)
{
    return fill(QStringLiteral("SELECT message_text FROM error_message WHERE msgid=$MSGID$ AND "
                               "Language_code='$LANG_CODE$' ORDER BY Msg_Line"),
                {{QStringLiteral("$MSGID$"), Value(QString::number(number))},
                 {QStringLiteral("$LANG_CODE$"), Value(language)}});
}

QString screenTexts(const QString& screen, const QString& language)
{
    return fill(QStringLiteral("exec Screen_Csts '$SCREEN$','$LANG$'"),
                {{QStringLiteral("$SCREEN$"), Value(screen)}, {QStringLiteral("$LANG$"), Value(language)}});
}

QString toolbar(int userCode, int applicationId)
{
    return fill(QStringLiteral(
                    "SELECT Toolbar_Info FROM Toolbars_Users WHERE User_Code=$user_id$ AND App_Id=$App_Id$"),
                {{QStringLiteral("$user_id$"), Value(QString::number(userCode))},
                 {QStringLiteral("$App_Id$"), Value(QString::number(applicationId))}});
}

} // namespace CatalogueRequests
