/*
 * Checks the helpers that build SQL literals, switch controls, collect a frame's controls, read
 * quantities, check addresses and freeze a screen. Their behaviour depends on the configuration
 * the object is constructed from, so the tests build one from costPanel, customerEditor,
 * sampleEditor or sampleList and in places run two of them on the same input. Literals run as a
 * parameterized suite, while quantities and addresses are tables looped over inside one test. The
 * widget tests build a small tree on a local screen, call the helper and read the Qt properties
 * back.
 */
#include "shared/ScreenHelpers.h"
#include "CaseLabel.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Shared by the literal tests and the focus test. It is const, so no test can leave a changed
// setting behind for the next one.
const ScreenHelpers panel(ScreenHelpers::costPanel());

struct StrCase
{
    const char* label;
    Value value;
    int width;
    // Matters only for an empty or Null value: true gives the bare word NULL, false gives a pair
    // of quotes with nothing between them.
    bool nullIfEmpty;
    const char* expected;
};

class SqlStrCases : public ::testing::TestWithParam<StrCase>
{
};

// The width counts characters of the raw value, not of the literal. With width 3, ab'cd is first
// cut to ab', then the quote is doubled and the outer quotes are added, which gives 'ab'''.
// Doubling first and cutting afterwards could split a doubled quote and leave the literal open.
TEST_P(SqlStrCases, QuotesCutsAndNulls)
{
    const StrCase& c = GetParam();
    EXPECT_EQ(panel.SqlStr(c.value, c.width, c.nullIfEmpty), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Literals, SqlStrCases,
    ::testing::Values(StrCase{"quote doubled", Value("O'Neil"), 80, false, "'O''Neil'"},
                      StrCase{"cut before the quotes are doubled", Value("ab'cd"), 3, false, "'ab'''"},
                      StrCase{"width 0 never cuts", Value("a longer text"), 0, false, "'a longer text'"},
                      StrCase{"negative width never cuts", Value("abc"), -1, false, "'abc'"},
                      StrCase{"empty text as NULL", Value(""), 0, true, "NULL"},
                      StrCase{"empty text quoted", Value(""), 5, false, "''"},
                      StrCase{"Null counts as empty", Value::null(), 5, true, "NULL"},
                      StrCase{"Null quoted", Value::null(), 5, false, "''"},
                      StrCase{"a number by its text", Value(12), 0, false, "'12'"}),
    CaseLabel());

TEST(ScreenHelperLiterals, AValueWithoutTextFormRaises)
{
    // A list cannot be turned into text, so the call has to raise instead of writing some
    // placeholder text into the SQL.
    EXPECT_EQ(raised([] { panel.SqlStr(Value(ValueList{Value(1)}), 0); }).number(), KelErrors::TypeMismatch);
}

TEST(ScreenHelperLiterals, DatesAndNumbers)
{
    // A text of 0, a text of blanks and Null all mean that there is no date, and each becomes an
    // unquoted NULL.
    EXPECT_EQ(panel.SqlDate(Value("0")), QStringLiteral("NULL"));
    EXPECT_EQ(panel.SqlDate(Value("   ")), QStringLiteral("NULL"));
    EXPECT_EQ(panel.SqlDate(Value::null()), QStringLiteral("NULL"));
    EXPECT_EQ(panel.SqlDate(Value(QDate(2024, 6, 3))), QStringLiteral("'2024-06-03'"));
    const KelError e = raised([] { panel.SqlDate(Value("no date")); });
    // The error source starts with the name of the raising member followed by the sign U+00AE.
    // That name comes from the configuration: the same bad date reports Global::SqlDate here and
    // DC_Sample_lst::SqlDate for the sample list below.
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("Global::SqlDate\u00AE"))) << e.source().toStdString();
    const ScreenHelpers list(ScreenHelpers::sampleList());
    EXPECT_TRUE(raised([&] { list.SqlDate(Value("no date")); })
                    .source()
                    .startsWith(QStringLiteral("DC_Sample_lst::SqlDate\u00AE")));
    // A decimal comma is turned into a point, because a comma inside a statement would separate
    // two values.
    EXPECT_EQ(panel.SqlNum(QStringLiteral("12,5")), QStringLiteral("12.5"));
    EXPECT_EQ(panel.SqlNum(QString()), QStringLiteral("NULL"));
}

