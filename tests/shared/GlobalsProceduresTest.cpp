/*
 * Checks the helpers of Globals that deal with message boxes, the mouse pointer, fonts, numbers,
 * dates, lists, arrays, files and text templates. Much of this works on state outside the call:
 * the program title, the pointer, the default locale and the scripted message boxes, so tests set
 * that state up first and then compare it. Widgets are built for real but not shown, and the boxes
 * are recorded by MessageBox::Script. The moc file is included at the end because FontedControl
 * declares Q_OBJECT in a source file.
 */
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"

#include "TestHelpers.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Globals;

namespace {

TEST(DefaultMessages, ShownUnchangedAndTheHourglassComesBack)
{
    ProgramFacts::setTitle(QStringLiteral("Samples"));
    // One answer is queued, for the first box; the vbYes expected below is that answer.
    MessageBox::Script boxes({MessageBox::vbYes});
    MousePointer::set(MousePointer::Hourglass);
    EXPECT_EQ(ShowDefaultMsg(2404, QStringLiteral("#Please select a row."), QStringLiteral("D"),
                             MessageBox::vbYesNo + MessageBox::vbExclamation),
              MessageBox::vbYes);
    // The pointer is tried with two starting values, Hourglass here and Default below, so a helper
    // that merely set a fixed shape at the end would fail one of the checks.
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    MousePointer::set(MousePointer::Default);
    ShowDefaultMsg(1, QStringLiteral("text"), QStringLiteral("E"), MessageBox::vbOKOnly,
                   QStringLiteral("Own"));
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("#Please select a row."));
    // No title was passed, so the program title is used; the second call passes its own.
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Samples"));
    // The icon is recorded apart from the buttons, although the call passes both as one sum.
    EXPECT_EQ(boxes.shown()[0].icon, MessageBox::vbExclamation);
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Own"));
    // The title is shared by the whole program and would otherwise carry over into later tests.
    ProgramFacts::reset();
}

TEST(Pointer, MouseOnAndOff)
{
    // The names refer to the normal pointer: off shows the hourglass, on brings the default back.
    MouseOff();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    MouseOn();
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// Stands for the grid, tree and check view: their inner view's font is the "Font" property.
class FontedControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont Font READ innerFont WRITE setInnerFont)
public:
    QFont innerFont() const { return m_inner; }
    // Stores the font without touching QWidget::font, so a test can tell that the "Font" property
    // was written and not the widget's own font.
    void setInnerFont(const QFont& font) { m_inner = font; }

private:
    // Starts with a family other than Arial, so that a change becomes visible.
    QFont m_inner{QStringLiteral("Courier")};
};

TEST(Charsets, TableOfTheCodePages)
{
    // Code pages without an entry, such as 437 and 0, give 0, the same result as 1252.
    const std::pair<int, int> cases[] = {{932, 128}, {1251, 204}, {1252, 0}, {1250, 238}, {437, 0}, {0, 0}};
    for (const auto& [codePage, charSet] : cases)
        EXPECT_EQ(GetCharSetFromCodePage(codePage), charSet) << codePage;
}

TEST(Charsets, ChangeCharsetRefontsTheTextBearingControls)
{
    QWidget window;
    auto* label = new QLabel(&window);
    auto* text = new QLineEdit(&window);
    auto* button = new QPushButton(&window);
    auto* combo = new QComboBox(&window);
    auto* grid = new FontedControl;
    // FontedControl has no constructor that takes a parent. Setting it here puts the grid among
    // the window's children and lets the window delete it.
    grid->setParent(&window);
    // The type name decides the treatment: a "KelGrid" has its "Font" property replaced, while a
    // "Q_SrchTxt" receives a "Charset" value and keeps its font.
    ControlType::setTypeName(grid, QStringLiteral("KelGrid"));
    auto* search = new QWidget(&window);
    ControlType::setTypeName(search, QStringLiteral("Q_SrchTxt"));
    // A family set beforehand proves below that these two were left alone.
    combo->setFont(QFont(QStringLiteral("Courier")));
    search->setFont(QFont(QStringLiteral("Courier")));

    ChangeCharset(&window, 1251);

    for (QWidget* w :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(text), static_cast<QWidget*>(button)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Arial")) << ControlType::typeName(w).toStdString();
        EXPECT_EQ(w->property("FontCharset").toInt(), 204) << ControlType::typeName(w).toStdString();
    }
    EXPECT_EQ(grid->innerFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->property("FontCharset").toInt(), 204);
    EXPECT_EQ(search->property("Charset").toInt(), 204);
    EXPECT_EQ(search->font().family(), QStringLiteral("Courier"));
    // A combo box of the platform is not among the re-fonted kinds.
    EXPECT_EQ(combo->font().family(), QStringLiteral("Courier"));
    EXPECT_FALSE(combo->property("FontCharset").isValid());

    // The overload for a list skips null entries. The unknown code page 9999 gives 0, which must
    // replace the 204 left by the first call.
    ChangeCharset(QList<QObject*>{label, nullptr, grid}, 9999);
    EXPECT_EQ(label->property("FontCharset").toInt(), 0);
    EXPECT_EQ(grid->property("FontCharset").toInt(), 0);
}

