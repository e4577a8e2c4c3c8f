// The shipment list's set-up, the day it shows, the rights, the row colours, the calendar, the
// type filter and the layout, against a demo database on each engine.

#include "ScreenShot.h"
#include "ShipmentListFixture.h"
#include "TestHelpers.h"
#include "shared/Globals.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>

namespace {

using Rules = ShipmentListRules::Rights;

// A numeric Value looks a column up by its position, while a text Value, as used in the fixture,
// looks it up by name.
QStringList titlesOf(KelGrid& grid)
{
    QStringList titles;
    for (int c = 0; c < grid.Cols(); ++c)
        titles << grid.Columns(Value(c))->Title();
    return titles;
}

} // namespace

// The constructor has already called Load_Q_Com but not InitControl, so the checks see what the
// set-up alone leaves behind.
TEST(ShipmentListSetUp, HandsItsValuesToTheEditorsAndReadsItsSettings)
{
    ShipmentList::Options o;
    o.prepare = false;
    ShipmentList s(o);
    ASSERT_TRUE(s.t.isReady());
    DC_Sample_lst& list = *s.list;
    EXPECT_TRUE(list.Initialized());
    EXPECT_FALSE(list.Busy());
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();

    // The sample editor also gets the centre's carrier; no editor gets the password.
    for (StandInEditor* editor : {static_cast<StandInEditor*>(s.sample), s.customer}) {
        EXPECT_EQ(editor->loads, 1);
        // Compares addresses: the editors must work on the list's own database object, not on a
        // second connection.
        EXPECT_EQ(editor->m_db, &s.t.db());
        EXPECT_EQ(editor->language, "E");
        EXPECT_EQ(editor->userCode, 1);
        EXPECT_EQ(editor->loginName, TestDatabase::user());
        // The fourth value is empty although the fixture gave the list a password, so the list has
        // to blank it before passing the values on.
        EXPECT_EQ(editor->reconnect,
                  (QStringList{s.t.server(), s.t.database(), TestDatabase::user(), QString(), "EXT_SMP"}));
        EXPECT_EQ(editor->dcCode, "BRS");
        EXPECT_EQ(editor->dcName, "Brissonac");
        EXPECT_FALSE(editor->isVisibleTo(&list));
    }
    EXPECT_EQ(s.sample->dcCarrier, "TRANSV");

    // This value and the two below are settings the list reads during its set-up; the failure
    // cases further down delete such Q_Config rows to make that reading fail.
    EXPECT_EQ(list.PDFPrintFilePath(), "ShipmentLists");
    EXPECT_EQ(list.PDFDevices(), (QStringList{"PDF file", "PDF Writer"}));
    EXPECT_TRUE(list.MailBoxChosen());
    EXPECT_EQ(list.tlb_main->ToolbarKey(), "302");
    EXPECT_EQ(list.grd_UOM->Cols(), 2);
    EXPECT_FALSE(list.grd_main->ExportOnlyVisibleColumns());
    EXPECT_EQ(list.cbo_tt_code->Request(),
              "SELECT TT_code, TT_Desc FROM DC_Transaction_Type WHERE TT_Code NOT IN ('R') ORDER BY TT_Desc");

    // Set up once; released, it is set up again.
    list.Load_Q_Com();
    // Still 1: a call on an initialised list returns without reaching the editors.
    EXPECT_EQ(s.sample->loads, 1);
    list.Unload_Q_Com();
    EXPECT_FALSE(list.Initialized());
    EXPECT_EQ(s.sample->unloads, 1);
    EXPECT_EQ(s.customer->unloads, 1);
    list.Load_Q_Com();
    EXPECT_TRUE(list.Initialized());
    EXPECT_EQ(s.customer->loads, 2);
    EXPECT_TRUE(list.MailBoxChosen());
}

// One broken set-up: the statement that removes a needed row, and the error that Load_Q_Com must
// then raise.
struct LoadFailureCase
{
    const char* label;
    const char* sql;
    int number;
    const char* description; // empty: not checked
    // Compared as a beginning, because the source is a chain of routine names joined by the ®
    // sign, outermost first, and may go on after this part.
    const char* sourceStart;
};

