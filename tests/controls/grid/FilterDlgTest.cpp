/*
 * Tests the translation of a window's captions from database rows, and the filter dialog that
 * takes its own captions from the same kind of rows. The first half fills Screen_Constants, runs
 * Globals::LoadLabels() over a LabelWindow and compares captions and tags. The second half opens a
 * FilterDlg through its fixture, works it with clicks and keys, and reads back the result, the two
 * filter values, the recorded message boxes and the log table. Each test has its own database,
 * while the DPI override and the program facts are set in SetUp() and put back in TearDown().
 */
#include "controls/grid/FilterDlg.h"
#include "CaseLabel.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "TestHelpers.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/grid/LoadLabels.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// ---- the screen translation procedure --------------------------------------------------------

QString row(const char* language, const char* field, const char* text)
{
    // The three values are filled in by one arg() call, so a percent sign in a text is not taken
    // for a place marker. They stand between the quotes as they are, so a text passed here must
    // not contain an apostrophe.
    return QStringLiteral("INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT) "
                          "VALUES ('Test_Labels', '%1', '%2', '%3')")
        .arg(QString::fromUtf8(language), QString::fromUtf8(field), QString::fromUtf8(text));
}

// Gives each of the languages E, D and F nine control texts and a window title under the screen
// name Test_Labels. Rows and controls meet through the field name, which equals the control's tag
// except for the grid, whose title is stored under its tag plus "_Title".
TestDatabase::Options labelRows()
{
    TestDatabase::Options options;
    const char* languages[] = {"E", "D", "F"};
    // Each column belongs to the field at the same index in fields, so the two arrays have to be
    // changed together. The \x escapes are UTF-8 bytes that row() decodes. Such an escape swallows
    // all hex digits that follow it, so a next letter from a to f would need a new literal.
    const char* texts[3][9] = {
        {"Name", "Go", "All", "One", "Box", "Inside", "First\u00AE\u00A9Second", "Orders", "File"},
        {"Naam", "Start", "Alle", "Een", "Doos", "Binnen", "Eerste\u00AE\u00A9Tweede", "Orders NL",
         "Bestand"},
        {"Nom", "Aller", "Tous", "Un", "Bo\xC3\xAEte", "Dedans", "Premier\u00AE\u00A9Second", "Commandes",
         "Fichier"}};
    const char* fields[9] = {"lbl_name",  "btn_go",   "chk_all",        "opt_one", "frm_box",
                             "lbl_inner", "tab_main", "grd_list_Title", "mnu_file"};
    for (int l = 0; l < 3; ++l) {
        for (int f = 0; f < 9; ++f)
            options.extraSql << row(languages[l], fields[f], texts[l][f]);
        // The temporary byte array lives until the end of this statement, and row() has built its
        // own QString by then.
        options.extraSql << row(languages[l], "title",
                                (QStringLiteral("Window ") + languages[l]).toUtf8().constData());
    }
    // A row no control asks for, and a tab text with more pieces than the strip has tabs.
    options.extraSql << row("E", "lbl_unused", "Unused");
    // Stored under a screen name of its own, so that the Test_Labels cases do not run into the
    // failure it causes.
    options.extraSql << QStringLiteral(
        "INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT) "
        "VALUES ('Test_Tabs', 'E', 'tab_main', 'A\u00AE\u00A9B\u00AE\u00A9C')");
    return options;
}

// A small window with one control of each kind the procedure translates.
struct LabelWindow
{
    // Most built-in captions end in a question mark, so a caption that was not replaced shows at
    // once in a comparison. The label inside the frame is there to prove that controls nested in a
    // container are reached too.
    LabelWindow()
    {
        window.setWindowTitle(QStringLiteral("Built-in title"));
        name = tagged(new QLabel(QStringLiteral("Name?"), &window), "lbl_name");
        untranslated = tagged(new QLabel(QStringLiteral("Stays"), &window), "lbl_missing");
        go = tagged(new QPushButton(QStringLiteral("Go?"), &window), "btn_go");
        all = tagged(new QCheckBox(QStringLiteral("All?"), &window), "chk_all");
        one = tagged(new QRadioButton(QStringLiteral("One?"), &window), "opt_one");
        box = tagged(new QGroupBox(QStringLiteral("Box?"), &window), "frm_box");
        inside = tagged(new QLabel(QStringLiteral("Inside?"), box), "lbl_inner");
        tabs = tagged(new QTabWidget(&window), "tab_main");
        // Two tabs, because the pieces of the tab_main text are matched by position: "First" goes
        // to tab 0 and "Second" to tab 1.
        tabs->addTab(new QWidget, QStringLiteral("1?"));
        tabs->addTab(new QWidget, QStringLiteral("2?"));
        grid = tagged(new KelGrid(&window), "grd_list");
        grid->Load_Q_Com();
        auto* bar = new QMenuBar(&window);
        file = tagged(bar->addMenu(QStringLiteral("File?")), "mnu_file");
        notTagged = new QPushButton(QStringLiteral("Plain"), &window);
    }

