/*
 * Checks how the view fills its load requests, loads its lists and gets its database connection.
 * The placeholder tests load an edit list whose request returns the filled text as data, so the
 * result is read from the one item it gives. The loading tests follow the order candidates first,
 * then the view list, whose rows mark the candidates that are linked. The connection tests tell a
 * connection the control opened for itself from one its host gave it.
 */
#include "CaseLabel.h"
#include "CheckViewFixture.h"
#include "controls/calendar/DateClock.h"
#include "platform/db/KelDb.h"

#include <QDate>

namespace {

// Lists whose load requests show what their placeholders were filled with.
class Placeholders : public CheckViewTest
{
protected:
    static Role viewRole()
    {
        Role r = Markets::main();
        // The condition 1 = 0 gives the right columns but no rows, so the view list loads empty
        // and only the edit list decides the result.
        r.load = QStringLiteral("SELECT LMK_code, LMK_desc, '' AS Used FROM Logistic_Markets WHERE 1 = 0");
        return r;
    }

    // The given SQL expression becomes the column Filled of a request that finds the single market
    // BE.
    static Role echoRole(const QString& select)
    {
        Role r = Markets::edit();
        r.commonFields = QStringLiteral("Region");
        // Holds a single quote, double quotes and a placeholder, all of which have to arrive
        // unchanged when the value is filled in.
        r.commonValues = QStringLiteral("O'Neil's \"$LANG_CODE$\"");
        r.dataFields = packed({"LMK_code", "Filled"});
        r.load = QStringLiteral("SELECT LMK_code, %1 AS Filled FROM Logistic_Markets "
                                "WHERE Language_code = '$LANG_CODE$' AND LMK_code = 'BE'")
                     .arg(select);
        return r;
    }

    // The value the one edit item got, or "(refused)" when the edit list could not be loaded.
    QString filled(const QString& select, const QStringList& keyValues = {"1003", "E", "O'Neil"})
    {
        view->setRoleCount(2);
        view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "Who"}));
        // Matched to the key fields by position: with the default values SD_code is 1003,
        // LANG_CODE is E and Who is O'Neil.
        view->setCalling_Key_Values(keyValues.join(KelCheckList::Separator));
        if (!view->SetRoleList(roles({viewRole(), echoRole(select)})))
            return QStringLiteral("(refused)");
        // Filled is the second data field, hence index 1.
        return list("Edit")->Items().at(0)->GetData(1).toString();
    }
};

struct PlaceholderCase
{
    const char* label;
    // An SQL expression, not a whole statement; echoRole puts it into the request.
    const char* select;
    const char* expected;
};

class PlaceholderKinds : public Placeholders, public ::testing::WithParamInterface<PlaceholderCase>
{
};

TEST_P(PlaceholderKinds, AreFilledInTheLoadRequest)
{
    // Today is the date controls' own clock, which tests fix.
    const DateClock::Fixed today(QDate(2031, 7, 14));
    // Turned into a std::string so that the texts are compared and not two pointers.
    EXPECT_EQ(filled(QString::fromUtf8(GetParam().select)).toStdString(), GetParam().expected);
}

// The bare key is computed with by the server: 1003 + 1 gives 1004. A bare date has to be refused,
// because SQL would read 2031-07-14 as a subtraction and give 2010.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaceholderKinds,
    ::testing::Values(PlaceholderCase{"today", "'$NOW()$'", "2031-07-14"},
                      PlaceholderCase{"today_in_lower_case", "'$now()$'", "2031-07-14"},
                      PlaceholderCase{"calling_key_quoted", "'$who$'", "O'Neil"},
                      PlaceholderCase{"calling_key_bare", "$SD_CODE$ + 1", "1004"},
                      PlaceholderCase{"common_value_not_filled_again", "'$Region$'",
                                      "O'Neil's \"$LANG_CODE$\""},
                      PlaceholderCase{"two_dollars_of_a_role_without_them_stay", "'a$$b'", "a$$b"},
                      PlaceholderCase{"text_outside_quotes_is_refused", "$Who$", "(refused)"},
                      PlaceholderCase{"date_outside_quotes_is_refused", "$NOW()$", "(refused)"}),
    CaseLabel());

