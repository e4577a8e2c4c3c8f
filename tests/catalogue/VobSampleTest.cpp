// The catalogue against the demo database: its set-up for each kind of user, its screen states,
// the list and the detail of a sample, its field checks and its error report.

#include "CatalogueFixture.h"
#include "ScreenShot.h"
#include "TestHelpers.h"
#include "controls/checkview/KelCheckList.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/FaultInjectingEngine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Catalogue = CatalogueFixture;

// Asks for the roles in a fixed order, so the visible buttons come out as one comparable text: AED
// for the administrator, E for a stock manager, empty when none of the three shows.
QString buttons(ToolbarControl* toolbar)
{
    QString shown;
    for (const char* role : {"A", "E", "D"}) {
        if (toolbar->ButtonVisible(QLatin1String(role)))
            shown += QLatin1String(role);
    }
    return shown;
}

// One user to open the catalogue with (code, login and requested language), followed by what the
// set-up must have made of him.
struct UserCase
{
    const char* label;
    int code;
    const char* login;
    const char* language;
    // The table expects 1 for the administrator, 2 for a translator, 4 for a stock manager and 0
    // for a plain user.
    int flags;
    // One letter per language the user translates into: DF covers D and F but not E.
    const char* languages;
    // The stock manager's own department; 0 for users who have none.
    int department;
    // May differ from the requested language: the administrator asks for D and ends up in E.
    const char* languageAfter;
    const char* buttons;
    bool everyMarket;
};

// One database serves all the users in turn, so each pass has to end with Unload_Q_Com before the
// next user is opened. The two passes for user 11 differ in the language alone: D is among his
// languages DF and gives him the edit button, E is not and leaves him without buttons.
TEST_F(Catalogue, EachDemoUserGetsHisRightsButtonsAndMarketList)
{
    const UserCase cases[] = {
        {"administrator in Dutch works in English", 1, "DEMO", "D", 1, "", 0, "E", "AED", true},
        {"stock manager starts in the master language", 2, "HKELLER", "D", 4, "", 1, "D", "E", true},
        {"stock manager in English", 2, "HKELLER", "E", 4, "", 1, "E", "E", true},
        {"translator into Dutch", 11, "LVERMEER", "D", 2, "DF", 0, "D", "E", false},
        {"translator in a language he does not translate", 11, "LVERMEER", "E", 2, "DF", 0, "E", "", false},
        {"plain user", 12, "PMARTIN", "F", 0, "", 0, "F", "", false},
    };
    makeDatabase();
    for (const UserCase& c : cases) {
        SCOPED_TRACE(c.label);
        m_boxes.clear();
        ASSERT_TRUE(open(c.code, QString::fromUtf8(c.login), QString::fromUtf8(c.language)))
            << m_boxes.texts().join('|').toStdString();
        // A set-up can return true and still have shown a message, so the boxes are checked
        // separately from the result.
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
        EXPECT_TRUE(sample().Initialized());
        EXPECT_EQ(probe().rights().Flags, c.flags);
        EXPECT_EQ(probe().rights().Languages, QString::fromUtf8(c.languages));
        EXPECT_EQ(probe().rights().Department, c.department);
        EXPECT_EQ(sample().Language_Code(), QString::fromUtf8(c.languageAfter));
        EXPECT_EQ(buttons(probe().toolbar()), QString::fromUtf8(c.buttons));
        EXPECT_EQ(probe().toolbar()->CurrentFace(), QStringLiteral("0"));
        EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
        EXPECT_TRUE(probe().frame(0)->isVisible());
        EXPECT_FALSE(probe().frame(1)->isVisible());
        // Everybody else sees the markets of the connection's login, not of the effective name.
        const QString request = probe().marketFilter()->Request();
        EXPECT_EQ(request.contains(QStringLiteral("Vob_E_LogisticMarkets_lst")), c.everyMarket)
            << request.toStdString();
        EXPECT_EQ(request.contains(QStringLiteral("sUser_sName()")), !c.everyMarket);
        // A stock row per department, 350 twips apart, each with its unit list.
        const std::vector<int> departments = probe().departments();
        ASSERT_EQ(departments, (std::vector<int>{0, 1, 2}));
        // Pixels are whole, so the distance rarely converts back exactly. At 96 dpi a pixel is 15
        // twips: 350 twips become 23 pixels, which read back as 345. The tolerance of 15 allows
        // for one pixel.
        EXPECT_NEAR(Twips::fromPixelsY(probe().department(2)->y() - probe().department(1)->y()), 350, 15);
        // Row 0 exists but stays hidden. isVisibleTo asks about the row relative to the stock
        // frame; isVisible would also depend on the ancestors, and the detail frame has just been
        // found hidden.
        EXPECT_FALSE(probe().department(0)->isVisibleTo(probe().stockFrame()));
        EXPECT_TRUE(probe().department(1)->isVisibleTo(probe().stockFrame()));
        EXPECT_GT(probe().unit(1)->Count(), 0);
        EXPECT_GT(probe().unit(2)->Count(), 0);
        sample().Unload_Q_Com();
    }
}