TEST(ScreenHelperLiterals, SafeArrayItem)
{
    // Three items, so indexes 0 to 2 are valid. Index 3, index -1, an empty list and a value that
    // is no list at all give 0 instead of an error, so a caller can't tell a stored 0 from a
    // missing item.
    const Value codes(ValueList{Value(547), Value(11), Value(3903)});
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(codes, 0), Value(547));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(codes, 2), Value(3903));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(codes, 3), Value(0));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(codes, -1), Value(0));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(Value(ValueList{}), 0), Value(0));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(Value(547), 0), Value(0));
    EXPECT_EQ(ScreenHelpers::SafeArrayItem(Value(), 0), Value(0));
}

// ---- Controls ------------------------------------------------------------------------------------

TEST(ScreenHelperControls, EnableControlActsByType)
{
    // The screen lives on the stack and owns the controls created with it as parent, so they are
    // deleted with it and need no cleanup.
    QWidget screen;
    auto* text = new QLineEdit(&screen);
    auto* option = new QRadioButton(&screen);
    auto* list = new QListView(&screen);
    auto* combo = new QComboBox(&screen);
    auto* label = new QLabel(&screen);
    auto* check = new QCheckBox(&screen);
    auto* unknown = new QWidget(&screen);
    const ScreenHelpers editor(ScreenHelpers::customerEditor());
    // The expected colours are read from the application's palette, which keeps the test
    // independent of the style it runs under.
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Button);

    // Disabling comes first, so that the second call has something to undo. Enabling fresh
    // controls would pass without any work done.
    editor.SetEnabled({text, option, list, combo, label, check, unknown}, false);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->isEnabled()) << "a text box is locked, not disabled";
    // A locked text box takes the button colour and accepts focus by click only. The Tab key skips
    // it, but its text can still be selected.
    EXPECT_EQ(text->palette().color(QPalette::Base), face);
    EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(option->isEnabled());
    EXPECT_NE(option->focusPolicy(), Qt::ClickFocus) << "an option button keeps its tab stop";
    EXPECT_TRUE(list->isEnabled()) << "a list view is left alone";
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(combo->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(unknown->isEnabled()) << "a control of no known type is left alone";

    editor.SetEnabled({text, option, list, combo, label, check, unknown}, true);
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(text->palette().color(QPalette::Base), window);
    EXPECT_EQ(text->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(option->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
}

// The tree: outer holds a label, the frame inner and an editor widget, and inner holds two text
// boxes. A frame never appears in the result itself; the controls inside it take its place, in the
// order of the children.
TEST(ScreenHelperControls, ContainedControlsTakeInnerFramesApart)
{
    QWidget screen;
    auto* outer = new QGroupBox(&screen);
    auto* label = new QLabel(outer);
    auto* inner = new QGroupBox(outer);
    auto* first = new QLineEdit(inner);
    auto* second = new QLineEdit(inner);
    auto* elsewhere = new QLineEdit(&screen);
    auto* editor = new QWidget(outer);
    // This type name is what separates the two configurations below: the sample editor returns the
    // widget, the customer editor leaves it out.
    ControlType::setTypeName(editor, QStringLiteral("DC_Customer"));

    ScreenHelpers sample(ScreenHelpers::sampleEditor());
    sample.setScreen(&screen);
    EXPECT_EQ(sample.GetContainedControlsChain(outer), (QList<QObject*>{label, first, second, editor}));
    EXPECT_EQ(sample.GetContainedControlsChain(&screen), QList<QObject*>{})
        << "the sample editor skips what lies on the screen itself";

    ScreenHelpers customer(ScreenHelpers::customerEditor());
    customer.setScreen(&screen);
    EXPECT_EQ(customer.GetContainedControlsChain(outer), (QList<QObject*>{label, first, second}));
    // Asked for the whole screen, the customer editor descends through outer and inner and then
    // adds the box lying directly on the screen. The sample editor returned nothing for the same
    // question.
    EXPECT_EQ(customer.GetContainedControlsChain(&screen),
              (QList<QObject*>{label, first, second, elsewhere}));
}

TEST(ScreenHelperControls, TextBoxFocusSelectsTheWholeText)
{
    QWidget screen;
    auto* box = new QLineEdit(QStringLiteral("12.50"), &screen);
    // Qt gives the focus only to a visible widget, so the window is shown before the helper is
    // called.
    screen.show();
    panel.SetTextBoxFocus(box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("12.50"));
}

// Two busy calls followed by one normal call end at the default pointer, so the calls are not
// counted. Code that nests them loses the hourglass at the first PointerNormal.
TEST(ScreenHelperControls, BusyPointerDoesNotNest)
{
    ScreenHelpers::PointerBusy();
    ScreenHelpers::PointerBusy();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    ScreenHelpers::PointerNormal();
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

struct QtyCase
{
    const char* label;
    const char* weight;
    const char* real;
    // True prefers the real quantity and falls back to the weight when real is 0 or empty. False
    // takes the larger of the two.
    bool realFirst;
    double expected;
};

TEST(ScreenHelperQuantities, CurrentQuantity)
{
    const ScreenHelpers sample(ScreenHelpers::sampleEditor());
    // The last row reads 4- as -4 and the empty text as 0, and the larger of these is 0. The check
    // after the loop passes the same texts with realFirst set, where the empty real quantity lets
    // -4 through and so proves that the trailing minus is read.
    const QtyCase cases[] = {
        {"real first", "12", "10", true, 10},
        {"real 0: the weight", "12", "0", true, 12},
        {"real empty: the weight", "12", "", true, 12},
        {"the larger", "12", "15.5", false, 15.5},
        {"no number counts as 0", "abc", "3", false, 3},
        {"a trailing minus", "4-", "", false, 0},
    };
    for (const QtyCase& c : cases)
        EXPECT_DOUBLE_EQ(
            sample.GetCurrentQty(QString::fromUtf8(c.weight), QString::fromUtf8(c.real), c.realFirst),
            c.expected)
            << c.label;
    EXPECT_DOUBLE_EQ(sample.GetCurrentQty(QStringLiteral("4-"), QString(), true), -4);
}

// ---- The list's procedures -----------------------------------------------------------------------

struct EmailCase
{
    const char* label;
    const char* addresses;
    bool valid;
};

TEST(ScreenHelperList, EmailAddresses)
{
    const ScreenHelpers list(ScreenHelpers::sampleList());
    // The text is split at semicolons and every piece must pass, so a trailing separator fails
    // through the empty piece it leaves, although a text of blanks alone is accepted. A piece is
    // either a normal address or a slash form, for which two parts are too few.
    const EmailCase cases[] = {
        {"blanks only", "   ", true},
        {"a normal and a slash-form address", "anna@example.com; Anna Berg/Sales/Trelvin", true},
        {"a trailing separator", "anna@example.com;", false},
        {"no dot after the at sign", "anna@example", false},
        {"a dot first after the at sign", "anna@.example.com", false},
        {"a dot last", "anna@example.", false},
        {"nothing before the at sign", "@example.com", false},
        {"two at signs", "a@b@example.com", false},
        {"two dots", "anna..berg@example.com", false},
        {"a blank inside", "anna berg@example.com", false},
        {"a slash form of two parts", "Anna/Sales", false},
        {"a slash form with an empty part", "Anna/ /Trelvin", false},
    };
    for (const EmailCase& c : cases)
        EXPECT_EQ(list.IsEmailValid(QString::fromUtf8(c.addresses)), c.valid) << c.label;
    // Three parts are not enough for the slash form: an at sign in one of them rules it out.
    EXPECT_FALSE(list.CheckLotusEmailFormat(QStringLiteral("anna@x/Sales/Trelvin")));
    EXPECT_TRUE(list.CheckNormalEmailFormat(QStringLiteral("anna.berg@example.com")));
}

// Blanks are removed first and line breaks second, once each. In "ab \r\n" the text ends in a
// break, so no blank goes in the first step, and the one uncovered by the second step stays.
TEST(ScreenHelperList, TrailingBlanksThenLineBreaks)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"ab \r\n", "ab "}, {"ab  ", "ab"}, {"ab\r\n \r\n", "ab\r\n "}, {"\r\n", ""}, {"  ", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenHelpers::RTrimInvisibleChars(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(ScreenHelperList, SupportedPdfPrinters)
{
    ScreenHelpers list(ScreenHelpers::sampleList());
    list.setSupportedPDFPrinters({QStringLiteral("PDF Writer"), QStringLiteral("Print to PDF")});
    EXPECT_TRUE(list.IsSupportedPDFPrinter(QStringLiteral("PDF Writer")));
    EXPECT_FALSE(list.IsSupportedPDFPrinter(QStringLiteral("pdf writer")));
    EXPECT_FALSE(list.IsSupportedPDFPrinter(QString()));
}

// If the stray unlock took the count to -1, the next lock would only bring it back to 0 and the
// screen would stay unfrozen.
TEST(ScreenHelperLock, AStrayUnlockDoesNotGoBelowZero)
{
    QWidget screen;
    ScreenHelpers editor(ScreenHelpers::sampleEditor());
    editor.setScreen(&screen);
    editor.LockScreen(false);
    EXPECT_EQ(editor.lock().count(), 0);
    editor.LockScreen(true);
    EXPECT_FALSE(screen.updatesEnabled()) << "the next lock still freezes";
    editor.LockScreen(false);
    EXPECT_TRUE(screen.updatesEnabled());
}

} // namespace