TEST(ShipmentListSetUp, AFailingSetUpRaisesWithItsSourceAndStaysInitialised)
{
    const LoadFailureCase cases[] = {
        {"no toolbar row 3002", "DELETE FROM Toolbars_Users WHERE Id = 3002", 13,
         "Toolbar not found in toolbars_definitions ID:3002", "DC_Sample_lst::Load_Q_COM\u00AEtlb_main"},
        {"no PDF devices key", "DELETE FROM Q_Config WHERE cfg_key = 'DC_PDFDevice'", Globals::WrongRowCount,
         "", "DC_Sample_lst::Load_Q_COM\u00AEDC_Sample_lst::Get_Q_Config()"},
        {"no mailbox key", "DELETE FROM Q_Config WHERE cfg_key = 'DC_MailBox'", Globals::WrongRowCount, "",
         "DC_Sample_lst::Load_Q_COM\u00AEDC_Sample_lst::Get_Q_Config()"},
    };
    for (const LoadFailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        ShipmentList::Options o;
        // Appended to the default statements, so the rights rows stay and the deleted row is the
        // one difference from a working set-up.
        o.extraSql << QString::fromUtf8(c.sql);
        // The load is held back because an error thrown inside the fixture's constructor could not
        // be examined by raised().
        o.load = false;
        ShipmentList s(o);
        const KelError e = raised([&] { s.list->Load_Q_Com(); });
        EXPECT_EQ(e.number(), c.number);
        if (*c.description)
            EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
        EXPECT_TRUE(e.source().startsWith(QString::fromUtf8(c.sourceStart))) << e.source().toStdString();
        // The list counts as initialised even after the failure, which is why the second call
        // below returns at once instead of raising again; Busy must be reset all the same.
        EXPECT_TRUE(s.list->Initialized());
        EXPECT_FALSE(s.list->Busy());
        // A second call does nothing.
        s.list->Load_Q_Com();
    }
}

// One choice in the type filter with the exact requests, transactions and unit totals it must lead
// to.
struct DayCase
{
    const char* label;
    const char* type; // the type chosen in the filter, empty for the blank entry
    const char* request;
    const char* totalsRequest;
    const char* codes;
    // Written as unit:quantity pairs in the row order of the totals grid.
    const char* units;
};

TEST(ShipmentListDay, TheTypeFilterAndTheDayFillTheRequests)
{
    // The blank entry becomes an unquoted NULL and S becomes 'S', each in a different position in
    // the two requests. Type S keeps 2103 although its master 2101 is filtered out, and the
    // pallets disappear from the totals.
    const DayCase cases[] = {
        {"no type", "", "EXEC DC_Samples_t_lst 'BRS', '2024-06-05', 'E', NULL",
         "EXEC DC_Transaction_lst_sample 'BRS', NULL, '2024-06-05'",
         "2101 2102 2103 2104 2105 2106 2107 2108 2109", "BOX:3 PAL:40"},
        {"sample shipments", "S", "EXEC DC_Samples_t_lst 'BRS', '2024-06-05', 'E', 'S'",
         "EXEC DC_Transaction_lst_sample 'BRS', 'S', '2024-06-05'", "2103 2106", "BOX:3"},
    };
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Load() is called in both cases, but a false result is accepted only for the blank type.
        ASSERT_TRUE(s.list->cbo_tt_code->Load() || !*c.type);
        // Choosing the entry is enough to reload both grids; nothing else is called before the
        // results are read.
        s.list->cbo_tt_code->SearchItem(Value(QString::fromUtf8(c.type)), Value(0), 0, true);
        QApplication::processEvents();
        EXPECT_EQ(s.grid().Requests().at(0).toText(), QString::fromUtf8(c.request));
        EXPECT_EQ(s.list->grd_UOM->Requests().at(0).toText(), QString::fromUtf8(c.totalsRequest));
        EXPECT_EQ(s.column("TRANS_Code").join(' '), QString::fromUtf8(c.codes));
        QStringList units;
        // The quantity passes through a double, so 40 is written as "40" however many decimals the
        // database returns.
        for (int r = 0; r < s.list->grd_UOM->Rows(); ++r)
            units << s.list->grd_UOM->Data(r, Value("uom_code")).toText() + ":" +
                         QString::number(s.list->grd_UOM->Data(r, Value("quantity")).toDouble());
        EXPECT_EQ(units.join(' '), QString::fromUtf8(c.units));
        EXPECT_TRUE(s.list->grd_UOM->isVisibleTo(s.list));
    }
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
}