// The user is the administrator in each case, yet a missing translator or stock manager row stops
// him as well: the set-up needs the three definitions whoever opens the catalogue. The database is
// rebuilt per key, so one row is missing at a time and the log starts afresh.
TEST_F(Catalogue, AMissingRightsRowStopsTheSetUpWithItsSourceChain)
{
    const std::pair<const char*, const char*> cases[] = {
        {"VOB_SAMPLE_ADMIN",
         "Admin rights were not defined. Check definition of VOB_SAMPLE_ADMIN in Q_Config."},
        {"VOB_SAMPLE_TRAN",
         "Translator rights were not defined. Check definition of VOB_SAMPLE_TRAN in Q_Config."},
        {"VOB_SAMPLE_STOCKMNGR",
         "Stock manager rights were not defined. Check definition of VOB_SAMPLE_STOCKMNGR in Q_Config."},
    };
    for (const auto& [key, description] : cases) {
        SCOPED_TRACE(key);
        makeDatabase({QStringLiteral("DELETE FROM Q_Config WHERE cfg_key = '%1'").arg(QLatin1String(key))});
        m_boxes.clear();
        EXPECT_FALSE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
        EXPECT_FALSE(sample().Initialized());
        // The source chain runs from the outermost procedure to the place that raised the error,
        // joined by the character U+00AE. The box and the log entry must carry the same chain.
        const QString chain = QStringLiteral("Load_Q_Com()\u00AEGlobal::GetUserRight()\u00AEmo_db.RowCount");
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: Load_Q_Com()"));
        EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("Error occured, please contact IT\r\n") + chain +
                                               QStringLiteral("\r\nDescription: ") +
                                               QLatin1String(description));
        const QStringList log =
            column(QStringLiteral("SELECT Log_Message FROM Q_Log WHERE Log_App LIKE 'Vob_Sample%'"));
        ASSERT_EQ(log.size(), 1);
        // endsWith leaves the beginning of the entry open. The log adds a full stop of its own to
        // the description, which already ends in one, so the expected text closes with two.
        EXPECT_TRUE(log[0].endsWith(QStringLiteral(" exception raised. Err.Number:2405, Err.Source:") +
                                    chain + QStringLiteral(", Err.Description ") +
                                    QLatin1String(description) + '.'))
            << log[0].toStdString();
    }
}

// Differs from a missing row in that the query itself fails. The sample is built by hand here so
// that the fault can be armed between setting the user and Load_Q_Com. The error must surface
// under the same title and the same first two links of the chain, and the catalogue must remain
// uninitialised.
TEST_F(Catalogue, AFailingRightsQueryStopsTheSetUp)
{
    makeDatabase();
    m_sample = std::make_unique<VobSample>();
    m_sample->setDB(&db());
    m_sample->setUcode(1);
    db().faultSeam().failMatching(QStringLiteral("VOB_SAMPLE_TRAN"), 208,
                                  QStringLiteral("no such procedure"));
    EXPECT_FALSE(m_sample->Load_Q_Com());
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: Load_Q_Com()"));
    EXPECT_TRUE(m_boxes.shown()[0].text.contains(QStringLiteral("Load_Q_Com()\u00AEGlobal::GetUserRight()")))
        << m_boxes.shown()[0].text.toStdString();
    EXPECT_FALSE(m_sample->Initialized());
}

// Unlike a missing rights row, a missing toolbar row is no error: open succeeds, no box appears
// and the list frame shows, with none of the three buttons visible.
TEST_F(Catalogue, WithoutItsToolbarRowTheCatalogueIsSetUpWithoutButtons)
{
    makeDatabase({QStringLiteral("DELETE FROM Toolbars_Users WHERE User_Code = 0 AND App_Id = 1")});
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(buttons(probe().toolbar()), QString());
    EXPECT_TRUE(probe().frame(0)->isVisible());
}

// The valid code 11 goes in first so that the refusal can be told from a reset: after the 0 is
// rejected, Ucode must still give 11. The setter reports the error in a box itself, so the caller
// gets no exception.
TEST_F(Catalogue, AUserCodeOfZeroIsRefusedAndTheCodeBeforeStays)
{
    makeDatabase();
    VobSample sample;
    sample.setDB(&db());
    sample.setUcode(11);
    sample.setUcode(0);
    EXPECT_EQ(sample.Ucode(), 11);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: UCode(Let)"));
    EXPECT_TRUE(m_boxes.shown()[0].text.endsWith(
        QStringLiteral("Description: Wrong argument value (UCode=0). Check user settings please.")));
}