    // Returns the control with its own type, so that one statement can create it, tag it and store
    // it in a typed member.
    template <typename T> static T* tagged(T* control, const char* tag)
    {
        ControlType::setTag(control, QString::fromLatin1(tag));
        return control;
    }

    // Owns the controls below directly or through a parent, so the plain pointers are valid as
    // long as this member lives and need no delete.
    QWidget window;
    QLabel* name;
    QLabel* untranslated;
    QPushButton* go;
    QCheckBox* all;
    QRadioButton* one;
    QGroupBox* box;
    QLabel* inside;
    QTabWidget* tabs;
    KelGrid* grid;
    QMenu* file;
    QPushButton* notTagged;
};

struct LanguageCase
{
    const char* label;
    const char* language;
    QStringList captions; // name, go, all, one, box, inside, tab 0, tab 1, grid title, menu, window
};

class LoadLabelsLanguages : public ::testing::TestWithParam<LanguageCase>
{
};

// Runs once for each language over a fresh database and window. S has no rows, so its case expects
// the built-in captions and an empty grid title, yet the tag checks at the end hold for it as
// well.
TEST_P(LoadLabelsLanguages, TranslatesEachControlByItsTag)
{
    TestDatabase database(labelRows());
    ASSERT_TRUE(database.isReady());
    LabelWindow w;
    Globals::LoadLabels(database.db(), &w.window, QStringLiteral("Test_Labels"),
                        QString::fromLatin1(GetParam().language), QStringLiteral("LabelWindow"));
    // The order has to match LanguageCase::captions, since the two lists are compared as a whole.
    const QStringList shown{w.name->text(),  w.go->text(),     w.all->text(),         w.one->text(),
                            w.box->title(),  w.inside->text(), w.tabs->tabText(0),    w.tabs->tabText(1),
                            w.grid->Title(), w.file->title(),  w.window.windowTitle()};
    EXPECT_EQ(shown, GetParam().captions);
    // These two keep their captions for different reasons: the label has a tag without a row, the
    // button has no tag at all.
    EXPECT_EQ(w.untranslated->text(), "Stays");
    EXPECT_EQ(w.notTagged->text(), "Plain");
    // Labels, frames and grids keep their Tag; buttons, check boxes, option buttons, menus and tab
    // strips lose theirs, found or not.
    EXPECT_EQ(ControlType::tag(w.name), "lbl_name");
    EXPECT_EQ(ControlType::tag(w.untranslated), "lbl_missing");
    EXPECT_EQ(ControlType::tag(w.box), "frm_box");
    EXPECT_EQ(ControlType::tag(w.grid), "grd_list");
    EXPECT_EQ(ControlType::tag(w.go), "");
    EXPECT_EQ(ControlType::tag(w.all), "");
    EXPECT_EQ(ControlType::tag(w.one), "");
    EXPECT_EQ(ControlType::tag(w.file), "");
    EXPECT_EQ(ControlType::tag(w.tabs), "");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LoadLabelsLanguages,
    ::testing::Values(LanguageCase{"English",
                                   "E",
                                   {"Name", "Go", "All", "One", "Box", "Inside", "First", "Second", "Orders",
                                    "File", "Window E"}},
                      LanguageCase{"Dutch",
                                   "D",
                                   {"Naam", "Start", "Alle", "Een", "Doos", "Binnen", "Eerste", "Tweede",
                                    "Orders NL", "Bestand", "Window D"}},
                      LanguageCase{"French",
                                   "F",
                                   {"Nom", "Aller", "Tous", "Un", "Bo\xC3\xAEte", "Dedans", "Premier",
                                    "Second", "Commandes", "Fichier", "Window F"}},
                      LanguageCase{"NoRowsKeepsTheBuiltInTexts",
                                   "S",
                                   {"Name?", "Go?", "All?", "One?", "Box?", "Inside?", "1?", "2?", "",
                                    "File?", "Built-in title"}}),
    CaseLabel());