TEST(ShipmentListDay, MasterRowsLeadTheirGroupsWithTheirDetails)
{
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    // The rows form the groups 2101 to 2103, 2104 and 2105, 2106, 2107, and 2108 and 2109.
    // TRUCK_ID joins the master's code to the place in the group, so 2105 is "2104/2". In a master
    // row SubCount is the number of details: 2 for 2101 and 0 for 2106.
    EXPECT_EQ(s.column("IsMaster").join(' '), "1 0 0 1 0 1 1 1 0");
    EXPECT_EQ(s.column("TRUCK_ID").join(' '),
              "2101/1 2101/2 2101/3 2104/1 2104/2 2106/1 2107/1 2108/1 2108/2");
    EXPECT_EQ(s.column("SubCount").join(' '), "2 1 1 1 1 0 0 1 1");
    EXPECT_EQ(s.column("IsSampleCarrier").join(' '), "1 1 1 2 2 1 1 1 1");
    const int master = s.rowOf(2101);
    EXPECT_EQ(s.shown(master, "Load_Planned_Starting_Time"), "07:00");
    EXPECT_EQ(s.shown(master, "Cost_Comment"), "Tail lift");
    // MINUS marks an expanded master; 2106 has no details and therefore no marker.
    EXPECT_EQ(s.grid().Data(master, Value("MasterDetail")).toText(), "MINUS");
    EXPECT_EQ(s.grid().Data(s.rowOf(2106), Value("MasterDetail")).toText(), QString());

    // Collapsed and expanded again, the master's details come from the detail request.
    s.doubleClick(2101, "MasterDetail");
    // Collapsing takes 2102 and 2103 out of the grid's rows instead of hiding them, so row numbers
    // shift and rowOf must be asked again.
    EXPECT_EQ(s.column("TRANS_Code").join(' '), "2101 2104 2105 2106 2107 2108 2109");
    s.doubleClick(2101, "MasterDetail");
    EXPECT_EQ(s.column("TRANS_Code").join(' '), "2101 2102 2103 2104 2105 2106 2107 2108 2109");
    // The rows fetched again have to be numbered after their master as before, starting at 2.
    EXPECT_EQ(s.column("TRUCK_ID").mid(1, 2).join(' '), "2101/2 2101/3");
    // The marker opens nothing.
    EXPECT_TRUE(s.sample->openings.empty());
    EXPECT_TRUE(s.customer->openings.empty());
}

TEST(ShipmentListDay, GroupsAlternateGreyAndWhiteAndPinkWhereTheCarrierRefusesSamples)
{
    using namespace ShipmentListRules;
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    // Masters are counted from the top and details take their master's colour: 2101 is first and
    // Grey, 2104 second with carrier value 2 and so LightPink, 2106 third and Grey, 2107 fourth
    // and White, 2108 fifth and Grey.
    const std::vector<std::pair<qint64, int>> expected{
        {2101, Grey}, {2102, Grey},  {2103, Grey}, {2104, LightPink}, {2105, LightPink},
        {2106, Grey}, {2107, White}, {2108, Grey}, {2109, Grey},
    };
    for (const auto& [code, colour] : expected)
        EXPECT_EQ(s.grid().LineColor(s.rowOf(code)), colour) << code;

    // A load that starts with a pink master: its details are pink, the next group white.
    s.list->cbo_tt_code->Load();
    // Type C leaves out 2103 and 2106. The count starts afresh, so 2104 is again second and
    // LightPink, while 2107 moves up from fourth to third master and turns from White to Grey.
    s.list->cbo_tt_code->SearchItem(Value("C"), Value(0), 0, true);
    QApplication::processEvents();
    ASSERT_EQ(s.column("TRANS_Code").join(' '), "2101 2102 2104 2105 2107 2108 2109");
    EXPECT_EQ(s.grid().LineColor(s.rowOf(2101)), Grey);
    EXPECT_EQ(s.grid().LineColor(s.rowOf(2104)), LightPink);
    EXPECT_EQ(s.grid().LineColor(s.rowOf(2107)), Grey);
}