// A department's code serves as the index of its stock row. 40000 and -1 name elements that cannot
// be made, while 0 collides with the hidden row that is there before the departments are loaded,
// hence the different message. Each case gets a new database, since the odd department is inserted
// while it is built.
TEST_F(Catalogue, ADepartmentCodeThatCannotIndexAStockRowStopsTheSetUp)
{
    const std::pair<int, const char*> cases[] = {
        {40000, "Control array element '40000' doesn't exist"},
        {-1, "Control array element '-1' doesn't exist"},
        {0, "Object already loaded"},
    };
    for (const auto& [code, description] : cases) {
        SCOPED_TRACE(code);
        makeDatabase({QStringLiteral("INSERT INTO Vob_SampleDepartment (SDP_Code, Language_Code, SDP_Desc) "
                                     "VALUES (%1, 'E', 'Odd')")
                          .arg(code)});
        m_boxes.clear();
        EXPECT_FALSE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
        EXPECT_FALSE(sample().Initialized());
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: Load_Q_Com()"));
        EXPECT_TRUE(m_boxes.shown()[0].text.endsWith(QLatin1String(description)))
            << m_boxes.shown()[0].text.toStdString();
    }
}

// ---- Screen states ------------------------------------------------------------------------------

struct StateCase
{
    // The state name handed to UpdateUI, which state() must give back afterwards.
    const char* state;
    int user;
    const char* language;
    // 0 is the list and 1 the detail; the other one must be hidden.
    int frame;
    bool text;  // the description may be typed in
    bool price; // the price may be typed in
    // Whether the group can be chosen; in this table that holds for a new sample and not for an
    // update.
    bool group;
    bool category;
    bool markets; // the market list shows
    // The role whose list the market control shows: Edit where markets may be changed, otherwise
    // Main.
    const char* role;
    // The toolbar face: 0 with the list, 2 for viewing, 1 for the other detail states.
    const char* face;
};

// The state alone does not decide what is open for input; the user's rights count too. In
// SampleDoc.Upd the administrator may change description, price and category, while the stock
// manager may change none of them. The translator's state opens the description alone and hides
// the markets.
TEST_F(Catalogue, EachStateShowsItsFrameControlsAndFace)
{
    const StateCase cases[] = {
        {"SampleDoc.Upd", 1, "E", 1, true, true, false, true, true, "Edit", "1"},
        {"SampleDoc.Upd", 2, "E", 1, false, false, false, false, true, "Main", "1"},
        {"SampleDoc.Tran", 11, "D", 1, true, false, false, false, false, "Main", "1"},
        {"SampleDoc.Add", 1, "E", 1, true, true, true, true, true, "Edit", "1"},
        {"SampleDoc.View", 12, "F", 1, false, false, false, false, true, "Main", "2"},
        {"SampleDoc.Del", 1, "E", 1, false, false, false, false, true, "Main", "1"},
        {"SampleDoc.Main", 1, "E", 0, false, false, false, false, true, "Main", "0"},
    };
    makeDatabase();
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " user " << c.user);
        // The same login goes with each user code: the expected controls follow from the code, not
        // from the name.
        ASSERT_TRUE(open(c.user, QStringLiteral("X"), QString::fromUtf8(c.language)));
        // Goes through the view state first, so that each state is entered from the detail.
        // Without it the SampleDoc.Main case would prove nothing, because the catalogue already
        // stands in that state after opening.
        probe().UpdateUI(QStringLiteral("SampleDoc.View"));
        probe().UpdateUI(QString::fromUtf8(c.state));
        EXPECT_EQ(probe().state(), QString::fromUtf8(c.state));
        EXPECT_EQ(probe().frame(c.frame)->isVisible(), true);
        EXPECT_EQ(probe().frame(1 - c.frame)->isVisible(), false);
        // For the list state the detail controls are not looked at, so the flags and the role in
        // the SampleDoc.Main row of the table are not compared.
        if (c.frame == 1) {
            EXPECT_EQ(!probe().sampleText()->isReadOnly(), c.text);
            EXPECT_EQ(!probe().price()->isReadOnly(), c.price);
            EXPECT_EQ(probe().group()->isEnabled(), c.group);
            EXPECT_EQ(probe().category()->isEnabled(), c.category);
            // Drop flag and date are never typed in by hand.
            EXPECT_FALSE(probe().dropFlag()->isEnabled());
            EXPECT_TRUE(probe().dropDate()->isReadOnly());
            EXPECT_EQ(probe().markets()->isVisible(), c.markets);
            EXPECT_EQ(probe().markets()->GetVisibleList(), QString::fromUtf8(c.role));
        }
        EXPECT_EQ(probe().toolbar()->CurrentFace(), QString::fromUtf8(c.face));
        sample().Unload_Q_Com();
    }
}