TEST_F(Placeholders, ABareKeyNeverRunsTheTextItHolds)
{
    EXPECT_EQ(filled(QStringLiteral("$SD_code$"), {"1003; DELETE FROM Logistic_Markets", "E", "a"}),
              QStringLiteral("(refused)"));
    // The refusal alone does not show that nothing ran, so the table's 24 rows are counted as
    // well.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Logistic_Markets")), QStringList({"24"}));
}

TEST_F(Placeholders, FewerKeyValuesThanKeyFieldsCannotLoad)
{
    // The value left out is that of Who, which this request does not use, so the mismatch in
    // number is enough to refuse the load.
    EXPECT_EQ(filled(QStringLiteral("'x'"), {"1003", "E"}), QStringLiteral("(refused)"));
}

// ---- loading the lists -------------------------------------------------------------------------

TEST_F(CheckViewTest, LoadListMarksTheLinkedCandidates)
{
    ASSERT_TRUE(setUpMarkets(1001, "F"));
    EXPECT_TRUE(list("Edit")->Loaded());
    EXPECT_TRUE(list("Main")->Loaded());
    EXPECT_EQ(list("Edit")->Count(), 7);
    EXPECT_EQ(checked("Edit"), QStringList({"BE", "FR", "NL"}));
    // A linked market starts out checked in its original state too, not just in the current one.
    for (const char* key : {"BE", "FR", "NL"})
        EXPECT_TRUE(item("Edit", key)->OriginalChecked) << key;
    EXPECT_FALSE(item("Edit", "DE")->OriginalChecked);
    EXPECT_EQ(item("Main", "NL")->GetData(1).toString(), QStringLiteral("Pays-Bas"));
    EXPECT_EQ(item("Main", "BE")->GetData(2).toString(), QStringLiteral("X"));

    // The next record: new calling key values, candidates first, then the view list.
    view->setCalling_Key_Values(packed({"1002", "E", "1"}));
    // LoadList marks linked items among the candidates, so the candidates of the new document must
    // be in place before it runs.
    ASSERT_TRUE(view->LoadEditLists());
    ASSERT_TRUE(view->LoadList());
    EXPECT_EQ(list("Edit")->Count(), 8) << "the dropped market the document still has is offered";
    EXPECT_EQ(checked("Edit"), QStringList({"CH", "DE"}));
    EXPECT_EQ(checked("Main"), QStringList({"CH", "DE"}));
}

TEST_F(CheckViewTest, AnEmptyViewRequestLoadsNoViewButKeepsTheCandidates)
{
    Role main = Markets::main();
    // The edit list keeps its request, so only the view list has nothing to run.
    main.load.clear();
    view->setRoleCount(2);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    view->setLink_Key_Fields(QStringLiteral("LMK_code"));
    ASSERT_TRUE(view->SetRoleList(roles({main, Markets::edit()})));
    // SetRoleList accepted the roles, but asking for the view list by itself reports failure and
    // leaves the seven candidates alone.
    EXPECT_FALSE(view->LoadList());
    EXPECT_EQ(list("Edit")->Count(), 7);
    EXPECT_FALSE(list("Main")->Loaded());
}

TEST_F(CheckViewTest, ACommonLoadIsReadByEveryEditListThroughItsOwnFields)
{
    Role codes = Markets::edit();
    codes.name = QStringLiteral("Codes");
    codes.dataFields = packed({"LMK_code"});
    // This request finds two markets, while "Names" keeps one that finds seven, so the counts tell
    // which request was used.
    codes.load =
        QStringLiteral("SELECT LMK_code, LMK_desc FROM Logistic_Markets "
                       "WHERE Language_code = '$LANG_CODE$' AND LMK_code IN ('BE', 'NL') ORDER BY LMK_code");
    Role names = Markets::edit();
    names.name = QStringLiteral("Names");
    // The same fields in the opposite order, to show that each list picks its values by name and
    // not by column position.
    names.dataFields = packed({"LMK_desc", "LMK_code"});

    view->setRoleCount(3);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "D", "1"}));
    view->setLink_Key_Fields(QStringLiteral("LMK_code"));
    ASSERT_TRUE(view->SetRoleList(roles({Markets::main(), codes, names})));
    EXPECT_EQ(list("Codes")->Count(), 2);
    // Two and not seven: the request of "Codes", the first edit list, fed both lists.
    ASSERT_EQ(list("Names")->Count(), 2);
    EXPECT_TRUE(list("Codes")->Items().at(1)->Data == array({"NL"}));
    EXPECT_TRUE(list("Names")->Items().at(0)->Data == array({"België", "BE"}));

    // Read one by one, each list runs its own request; the first that cannot be opened ends it.
    view->setCommon_List_Load(false);
    EXPECT_TRUE(view->LoadEditLists());
    EXPECT_EQ(list("Codes")->Count(), 2);
    EXPECT_EQ(list("Names")->Count(), 7);
    list("Codes")->RequestLoad = QStringLiteral("SELECT nothing FROM nowhere");
    // "Codes" comes first in role order, so its failure ends the load before "Names" is reached.
    EXPECT_FALSE(view->LoadEditLists());
    EXPECT_EQ(list("Names")->Count(), 7) << "a list whose turn never came keeps its items";
}