// The language selects the wording and the locale the form of the date, so both are given.
struct TitleCase
{
    const char* label;
    const char* language;
    QLocale::Language locale;
    const char* title;
};

TEST(ShipmentListDay, TheGridTitleNamesTheCentreAndTheDay)
{
    // All three show 5 June 2024: month first in English, day first in Dutch and French.
    const TitleCase cases[] = {
        {"English", "E", QLocale::English, "Ship from Brissonac - Shipping date : 6/5/24"},
        {"Dutch", "D", QLocale::Dutch, "Verzending vanuit Brissonac - Verzenddatum : 05-06-2024"},
        {"French", "F", QLocale::French,
         "Exp\u00E9dition depuis Brissonac - Date d'exp\u00E9dition : 05/06/2024"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the list is built, because the title is composed during construction, and
        // restored after the list is gone, since locals are destroyed in reverse order.
        LocaleScope locale(c.locale);
        ShipmentList::Options o;
        o.language = QString::fromUtf8(c.language);
        ShipmentList s(o);
        EXPECT_EQ(s.grid().Title(), QString::fromUtf8(c.title));
    }
    // Without a stored text the default is filled the same way.
    LocaleScope locale(QLocale::French);
    // The language stays E under a French locale, so the day-first date shows that its form
    // follows the locale and not the language. The leading # comes with the default text.
    ShipmentList::Options o;
    o.extraSql << "DELETE FROM Error_Message WHERE MsgID = 5291";
    ShipmentList s(o);
    EXPECT_EQ(s.grid().Title(), "#Ship from Brissonac - Shipping date : 05/06/2024");
}

TEST(ShipmentListDay, TheScreenTextsTranslateTheCaptionsAndTheColumns)
{
    ShipmentList::Options o;
    o.language = QStringLiteral("F");
    ShipmentList s(o);
    EXPECT_EQ(s.list->lbl_shippingDay->text(), "Jour d'exp\u00E9dition");
    EXPECT_EQ(s.list->lbl_tranType->text(), "Type de transaction");
    const QStringList titles = titlesOf(s.grid());
    // Must hold before at(22) is read, as 22 is the last index of 23 columns.
    ASSERT_EQ(titles.size(), 23);
    EXPECT_EQ(titles.at(7), "Client");
    EXPECT_EQ(titles.at(22), "Transporteur d'\u00E9chantillons");
    EXPECT_EQ(titlesOf(*s.list->grd_UOM), (QStringList{"Unit\u00E9", "Quantit\u00E9"}));
}

// One set of granted actions, separated by commas, and the buttons it must bring up.
struct RightsCase
{
    const char* label;
    const char* actions;
    const char* shown; // roles of A, s, B, C, E whose buttons show
};

TEST(ShipmentListRights, TheRightsRowsShowTheirButtons)
{
    // Insert brings both A and s, Update and UpdateI bring B, Delete and DeleteI bring C, and Memo
    // brings E. The last case stores real rows whose letter case differs, and they show nothing.
    const RightsCase cases[] = {
        {"insert, update and delete", "Insert,Update,Delete", "A s B C"},
        {"update alone shows change", "Update", "B"},
        {"the I rights", "UpdateI,DeleteI", "B C"},
        {"memo alone", "Memo", "E"},
        {"letter case counts", "insert,UPDATE,delete", ""},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.label);
        ShipmentList::Options o;
        // Assigned, not appended, so the default Insert, Update and Delete rows do not add to the
        // case's own rights.
        o.extraSql = listRightsOfTester(QString::fromUtf8(c.actions).split(',', Qt::SkipEmptyParts));
        ShipmentList s(o);
        QStringList shown;
        // The order here must match the order in the expected texts, as the shown roles are joined
        // and compared as one string.
        for (const char* role : {"A", "s", "B", "C", "E"}) {
            if (s.buttonShown(QString::fromUtf8(role)))
                shown << QString::fromUtf8(role);
        }
        EXPECT_EQ(shown.join(' '), QString::fromUtf8(c.shown));
        // The roles no right governs keep what the definition gives them.
        for (const char* role : {"D", "F", "G", "T"})
            EXPECT_TRUE(s.buttonShown(QString::fromUtf8(role))) << role;
    }
}