TEST(Numbers, NegativeSignAndDecimalSeparator)
{
    {
        LocaleScope scope(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(GetNegativeSign(), QStringLiteral("-"));
        EXPECT_EQ(GetDecimalSeparator(), QStringLiteral("."));
    }
    LocaleScope scope(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(GetDecimalSeparator(), QStringLiteral(","));
}

TEST(Numbers, IsDecimalString)
{
    // True means that the text has nothing but ASCII digits and at most one point, not that it
    // converts: "" and "." pass too.
    const std::pair<const char*, bool> cases[] = {
        {"", true},    {".", true},    {"12", true},  {"12.5", true}, {".5", true},      {"1.2.3", false},
        {"-1", false}, {"1,5", false}, {" 1", false}, {"1e5", false}, {"\u0661", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsDecimalString(QString::fromUtf8(text)), expected) << text;
}

// Without the whole-number flag, unfinished input such as "" or "-" passes, and the minus may also
// trail. A point is accepted in each of the three locales, the comma just where it is the decimal
// separator, and "1,5.5" fails because it has two marks. With the flag set, digits alone count, so
// even "-12" fails. Swedish takes U+2212 as well as the plain hyphen.
TEST(Numbers, IsValidNumberByTheLocale)
{
    // text, whole numbers only, English, German, Swedish (whose minus sign is U+2212)
    const std::tuple<const char*, bool, bool, bool, bool> cases[] = {
        {"", false, true, true, true},          {"-", false, true, true, true},
        {"12", true, true, true, true},         {"-12", false, true, true, true},
        {"12-", false, true, true, true},       {"1.5", false, true, true, true},
        {"1,5", false, false, true, true},      {"1.5", true, false, false, false},
        {"1.5.5", false, false, false, false},  {"1,5.5", false, false, false, false},
        {"--1", false, false, false, false},    {"1-2", false, false, false, false},
        {"1 2", false, false, false, false},    {"abc", false, false, false, false},
        {"\u22121", false, false, false, true}, {"1e5", false, false, false, false},
    };
    for (const auto& [text, whole, english, german, swedish] : cases) {
        const QString t = QString::fromUtf8(text);
        {
            LocaleScope scope(QLocale::English, QLocale::UnitedStates);
            EXPECT_EQ(IsValidNumber(t, whole), english) << "en " << text;
        }
        {
            LocaleScope scope(QLocale::German, QLocale::Germany);
            EXPECT_EQ(IsValidNumber(t, whole), german) << "de " << text;
        }
        LocaleScope scope(QLocale::Swedish, QLocale::Sweden);
        EXPECT_EQ(IsValidNumber(t, whole), swedish) << "sv " << text;
    }
}

TEST(Dates, StringToDateCarriesOverflowingParts)
{
    // Parts out of range carry over: day 31 of February 2021, which has 28 days, is 3 March; day 0
    // is the last day of the month before; month 13 is January of the next year. Of the two-digit
    // years, 21 becomes 2021 and 99 becomes 1999. A time after the date is ignored, and the result
    // is at midnight.
    const std::pair<const char*, QDate> cases[] = {
        {"04/03/2021", QDate(2021, 3, 4)},  {"31/02/2021", QDate(2021, 3, 3)},
        {"29/02/2024", QDate(2024, 2, 29)}, {"00/01/2021", QDate(2020, 12, 31)},
        {"15/13/2021", QDate(2022, 1, 15)}, {"01/02/21", QDate(2021, 2, 1)},
        {"01/02/99", QDate(1999, 2, 1)},    {"01/02/2021 10:00", QDate(2021, 2, 1)},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(StringToDate(QString::fromUtf8(text)), QDateTime(date, QTime(0, 0))) << text;
    // Overflowing numbers carry, but missing or non-numeric parts raise an error. So does
    // "1/2/2021", whose day and month lack the leading zero.
    for (const char* text : {"", "ab/03/2021", "04/xx/2021", "04/03/", "04-03", "1/2/2021"}) {
        const KelError e = raised([&] { StringToDate(QString::fromUtf8(text)); });
        EXPECT_EQ(e.number(), 13) << text;
    }
}

TEST(Dates, DayMonthYearWithSlashesInEveryLocale)
{
    // German dates are written with points, so this shows that the slashes do not follow the
    // locale.
    LocaleScope scope(QLocale::German, QLocale::Germany);
    const QDateTime when(QDate(2021, 3, 4), QTime(17, 30));
    EXPECT_EQ(DateToString(when), QStringLiteral("04/03/2021"));
    EXPECT_EQ(FormatDateDMY(when), QStringLiteral("04/03/2021"));
    // Just the dates are compared, since the text has lost the time 17:30.
    EXPECT_EQ(StringToDate(DateToString(when)).date(), when.date());
}

TEST(Lists, FindListBoxItemGivesTheLastExactMatch)
{
    QListWidget list;
    list.addItems(
        {QStringLiteral("DHL"), QStringLiteral("UPS"), QStringLiteral("DHL"), QStringLiteral("dhl")});
    // "DHL" stands at 0 and 2, and the later one wins. The comparison is case-sensitive, so "dhl"
    // at 3 does not count.
    EXPECT_EQ(FindListBoxItem(&list, QStringLiteral("DHL")), 2);
    EXPECT_EQ(FindListBoxItem(&list, QStringLiteral("UPS")), 1);
    EXPECT_EQ(FindListBoxItem(&list, QStringLiteral("Dhl")), -1);
    QListWidget empty;
    EXPECT_EQ(FindListBoxItem(&empty, QStringLiteral("DHL")), -1);
}

TEST(Arrays, SafeRedimPreserveAndSafeUBound)
{
    Value marker = Value::emptyMarkerArray();
    EXPECT_EQ(SafeUBound(marker), -1);
    // The argument is the new upper bound, not a count: 2 gives the three elements 0 to 2, all
    // empty.
    SafeRedimPreserve(marker, 2);
    EXPECT_EQ(SafeUBound(marker), 2);
    EXPECT_EQ(marker.lowerBound(), 0);
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(marker.at(i).isEmpty());

    Value kept(ValueList{Value("a"), Value("b"), Value("c")});
    SafeRedimPreserve(kept, 4);
    EXPECT_EQ(kept, Value(ValueList{Value("a"), Value("b"), Value("c"), Value(), Value()}));
    SafeRedimPreserve(kept, 1);
    EXPECT_EQ(kept, Value(ValueList{Value("a"), Value("b")}));
    // An upper bound of -1 leaves no elements, and the result equals the marker array the test
    // began with.
    SafeRedimPreserve(kept, -1);
    EXPECT_EQ(kept, Value::emptyMarkerArray());
    EXPECT_EQ(SafeUBound(kept), -1);

    Value scalar("text");
    // A value that is no array is replaced: the old text does not become element 0.
    SafeRedimPreserve(scalar, 0);
    EXPECT_EQ(scalar, Value(ValueList{Value()}));
    EXPECT_EQ(SafeUBound(Value(ValueList{})), -1);

    // Arrays without elements give -1, but a value that is no array raises an error.
    const KelError notArray = raised([] { SafeUBound(Value("x")); });
    EXPECT_EQ(notArray.number(), 13);
}

TEST(Files, DeleteFileForcesAndReports)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No answers are queued; the script is here to record whether a box appears.
    MessageBox::Script boxes;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    const QString readOnly = dir.filePath(QStringLiteral("locked.txt"));
    for (const QString& path : {plain, readOnly}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Takes away the write permission, which on Windows would make a plain delete fail.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);

    EXPECT_TRUE(DeleteFile(plain));
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(DeleteFile(readOnly));
    EXPECT_FALSE(QFile::exists(readOnly));
    // A missing file gives false without a message, as the check on the next line confirms.
    EXPECT_FALSE(DeleteFile(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(boxes.shown().empty());

    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    // The path exists but is a folder, so the delete fails and, unlike for the missing file, a box
    // names the path.
    EXPECT_FALSE(DeleteFile(folder));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Process was unable to delete file ") + folder);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBox::vbOKOnly);
}

// One pass from left to right: a value put in is never searched again, the first placeholder of the
// list that fits wins, and an empty placeholder fits nowhere (it would match at every place).
TEST(Templates, FilledInOnePass)
{
    // In the first case the "$B$" brought in by the value of "$A$" stays, while the template's own
    // "$B$" becomes 2. For "$AB$", the shorter "$A" stands first in the list and wins over the
    // full match, which leaves "xB$".
    const struct
    {
        const char* text;
        Placeholders values;
        Qt::CaseSensitivity cs;
        const char* filled;
    } cases[] = {
        {"EXEC p $A$,$B$", {{"$A$", "'$B$'"}, {"$B$", "2"}}, Qt::CaseInsensitive, "EXEC p '$B$',2"},
        {"$a$ and $A$", {{"$A$", "1"}}, Qt::CaseInsensitive, "1 and 1"},
        {"$a$ and $A$", {{"$A$", "1"}}, Qt::CaseSensitive, "$a$ and 1"},
        {"$AB$", {{"$A", "x"}, {"$AB$", "y"}}, Qt::CaseInsensitive, "xB$"},
        {"no placeholder", {{"", "x"}, {"$A$", "1"}}, Qt::CaseInsensitive, "no placeholder"},
        {"", {{"$A$", "1"}}, Qt::CaseInsensitive, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fillTemplate(QString::fromUtf8(c.text), c.values, c.cs), QString::fromUtf8(c.filled));
    }
}

} // namespace

#include "GlobalsProceduresTest.moc"