// SetEnabledCtrl means something different per kind of control. A text field turns read-only and
// takes the button colour as its background, while a check box or a drop-down list is really
// disabled. Code that wants to know whether a text field is locked must therefore ask isReadOnly,
// not isEnabled.
TEST_F(Catalogue, ControlsAreEnabledByTheirKind)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    QLineEdit* text = probe().spare(1);
    probe().SetEnabledCtrl(text, false);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->isEnabled()); // still readable and selectable
    EXPECT_EQ(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    probe().SetEnabledCtrl(text, true);
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    probe().SetEnabledCtrl(probe().internet(), false);
    EXPECT_FALSE(probe().internet()->isEnabled());
    probe().SetEnabledCtrl(probe().group(), false);
    EXPECT_FALSE(probe().group()->isEnabled());
    // The market list changes role instead, a label stays as it is.
    probe().SetEnabledCtrl(probe().markets(), false);
    EXPECT_TRUE(probe().markets()->isEnabled());
    // Whichever label of the detail frame is found first will do; the check for null comes before
    // it is used.
    auto* label = probe().frame(1)->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    probe().SetEnabledCtrl(label, false);
    EXPECT_TRUE(label->isEnabled());
}

// Indexes from 0 upwards count from the front, negative ones from the end, with -1 as the last
// part. SampleDoc.Upd has two parts, so 2 and -3 both fall outside and give an empty text instead
// of an error.
TEST_F(Catalogue, GetStringTakesAPartByIndexOrFromTheEnd)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    // A delimiter of several characters counts as a whole. Two delimiters in a row enclose an
    // empty part: a..b has three parts, and both 1 and -2 reach the empty middle one.
    const std::tuple<const char*, long, const char*, const char*> cases[] = {
        {"SampleDoc.Upd", -1, ".", "Upd"},
        {"SampleDoc.Upd", 0, ".", "SampleDoc"},
        {"SampleDoc.Upd", 1, ".", "Upd"},
        {"SampleDoc.Upd", 2, ".", ""},
        {"SampleDoc.Upd", -3, ".", ""},
        {"a\u00AE\u00A9b", 1, "\u00AE\u00A9", "b"},
        {"", 0, ".", ""},
        {"a..b", 1, ".", ""},
        {"a..b", -2, ".", ""},
    };
    for (const auto& [text, index, delimiter, part] : cases)
        EXPECT_EQ(probe().GetString(QString::fromUtf8(text), index, QString::fromUtf8(delimiter)),
                  QString::fromUtf8(part))
            << text << " " << index;
}

// ---- The list and the detail --------------------------------------------------------------------

TEST_F(Catalogue, TheListComesThroughTheReloadPictureAndARowShowsItsDetail)
{
    // Opening alone leaves the grid empty; the rows come with the reload. Choosing a row then
    // loads the record, fills the detail and moves the catalogue to the view state.
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    EXPECT_EQ(probe().grid()->Rows(), 0);
    reloadList();
    EXPECT_GT(probe().grid()->Rows(), 5);
    EXPECT_EQ(rowOf(1010), -1) << "dropped samples stay out of the default list";
    const QStringList listCuts = saveScreenShot(&sample(), QStringLiteral("catalogue_list.png"));
    EXPECT_TRUE(listCuts.isEmpty()) << listCuts.join('|').toStdString();

    const int row = rowOf(1007);
    ASSERT_GE(row, 0);
    chooseRow(row);
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.View"));
    EXPECT_TRUE(probe().frame(1)->isVisible());
    // A cursor of 0 stands for no record, and ResetDetail would show a blank detail for it.
    EXPECT_NE(probe().recordCursor(), 0);
    EXPECT_FALSE(probe().sampleText()->text().isEmpty());
    EXPECT_EQ(probe().currency()->Text().isEmpty(), false);
    EXPECT_TRUE(probe().ovix()->isChecked());
    // Department 1 holds none of 1007 any more; the administrator keeps no stock.
    EXPECT_TRUE(probe().department(1)->isChecked());
    // The tick tells that the department has a stock row, not that anything is in stock: here the
    // row is ticked with a quantity of 0. A department without a row is unticked and its quantity
    // is empty.
    EXPECT_EQ(probe().quantity(1)->text(), QStringLiteral("0"));
    EXPECT_FALSE(probe().department(1)->isEnabled());
    const QStringList detailCuts = saveScreenShot(&sample(), QStringLiteral("catalogue_detail.png"));
    EXPECT_TRUE(detailCuts.isEmpty()) << detailCuts.join('|').toStdString();
}