TEST(ShipmentListCalendar, AChangedDayLoadsOnceAndAClearedOneLoadsNothing)
{
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    Q_calocx& cal = *s.list->cal_shippingDay;
    EXPECT_EQ(cal.date_courte(), "05/06/2024");
    int loads = 0;
    // Row 0 is reported once per filling, so this counts loads and not rows, provided the day has
    // at least one shipment. It is connected after the constructor, so the first filling is not
    // counted.
    QObject::connect(&s.grid(), &KelGrid::RowLoaded, [&](int row) { loads += row == 0 ? 1 : 0; });

    // The first change to any real date loads, even to the day already shown.
    cal.setDate_courte("05/06/2024");
    // The test emits the signal itself, in place of the user's choice in the calendar.
    emit cal.datechangee();
    EXPECT_EQ(loads, 1);
    emit cal.datechangee();
    // Still 1: the day is now the one last loaded, so a repeated report changes nothing.
    EXPECT_EQ(loads, 1);

    cal.setDate_courte("03/06/2024");
    emit cal.datechangee();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(s.list->ShippingDay(), QDate(2024, 6, 3));
    // Kept to compare with the rows after clearing, which must be the same.
    const QString third = s.column("TRANS_Code").join(' ');
    EXPECT_TRUE(third.startsWith("2001 2002") && !third.contains("2101")) << third.toStdString();

    // Cleared, the calendar shows the day of the list again and nothing loads.
    cal.reinit_cal();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(s.list->ShippingDay(), QDate(2024, 6, 3));
    EXPECT_EQ(cal.date_courte(), "03/06/2024");
    EXPECT_EQ(s.column("TRANS_Code").join(' '), third);
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
}

TEST(ShipmentListCalendar, EventsDuringTheSetUpAreIgnored)
{
    ShipmentList::Options o;
    // Held back so that the counter and the spy are connected before the set-up starts.
    o.load = false;
    ShipmentList s(o);
    int loads = 0;
    QObject::connect(&s.grid(), &KelGrid::RowLoaded, [&](int row) { loads += row == 0 ? 1 : 0; });
    // The calendar reports its clearing while the set-up runs.
    QSignalSpy cleared(s.list->cal_shippingDay, &Q_calocx::datechangee);
    s.list->Load_Q_Com();
    // Makes sure there was an event to ignore; without one, the zero loads below would prove
    // nothing.
    EXPECT_GE(cleared.count(), 1);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
}

// Sizes are in twips, as MoveX takes them; laidOut says whether the controls must move at all.
struct ResizeCase
{
    const char* label;
    bool summary;
    double width;
    double height;
    bool laidOut;
};