TEST_F(CheckViewTest, AFieldTheRowsLackLoadsNothing)
{
    Role edit = Markets::edit();
    // The request itself runs; it is the rows that have no such field, so the failure shows up
    // only when they are read.
    edit.dataFields = packed({"LMK_code", "Missing"});
    view->setRoleCount(2);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    EXPECT_FALSE(view->SetRoleList(roles({Markets::main(), edit})));
    EXPECT_EQ(view->RoleCount(), 2) << "a failed load keeps the lists defined";
    EXPECT_EQ(list("Edit")->Count(), 0);
    EXPECT_FALSE(list("Edit")->Loaded());
}

// ---- the connection ----------------------------------------------------------------------------

TEST(CheckViewConnection, ConnectStringFillsTheParts)
{
    KelCheckView view;
    view.Load_Q_Com();
    // The order is server, database, user, password and application. Only four are given, so the
    // application keeps the control's own name.
    view.setConnectString(packed({"srv", "db", "usr", "pw"}));
    EXPECT_EQ(view.ConnectionParts(), QStringList({"srv", "db", "usr", "pw", "KelCheckView"}));
    // Everything from the fifth part on belongs to the application name, separator included.
    view.setConnectString(packed({"s2", "d2", "u2", "p2", "App", "more"}));
    EXPECT_EQ(view.ConnectionParts(),
              QStringList({"s2", "d2", "u2", "p2", "App" + KelCheckList::Separator + "more"}));
    // A shorter text replaces just the parts it has, so user and password stay as set before.
    view.setConnectString(packed({"s3", "d3"}));
    EXPECT_EQ(view.ConnectionParts(),
              QStringList({"s3", "d3", "u2", "p2", "App" + KelCheckList::Separator + "more"}));
    // An empty text clears the first four parts but leaves the application name.
    view.setConnectString(QString());
    EXPECT_EQ(view.ConnectionParts(),
              QStringList({"", "", "", "", "App" + KelCheckList::Separator + "more"}));
    // Setting the text opens nothing by itself.
    EXPECT_FALSE(view.IsConnected());
}

TEST_F(CheckViewTest, WithoutAHostObjectTheControlConnectsItself)
{
    // Unloading and loading again leaves the control without the host's object, so it must connect
    // from the text set below.
    view->Unload_Q_Com();
    view->Load_Q_Com();
    view->setConnectString(
        QStringList{database->server(), database->database(), TestDatabase::user(), TestDatabase::password()}
            .join(KelCheckList::Separator));
    ASSERT_TRUE(setUpMarkets(1001));
    EXPECT_TRUE(view->OwnConnection());
    EXPECT_TRUE(view->IsConnected());
    // The control works on an object of its own, although it reads the same database.
    EXPECT_NE(view->KelDb(), &db());
    EXPECT_EQ(checked("Edit"), QStringList({"BE", "FR", "NL"}));
    // Releasing drops that object and the mark that the connection was the control's own.
    view->Unload_Q_Com();
    EXPECT_EQ(view->KelDb(), nullptr);
    EXPECT_FALSE(view->OwnConnection());
}

TEST_F(CheckViewTest, ReleasingNeverClosesTheHostsConnection)
{
    db().Disconnect();
    // The host's object is still set but closed. Loading fails, and the control does not open a
    // connection of its own instead.
    EXPECT_FALSE(setUpMarkets(1001));
    EXPECT_FALSE(view->OwnConnection());
    // The host connects its object again before it releases the control.
    ASSERT_TRUE(database->connect(db()));
    // The connection is open at this moment, so a release that closed it would show in the next
    // check.
    view->Unload_Q_Com();
    EXPECT_TRUE(db().IsConnected());
}

} // namespace