// Compares the whole request text, so a change in the order or the defaults of the arguments shows
// up here. The login is quoted for SQL by doubling its apostrophe: O'Hara becomes 'O''Hara'.
TEST_F(Catalogue, TheListRequestTakesTheDefaultFiltersAndQuotesTheLogin)
{
    makeDatabase();
    ASSERT_TRUE(open(11, QStringLiteral("O'Hara"), QStringLiteral("D")));
    reloadList();
    const Value requests = probe().grid()->Requests();
    // Makes sure there is an array before its first element is read.
    ASSERT_TRUE(requests.isArray());
    // No dropped choice lists samples in use, no year every year.
    EXPECT_EQ(requests.at(0).toText(),
              QStringLiteral("EXEC Vob_SampleDoc_load 0, 0, '', 1, Null, 0, 'D', 2, 'O''Hara'"));
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// The same stored date must follow the locale in both order and separator. With 31 as the day, a
// swapped day and month could not pass unnoticed.
TEST_F(Catalogue, TheDetailShowsTheDropDateInTheLocaleAndInUseMarketsReadOnly)
{
    const std::pair<QLocale::Language, const char*> locales[] = {
        {QLocale::English, "31/1/2024"},
        {QLocale::German, "31.1.2024"},
    };
    makeDatabase();
    for (const auto& [language, shown] : locales) {
        // Lives until the end of the pass, so the locale is in force while the catalogue is opened
        // and the detail filled.
        LocaleScope locale(language,
                           language == QLocale::English ? QLocale::UnitedKingdom : QLocale::Germany);
        ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
        // Loads the record directly, because 1010 is dropped and does not appear in the default
        // list. Item_LoadDB sets the record cursor, and ResetDetail then fills the controls from
        // it, so the two calls have to come in this order.
        probe().Item_LoadDB(1010, QStringLiteral("E"));
        probe().ResetDetail(probe().recordCursor());
        EXPECT_EQ(probe().dropDate()->text(), QString::fromUtf8(shown));
        EXPECT_TRUE(probe().dropFlag()->isChecked());
        EXPECT_FALSE(probe().internet()->isChecked());
        sample().Unload_Q_Com();
    }
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    probe().Item_LoadDB(1004, QStringLiteral("E"));
    probe().ResetDetail(probe().recordCursor());
    EXPECT_TRUE(probe().internet()->isChecked());
    // Each role of the market control has a list of its own, so the items are taken from the Edit
    // list, whichever role is showing.
    KelCheckList* edit = probe().markets()->RoleList(Value("Edit"));
    ASSERT_NE(edit, nullptr);
    int readOnly = 0;
    for (const auto& item : edit->Items())
        readOnly += item->ReadOnly ? 1 : 0;
    EXPECT_EQ(readOnly, 1) << "BE is in use for 1004";
}

// The stock manager gets the row of department 1 open and that of department 2 locked. Within his
// own row the minimum can be typed in, but the quantity stays read-only.
TEST_F(Catalogue, OnlyTheStockManagersOwnDepartmentRowMayChange)
{
    makeDatabase();
    ASSERT_TRUE(open(2, QStringLiteral("HKELLER"), QStringLiteral("E")));
    // The own department is the list's filter; the list shows without the reload picture.
    probe().FillSampleGrid(1);
    const int row = rowOf(1002);
    ASSERT_GE(row, 0);
    chooseRow(row);
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.View"));
    EXPECT_TRUE(probe().department(1)->isChecked());
    EXPECT_EQ(probe().quantity(1)->text(), QStringLiteral("8"));
    EXPECT_EQ(probe().minimum(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(probe().maximum(1)->text(), QStringLiteral("200"));
    // isEnabledTo looks at the row relative to the stock frame, so a disabled frame around it
    // would not change the answer.
    EXPECT_TRUE(probe().department(1)->isEnabledTo(probe().stockFrame()));
    EXPECT_FALSE(probe().minimum(1)->isReadOnly());
    EXPECT_TRUE(probe().quantity(1)->isReadOnly()) << "quantities change only through an adjustment";
    // Department 2 holds none of 1002.
    EXPECT_FALSE(probe().department(2)->isChecked());
    EXPECT_FALSE(probe().department(2)->isEnabled());
    // Empty, not 0: without a stock row there is no quantity to show.
    EXPECT_TRUE(probe().quantity(2)->text().isEmpty());
}

// The flags in the record are compared exactly: a small x and an X followed by a blank leave their
// boxes unticked, and the plain X ticks the drop flag. The currency XTS must end up selected even
// though the list does not offer it by itself.
TEST_F(Catalogue, ARecordShowsOnlyAnExactXAsTickedAndAddsACurrencyTheListLacks)
{
    makeDatabase(
        {QStringLiteral("INSERT INTO Currencies (CURR_Code, CURR_Name) VALUES ('XTS', 'Test units')"),
         QStringLiteral("UPDATE Vob_SampleDoc SET SD_CURR_Code = 'XTS', internet_flag = 'x', "
                        "Ovix_Product = 'X ', drop_flag = 'X' WHERE SD_code = 1003")});
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    probe().Item_LoadDB(1003, QStringLiteral("E"));
    probe().ResetDetail(probe().recordCursor());
    EXPECT_FALSE(probe().internet()->isChecked());
    EXPECT_FALSE(probe().ovix()->isChecked());
    EXPECT_TRUE(probe().dropFlag()->isChecked());
    // A record whose currency found no entry would leave nothing selected, so the pointer is
    // checked before its key is read.
    ASSERT_NE(probe().currency()->SelectedItem(), nullptr);
    EXPECT_EQ(probe().currency()->SelectedItem()->Key().toText(), QStringLiteral("XTS"));
}

// Fills the detail from 1006 first and then resets it with cursor 0, so the test sees old values
// being cleared, not merely fields that were blank from the start.
TEST_F(Catalogue, ABlankDetailOffersEurosPiecesAndZeroSpares)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    probe().Item_LoadDB(1006, QStringLiteral("E"));
    probe().ResetDetail(probe().recordCursor());
    // Proves that there was something to clear; otherwise the checks below would pass for a record
    // that never reached the controls.
    ASSERT_FALSE(probe().sampleText()->text().isEmpty());
    probe().ResetDetail(0);
    EXPECT_TRUE(probe().sampleText()->text().isEmpty());
    EXPECT_TRUE(probe().price()->text().isEmpty());
    // Spares 3 and 4 start at 0, whereas spare 1 starts empty.
    EXPECT_EQ(probe().spare(3)->text(), QStringLiteral("0"));
    EXPECT_EQ(probe().spare(4)->text(), QStringLiteral("0"));
    EXPECT_TRUE(probe().spare(1)->text().isEmpty());
    ASSERT_NE(probe().currency()->SelectedItem(), nullptr);
    EXPECT_EQ(probe().currency()->SelectedItem()->Key().toText(), QStringLiteral("EUR"));
    ASSERT_NE(probe().unit(1)->SelectedItem(), nullptr);
    EXPECT_EQ(probe().unit(1)->SelectedItem()->Key().toText(), QStringLiteral("PC"));
    EXPECT_FALSE(probe().department(1)->isChecked());
    EXPECT_FALSE(probe().ovix()->isChecked());
}

// ---- Checks and the error report ----------------------------------------------------------------

TEST_F(Catalogue, ARefusedFieldGetsItsMessageAndTheFocus)
{
    // Starts from a complete record in the update state, so the price is the one thing Item_Check
    // can object to.
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    probe().Item_LoadDB(1006, QStringLiteral("E"));
    probe().ResetDetail(probe().recordCursor());
    probe().UpdateUI(QStringLiteral("SampleDoc.Upd"));
    // Taken before the first refusal and compared at the end: a refused field is the user's affair
    // and must not add to the error log.
    const int logged = column(QStringLiteral("SELECT Log_Code FROM Q_Log")).size();

    // 1e3 would pass an ordinary conversion to a floating-point number, so its refusal shows that
    // the check is stricter than that.
    const std::pair<const char*, const char*> prices[] = {
        {"1e3", "Price is not a valid number."},
        {"", "Please fill in Price."},
    };
    for (const auto& [typed, message] : prices) {
        SCOPED_TRACE(typed);
        m_boxes.clear();
        // Puts the focus elsewhere first, so that finding it on the price afterwards is the work
        // of Item_Check.
        probe().sampleText()->setFocus();
        probe().price()->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(probe().Item_Check());
        EXPECT_EQ(m_boxes.texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_TRUE(probe().price()->hasFocus());
    }
    probe().price()->setText(QStringLiteral("12.5"));
    m_boxes.clear();
    EXPECT_TRUE(probe().Item_Check()) << m_boxes.texts().join('|').toStdString();

    // A control that cannot take the focus still brings its message, not an error report.
    probe().price()->setText(QStringLiteral("x"));
    probe().price()->hide();
    m_boxes.clear();
    EXPECT_FALSE(probe().Item_Check());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Price is not a valid number.")});
    EXPECT_EQ(column(QStringLiteral("SELECT Log_Code FROM Q_Log")).size(), logged);
}

TEST_F(Catalogue, TheChecksGoInTheOrderOfTheFormAndByState)
{
    // Each field is a bit of its own, so a case can blank several at once: Sample | Price |
    // Category is 1 + 2 + 4 = 7.
    enum Blank
    {
        Sample = 1,
        Price = 2,
        Category = 4,
        Group = 8,
        Currency = 16
    };
    struct Case
    {
        const char* state;
        int blank;
        const char* message; // empty: the detail passes
    };
    // One message comes per check, for the first field that fails. Taking blanks away one by one
    // shows the order: group, category, price with currency, then sample. The group is checked in
    // the update state too, although it cannot be chosen there. The translator's state checks the
    // sample and passes over the other four, and the view state lets blanks through.
    const Case cases[] = {
        {"SampleDoc.Upd", 0, ""},
        {"SampleDoc.Upd", Sample, "Please fill in Sample."},
        {"SampleDoc.Upd", Sample | Currency, "Please fill in Price."}, // the currency goes with the price
        {"SampleDoc.Upd", Sample | Price, "Please fill in Price."},
        {"SampleDoc.Upd", Sample | Price | Category, "Please fill in Category."},
        {"SampleDoc.Upd", Sample | Price | Category | Group, "Please fill in Group."},
        {"SampleDoc.Add", Sample, "Please fill in Sample."},
        {"SampleDoc.Tran", Price | Category | Group | Currency, ""},
        {"SampleDoc.Tran", Sample, "Please fill in Sample."},
        {"SampleDoc.View", Sample | Price, ""},
    };
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.blank);
        // Loads and fills the detail again in each pass, which undoes the blanks of the case
        // before. The state has to be set before Item_Check, because it decides which fields are
        // checked.
        probe().Item_LoadDB(1006, QStringLiteral("E"));
        probe().ResetDetail(probe().recordCursor());
        probe().UpdateUI(QString::fromUtf8(c.state));
        if (c.blank & Sample)
            probe().sampleText()->clear();
        if (c.blank & Price)
            probe().price()->clear();
        // The drop-down lists are blanked by taking their selection away.
        if (c.blank & Category)
            probe().category()->setSelectedItem(nullptr);
        if (c.blank & Group)
            probe().group()->setSelectedItem(nullptr);
        if (c.blank & Currency)
            probe().currency()->setSelectedItem(nullptr);
        m_boxes.clear();
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(probe().Item_Check(), message.isEmpty());
        EXPECT_EQ(m_boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }
}

// The minimum and maximum of the own department must be whole numbers, filled in and in order. 300
// against 200 breaks the order, 5.5 is not whole, and 10000000 is one above the upper limit of
// 9999999. The first case passes with 8 in stock against a minimum of 10: a low quantity does not
// make Item_Check refuse.
TEST_F(Catalogue, TheStockManagersRowIsCheckedForAMinimumAboveItsMaximum)
{
    makeDatabase();
    ASSERT_TRUE(open(2, QStringLiteral("HKELLER"), QStringLiteral("E")));
    probe().FillSampleGrid(1);
    chooseRow(rowOf(1002));
    probe().UpdateUI(QStringLiteral("SampleDoc.Upd"));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"10", "200", ""},
        {"300", "200", "Quantity Max is less than Min."},
        {"5.5", "200",
         "Min is not a plain number.\r\nType digits only; a whole number takes no decimal separator."},
        {"10", "10000000", "Max must be between 0 and 9999999."},
        {"", "200", "Please fill in Min."},
    };
    for (const auto& [minimum, maximum, message] : cases) {
        SCOPED_TRACE(minimum);
        probe().minimum(1)->setText(QString::fromUtf8(minimum));
        probe().maximum(1)->setText(QString::fromUtf8(maximum));
        m_boxes.clear();
        const QString expected = QString::fromUtf8(message);
        EXPECT_EQ(probe().Item_Check(), expected.isEmpty());
        EXPECT_EQ(m_boxes.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

// GetInternet_flag turns the box into the value to be stored: X when ticked, empty when unticked.
// Undecided means that the value comes from the record's field, which is X for 1004.
TEST_F(Catalogue, AThreeStateBoxLeftUndecidedKeepsTheRecordsValue)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    probe().Item_LoadDB(1004, QStringLiteral("E"));
    QCheckBox* box = probe().internet();
    const int record = probe().recordCursor();
    // Allows the third state, which a plain check box does not offer.
    box->setTristate(true);
    const std::tuple<Qt::CheckState, const char*, const char*> cases[] = {
        {Qt::Checked, "internet_flag", "X"},
        {Qt::Unchecked, "internet_flag", ""},
        {Qt::PartiallyChecked, "internet_flag", "X"},
    };
    for (const auto& [checkState, field, value] : cases) {
        box->setCheckState(checkState);
        EXPECT_EQ(probe().GetInternet_flag(box, record, QString::fromUtf8(field)), QString::fromUtf8(value));
    }
    box->setCheckState(Qt::PartiallyChecked);
    // Without a record there is nothing to keep, so the undecided box gives an empty value.
    EXPECT_EQ(probe().GetInternet_flag(box, 0, QStringLiteral("internet_flag")), QString());
    // The undecided box makes the method read the field, so an unknown field name comes out as
    // error 2407.
    const KelError error = raised([&] { probe().GetInternet_flag(box, record, QStringLiteral("no_flag")); });
    EXPECT_EQ(error.number(), 2407);
    EXPECT_EQ(error.description(), QStringLiteral("Field no_flag is not part of record."));
}

TEST_F(Catalogue, MessagesJoinTheirLinesAndAFailingQueryIsRaised)
{
    makeDatabase(
        {QStringLiteral("INSERT INTO Error_Message (Language_Code, MsgID, Msg_Line, Message_Text) VALUES "
                        "('E', 9001, 2, 'second'), ('E', 9001, 1, 'first'), ('D', 9001, 1, 'eerste')")});
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    EXPECT_EQ(probe().MsgText(9001, QStringLiteral("E"), QStringLiteral("#x")),
              QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(probe().MsgText(9001, QStringLiteral("D"), QStringLiteral("#x")), QStringLiteral("eerste"));
    EXPECT_EQ(probe().MsgText(9001, QStringLiteral("F"), QStringLiteral("#x")), QStringLiteral("#x"));
    // The apostrophe must reach the query as part of the value: the result is the fallback, as for
    // an unknown language, and not a failing statement.
    EXPECT_EQ(probe().MsgText(9001, QStringLiteral("E'"), QStringLiteral("#x")), QStringLiteral("#x"));
    // Armed last, because the calls above depend on the same query working. A failing query must
    // not be mistaken for a missing message, so it is raised instead of giving the fallback.
    db().faultSeam().failMatching(QStringLiteral("error_message"), 208, QStringLiteral("no such table"));
    const KelError error = raised([&] { probe().MsgText(9001, QStringLiteral("E"), QStringLiteral("#x")); });
    EXPECT_TRUE(error.source().startsWith(QStringLiteral("Global::MsgText()\u00AEGlobal::OpenSQLSafe")))
        << error.source().toStdString();
}

// Error 2408 marks a check that was refused; the user has had his message by then, so ShowError
// neither shows nor logs it. Another number, here 2407, gives one box and one log entry.
TEST_F(Catalogue, TheErrorReportLogsAndShowsButStaysSilentForARefusedCheck)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    m_boxes.clear();
    probe().ShowError(QStringLiteral("tlb_main_ButtonClick()"), KelError(2408, QStringLiteral("refused")));
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(
        column(QStringLiteral("SELECT Log_Message FROM Q_Log WHERE Log_App LIKE 'Vob_Sample%'")).isEmpty());

    // The error brings its own source, Item_Save(), and ShowError puts the name of the handler in
    // front: the outermost procedure comes first in the chain.
    probe().ShowError(
        QStringLiteral("tlb_main_ButtonClick()"),
        KelError(2407, QStringLiteral("Field X is not part of record."), QStringLiteral("Item_Save()")));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: tlb_main_ButtonClick()"));
    EXPECT_EQ(m_boxes.shown()[0].text,
              QStringLiteral("Error occured, please contact IT\r\ntlb_main_ButtonClick()\u00AEItem_Save()\r\n"
                             "Description: Field X is not part of record."));
    const QStringList log = column(
        QStringLiteral("SELECT Log_Message FROM Q_Log WHERE Log_App LIKE 'Vob_Sample%' AND Log_Type = 'E'"));
    ASSERT_EQ(log.size(), 1);
    // The description ends in a full stop and the log adds another, hence the two at the end.
    EXPECT_TRUE(
        log[0].endsWith(QStringLiteral(" exception raised. Err.Number:2407, Err.Source:tlb_main_ButtonClick()"
                                       "\u00AEItem_Save(), Err.Description Field X is not part of record..")))
        << log[0].toStdString();
    EXPECT_TRUE(sample().isVisible()) << "the catalogue goes on";
}

// An unknown language is answered with 0 and not with an error, so a caller has to reckon with 0
// as a result.
TEST_F(Catalogue, ALanguageWithoutARowHasCodePageZero)
{
    makeDatabase();
    ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
    EXPECT_EQ(probe().GetCodePageFromLanguage(db(), QStringLiteral("E")), 1252);
    EXPECT_EQ(probe().GetCodePageFromLanguage(db(), QStringLiteral("Q")), 0);
}

} // namespace