// The text for Test_Tabs splits into A, B and C, while the window has tabs 0 and 1, so the third
// piece has no tab to go to. The error source carries the owner's name that was passed as the last
// argument.
TEST(LoadLabels, MoreTabTextsThanTabsFailsWithTheOwnersName)
{
    TestDatabase database(labelRows());
    ASSERT_TRUE(database.isReady());
    LabelWindow w;
    const KelError e = raised([&] {
        Globals::LoadLabels(database.db(), &w.window, QStringLiteral("Test_Tabs"), QStringLiteral("E"),
                            QStringLiteral("LabelWindow"));
    });
    EXPECT_EQ(e.number(), KelErrors::SubscriptOutOfRange);
    EXPECT_EQ(e.source(), QStringLiteral("Global::LabelWindow.LoadLabels\u00AE"));
    // The cursor was closed: the connection serves the next screen as before.
    Globals::LoadLabels(database.db(), &w.window, QStringLiteral("Test_Labels"), QStringLiteral("E"),
                        QStringLiteral("LabelWindow"));
    // Test_Tabs holds no row for lbl_name, so this caption can come from the second call alone.
    EXPECT_EQ(w.name->text(), "Name");
}

// A quote in a screen name or language has to stay part of the value. Put into the SQL unescaped,
// the first name would turn into a condition that is true for each row, and E','D would become two
// values. As literals both match nothing, so no error is raised and the captions stay as they were
// built.
TEST(LoadLabels, ScreenNamesEnterTheCallAsQuotedLiterals)
{
    TestDatabase database(labelRows());
    ASSERT_TRUE(database.isReady());
    LabelWindow w;
    EXPECT_NO_THROW(Globals::LoadLabels(database.db(), &w.window, QStringLiteral("Test_Labels' OR ''='"),
                                        QStringLiteral("E"), QStringLiteral("LabelWindow")));
    EXPECT_NO_THROW(Globals::LoadLabels(database.db(), &w.window, QStringLiteral("Test_Labels"),
                                        QStringLiteral("E','D"), QStringLiteral("LabelWindow")));
    EXPECT_EQ(w.name->text(), "Name?");
    EXPECT_EQ(w.window.windowTitle(), "Built-in title");
}

// ---- the filter dialog -----------------------------------------------------------------------

// The demo database with one more language that has no screen texts.
TestDatabase::Options withSpanish()
{
    TestDatabase::Options options;
    // Gives the dialog a language it can open in without any captions of its own. The set-up
    // failure test uses Q instead, which is not added here.
    options.extraSql << QStringLiteral(
        "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('S', 'Espanol', 1252)");
    return options;
}

// Holds what a dialog test needs: a database, the recorded message boxes and the dialog, which
// does not exist until a test calls open().
class FilterDialog : public ::testing::Test
{
protected:
    FilterDialog() : database(withSpanish()) {}

    // At 96 DPI a pixel is 15 twips, which makes the expected sizes the same on any screen. The
    // title and version come back in the message box titles and in the log row, so tests that
    // compare those texts depend on the values set here.
    void SetUp() override
    {
        ASSERT_TRUE(database.isReady());
        Twips::setDpiOverride(96);
        ProgramFacts::setTitle(QStringLiteral("qelmgr"));
        ProgramFacts::setVersion(2, 3, 14);
    }

    void TearDown() override
    {
        // The dialog goes first, while the program facts and the DPI setting it was opened with
        // are still in force.
        dialog.reset();
        ProgramFacts::reset();
        Twips::setDpiOverride(0);
    }