TEST(ShipmentListLayout, ItLaysOutFromItsMinimumSizeOn)
{
    // The limits are 11910 by 5500 and count as large enough. Falling short in one direction, by
    // 15 or by 10 twips, is enough to stop the layout even when the other is generous.
    const ResizeCase cases[] = {
        {"at the minimum", true, 11910, 5500, true},
        {"narrower", true, 11895, 8000, false},
        {"lower", true, 15000, 5490, false},
        {"without unit totals", false, 15000, 8000, true},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.label);
        ShipmentList::Options o;
        o.summary = c.summary;
        ShipmentList s(o);
        DC_Sample_lst& list = *s.list;
        // The geometry from the fixture's own MoveX at 16500 by 8400, which a refused size must
        // leave untouched.
        const QRect before = list.grd_main->geometry();
        list.MoveX(0, 0, float(c.width), float(c.height));
        const QRect grid = list.grd_main->geometry();
        if (!c.laidOut) {
            EXPECT_EQ(grid, before);
            continue;
        }
        const QRect bar = list.tlb_main->geometry();
        // A margin of 60 on both sides accounts for the 120 taken off the width, so 11910 gives a
        // bar of 11790. The tolerance of 15 twips is one pixel at 96 dpi, since positions are
        // rounded to whole pixels.
        EXPECT_NEAR(Twips::fromPixelsX(bar.x()), 60, 15);
        EXPECT_NEAR(Twips::fromPixelsX(bar.width()), c.width - 120, 15);
        // QRect::bottom() is the last row inside the rectangle, so + 1 means that the two touch
        // without a gap; right() works the same way.
        EXPECT_EQ(grid.top(), bar.bottom() + 1);
        EXPECT_EQ(grid.width(), bar.width());
        const QRect cal = list.cal_shippingDay->geometry();
        EXPECT_NEAR(Twips::fromPixelsY(cal.top() - grid.bottom() - 1), 60, 15);
        EXPECT_EQ(list.lbl_shippingDay->geometry().bottom(), cal.bottom());
        EXPECT_EQ(cal.left(), list.lbl_shippingDay->geometry().right() + 1);
        EXPECT_EQ(list.cbo_tt_code->geometry().left(), cal.left());
        const QRect totals = list.grd_UOM->geometry();
        EXPECT_EQ(list.grd_UOM->isVisibleTo(&list), c.summary);
        // With totals, their grid hangs directly under the main one and ends 60 above the lower
        // edge. Without them the calendar itself goes down to that edge.
        if (c.summary) {
            EXPECT_EQ(totals.right(), grid.right());
            EXPECT_EQ(totals.top(), grid.bottom() + 1);
            EXPECT_NEAR(Twips::fromPixelsY(totals.bottom() + 1), c.height - 60, 30);
        } else {
            EXPECT_NEAR(Twips::fromPixelsY(cal.bottom() + 1), c.height, 30);
        }
        // The hidden editors are resized along with the list, so one that opens later covers it
        // completely.
        EXPECT_EQ(s.sample->geometry(), list.rect());
        EXPECT_EQ(s.customer->geometry(), list.rect());
    }
}

TEST(ShipmentListLayout, ScreenshotsOfTheDayInEachLanguage)
{
    struct Shot
    {
        const char* language;
        QLocale::Language locale;
    };
    for (const Shot& shot :
         {Shot{"E", QLocale::English}, Shot{"D", QLocale::Dutch}, Shot{"F", QLocale::French}}) {
        LocaleScope locale(shot.locale);
        ShipmentList::Options o;
        o.language = QString::fromUtf8(shot.language);
        ShipmentList s(o);
        // Stops here if the day is incomplete, since select needs 2104 to be in the grid.
        ASSERT_EQ(s.grid().Rows(), 9);
        s.select(2104);
        // One picture per language, such as shipment_list_E.png; the returned list must be empty
        // and is printed when it is not.
        const QStringList cut =
            saveScreenShot(&s.window, QStringLiteral("shipment_list_%1.png").arg(o.language));
        EXPECT_TRUE(cut.isEmpty()) << cut.join('|').toStdString();
    }
}

TEST(ShipmentListCarrier, TheCarriersAddressComesFromItsCode)
{
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    // ROUTL and NOBODY both give an empty text, not an error. The apostrophe in O'X would end a
    // quoted SQL literal early, so it has to be handled for the lookup to come back empty without
    // a message box.
    const std::pair<const char*, const char*> cases[] = {
        {"NORDF", "dispatch@nordfret.example.com"},
        {"EXPRS", "info@expresskoeriers.example.com"},
        {"ROUTL", ""},
        {"NOBODY", ""},
        {"O'X", ""},
    };
    for (const auto& [code, address] : cases)
        EXPECT_EQ(s.list->GetEmailForCarrier(QString::fromUtf8(code)), QString::fromUtf8(address)) << code;
    EXPECT_TRUE(s.boxes.shown().empty());
}