    // Made and set up as the workspace does it, then shown.
    void open(const QString& filterValue, const QString& condition,
              const QString& language = QStringLiteral("E"))
    {
        dialog = std::make_unique<FilterDlg>();
        dialog->setKelDb(&database.db());
        dialog->setLanguage_Code(language);
        dialog->setU_Code(7);
        dialog->setFilterValue(filterValue);
        dialog->setSQLCondition(condition);
        // Has to follow the setters, because it works with what they stored. Without a database it
        // raises an error, as the set-up failure test shows.
        dialog->Load_Q_Com();
        // QDialog::open() returns at once, so the test can go on to type and click. exec() would
        // hold it in an event loop until the dialog closed.
        dialog->open();
        // A failed ASSERT in a helper leaves the helper but not the test that called it, so the
        // caller's next lines still run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Answers "(none)" when nothing is selected, so a failed comparison shows a readable text and
    // no null item is dereferenced.
    QString selectedOperator() const
    {
        const KelComboItem* item = dialog->cbo_operator->SelectedItem();
        return item ? item->Key().toString() : QStringLiteral("(none)");
    }

    // Empties the box before typing, since open() may have filled it with the previous search.
    // With an empty text no key is sent and the box stays empty.
    void typeFilter(const QString& text)
    {
        dialog->txt_filter->clear();
        QTest::keyClicks(dialog->txt_filter, text);
    }

    TestDatabase database;
    MessageBox::Script boxes;
    // Declared after the database it points to. Members are destroyed in reverse order, so the
    // dialog would still go first if TearDown() had not run.
    std::unique_ptr<FilterDlg> dialog;
};

// With 15 twips to the pixel, the label at 135 twips starts at pixel 9 and the text box at 1395
// twips at pixel 93. The text box and the OK button both end at 4605 twips, which is pixel 307.
TEST_F(FilterDialog, LaysOutItsControlsInTwips)
{
    open(QString(), QString());
    EXPECT_EQ(dialog->size(), QSize(312, 108));
    // The labels reach to the boxes beside them.
    EXPECT_EQ(dialog->lbl_label[1]->geometry(), Twips::toPixels(135, 225, 1200, 270));
    EXPECT_EQ(dialog->lbl_label[0]->geometry(), Twips::toPixels(135, 645, 1200, 270));
    EXPECT_EQ(dialog->txt_filter->geometry(), Twips::toPixels(1395, 630, 3210, 300));
    EXPECT_EQ(dialog->btn_cancel->geometry(), Twips::toPixels(2850, 1125, 810, 390));
    EXPECT_EQ(dialog->btn_ok->geometry(), Twips::toPixels(3795, 1125, 810, 390));
    // The combo box keeps its own list's height.
    const QRect combo = dialog->cbo_operator->geometry();
    EXPECT_EQ(combo.topLeft(), Twips::toPixels(1395, 150, 3210, 345).topLeft());
    EXPECT_EQ(combo.width(), Twips::toPixelsX(3210));
}

struct DialogTextCase
{
    const char* label;
    const char* language;
    QStringList texts; // operator label, filter label, cancel, ok, window
};

// WithParamInterface adds just the parameter to the fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one FilterDialog already has.
class FilterDialogTexts : public FilterDialog, public ::testing::WithParamInterface<DialogTextCase>
{
};

TEST_P(FilterDialogTexts, TakesTheScreenTextsOfItsLanguage)
{
    open(QString(), QString(), QString::fromLatin1(GetParam().language));
    const QStringList shown{dialog->lbl_label[1]->text(), dialog->lbl_label[0]->text(),
                            dialog->btn_cancel->text(), dialog->btn_ok->text(), dialog->windowTitle()};
    EXPECT_EQ(shown, GetParam().texts);
    // The operators are the database's, not translated.
    QStringList operators;
    // ComboItems() counts from 1, so the loop runs up to and including Count().
    for (int i = 1; i <= dialog->cbo_operator->Count(); ++i)
        operators << dialog->cbo_operator->ComboItems(i)->DisplayText();
    // Sorted because this test checks which operators there are, not the order in which the
    // database returns them.
    operators.sort();
    EXPECT_EQ(operators, (QStringList{"Begins", "Contains", "Ends"}));
    EXPECT_EQ(dialog->txt_filter->font().family(), "Arial");
    // Every caption is shown whole in its language.
    dialog->show();
    const QStringList cut = saveScreenShot(
        dialog.get(), QStringLiteral("filter_dialog_%1.png").arg(QString::fromLatin1(GetParam().language)));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FilterDialogTexts,
    ::testing::Values(
        DialogTextCase{"English", "E", {"Operator", "Filter", "Cancel", "OK", "Filter selection"}},
        DialogTextCase{"Dutch", "D", {"Vergelijking", "Zoektekst", "Annuleren", "OK", "Filterkeuze"}},
        DialogTextCase{"French",
                       "F",
                       {"Op\xC3\xA9rateur", "Filtre", "Annuler", "Valider", "S\xC3\xA9lection du filtre"}},
        DialogTextCase{
            "NoRowsKeepsTheBuiltInTexts", "S", {"Operator", "Filter", "Cancel", "OK", "Filter selection"}}),
    CaseLabel());

// Compares the item pointers, so it proves that the selection is the first entry itself and not
// another one with the same text.
TEST_F(FilterDialog, WithoutAPreviousOperatorTheFirstReturnedIsSelected)
{
    open(QString(), QString());
    ASSERT_EQ(dialog->cbo_operator->Count(), 3);
    EXPECT_EQ(dialog->cbo_operator->SelectedItem(), dialog->cbo_operator->ComboItems(1));
    EXPECT_EQ(dialog->txt_filter->text(), "");
}

TEST_F(FilterDialog, ThePreviousSearchComesBack)
{
    // The condition is passed in upper case and still finds its operator. The key that comes back
    // is the list's own "%$val$", not the text passed in.
    open(QStringLiteral("Smith"), QStringLiteral("%$VAL$"));
    EXPECT_EQ(selectedOperator(), "%$val$");
    EXPECT_EQ(dialog->cbo_operator->SelectedItem()->DisplayText(), "Ends");
    EXPECT_EQ(dialog->txt_filter->text(), "Smith");
    // An operator code the list does not hold falls back to the first operator.
    dialog.reset();
    open(QStringLiteral("Smith"), QStringLiteral("$val$_"));
    EXPECT_EQ(dialog->cbo_operator->SelectedItem(), dialog->cbo_operator->ComboItems(1));
}

struct AcceptedCase
{
    const char* label;
    const char* text;
};

class FilterDialogAccepts : public FilterDialog, public ::testing::WithParamInterface<AcceptedCase>
{
};

// Any text but an empty one closes the dialog: one or two characters are the host's "no filter".
TEST_P(FilterDialogAccepts, OkHandsBackTheTextAsTypedAndTheOperator)
{
    open(QString(), QString());
    // Chosen by key, because with an empty condition the dialog opens on whichever operator the
    // database returns first.
    dialog->cbo_operator->SearchItem(Value("%$val$%"));
    typeFilter(QString::fromUtf8(GetParam().text));
    QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The quote and the wildcards come back unescaped, and the condition below still holds its
    // $val$ marker: the dialog hands over the two values separately and does not put them
    // together.
    EXPECT_EQ(dialog->FilterValue().toStdString(), GetParam().text);
    EXPECT_EQ(dialog->SQLCondition(), "%$val$%");
    EXPECT_TRUE(boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, FilterDialogAccepts,
                         ::testing::Values(AcceptedCase{"QuoteAndWildcards", "O'Br%_"},
                                           AcceptedCase{"OneCharacter", "a"},
                                           AcceptedCase{"TwoCharacters", "ab"}),
                         CaseLabel());

struct RefusedCase
{
    const char* label;
    const char* text;
    // When false, the test clears the selection after opening, because the dialog selects an
    // operator by itself even if none was passed in.
    bool operatorSelected;
    const char* message;
};

class FilterDialogRefuses : public FilterDialog, public ::testing::WithParamInterface<RefusedCase>
{
};

// An empty text or no operator keeps the dialog open with its message.
TEST_P(FilterDialogRefuses, StaysOpenWithItsMessage)
{
    const RefusedCase& c = GetParam();
    // Opened with a previous search, so that the last two checks can tell a refused OK from one
    // that stored something: the values must still be "old" and "$val$%", not what was typed.
    open(QStringLiteral("old"), QStringLiteral("$val$%"));
    if (!c.operatorSelected)
        dialog->cbo_operator->setSelectedItem(nullptr);
    typeFilter(QString::fromUtf8(c.text));
    QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, c.message);
    EXPECT_EQ(boxes.shown().front().icon, MessageBox::vbCritical);
    EXPECT_EQ(boxes.shown().front().title, "qelmgr");
    EXPECT_EQ(dialog->FilterValue(), "old");
    EXPECT_EQ(dialog->SQLCondition(), "$val$%");
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterDialogRefuses,
                         ::testing::Values(RefusedCase{"EmptyText", "", true,
                                                       "Plese enter customer name or key (3 chars minimum)"},
                                           RefusedCase{"NoOperator", "abc", false,
                                                       "Plese select filter operation"}),
                         CaseLabel());

// Each way of leaving has to drop both the values passed in and the text typed since. An empty
// pair together with Rejected is what the host gets, and no message box may appear on the way.
TEST_F(FilterDialog, CancelEscapeAndTheWindowFrameAllEmptyBothValues)
{
    const std::function<void(FilterDlg&)> ways[] = {
        [](FilterDlg& d) { QTest::mouseClick(d.btn_cancel, Qt::LeftButton); },
        [](FilterDlg& d) {
            // The key goes to the text box, where the focus is while a user types. It has to
            // travel on from there to the dialog to close it.
            d.txt_filter->setFocus();
            QTest::keyClick(d.txt_filter, Qt::Key_Escape);
        },
        [](FilterDlg& d) { d.close(); }};
    for (const auto& way : ways) {
        open(QStringLiteral("Smith"), QStringLiteral("%$val$%"));
        typeFilter(QStringLiteral("Jones"));
        way(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(dialog->FilterValue(), "");
        EXPECT_EQ(dialog->SQLCondition(), "");
        dialog.reset();
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// The source of a chained error begins with the outer procedure, followed by the mark and what was
// raised further in. The second dialog gets no database, so its set-up fails before anything is
// shown.
TEST_F(FilterDialog, SetUpFailuresReachTheHostChained)
{
    const KelError e = raised([&] { open(QString(), QString(), QStringLiteral("Q")); });
    EXPECT_EQ(e.number(), 669);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("Global::Load_Q_COM\u00AE")));
    FilterDlg noDatabase;
    EXPECT_TRUE(
        raised([&] { noDatabase.Load_Q_Com(); }).source().startsWith(QStringLiteral("Global::Load_Q_COM")));
}

TEST_F(FilterDialog, AFailureInOkIsLoggedShownAndEndsTheProgram)
{
    // Notes the request to end the program, so the test can carry on and inspect what was shown
    // and logged.
    ProgramEnd::Observer end;
    open(QString(), QString());
    // Adds an item whose key is null and selects it. The typed text is valid and an operator is
    // selected, so OK gets past both refusals and fails when it reads the key.
    dialog->cbo_operator->AddItem(Value(ValueList{Value::null(), Value("Broken")}), true);
    typeFilter(QStringLiteral("abc"));
    QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    EXPECT_TRUE(end.asked());
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Outermost first: the click handler, then the function that read the key. The same chain is
    // expected in the message box and in the log row.
    const QString source = QStringLiteral("btn_ok_Click\u00AEGlobal::GetCboKey()\u00AE");
    EXPECT_TRUE(boxes.shown().front().text.startsWith(
        QStringLiteral("Error occured, please contact IT. Application will now shutdown.\r\n") + source))
        << boxes.shown().front().text.toStdString();
    EXPECT_TRUE(boxes.shown().front().text.endsWith(QStringLiteral("\r\nDescription: Invalid use of Null")));
    EXPECT_EQ(boxes.shown().front().title, "qelmgr 2.3.14");
    const int cursor =
        database.db().OpenSQL(QStringLiteral("SELECT U_Code, Log_Type, Log_Message, Log_App FROM Q_Log"));
    ASSERT_GT(cursor, 0);
    // The database is new for this test, so one row means that the failure was logged once and
    // nothing else was.
    ASSERT_EQ(database.db().RowCount(cursor), 1);
    // The user code that open() gave the dialog, which shows that the log entry is made in that
    // user's name.
    EXPECT_EQ(database.db().GetFields(cursor, Value("U_Code")).toInt(), 7);
    EXPECT_EQ(database.db().GetFields(cursor, Value("Log_Type")).toString(), "E");
    EXPECT_TRUE(database.db()
                    .GetFields(cursor, Value("Log_Message"))
                    .toString()
                    .startsWith(QStringLiteral("QEL_Filter exception. Nr:94,Desc: Invalid use of Null,Src:") +
                                source));
    EXPECT_EQ(database.db().GetFields(cursor, Value("Log_App")).toString(), "QEL_Filter qelmgr 2.3.14");
    database.db().Close(cursor);
}

} // namespace
