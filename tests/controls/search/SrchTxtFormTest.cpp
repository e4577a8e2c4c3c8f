// The result pop-up on its own: its layout, the column set and request of each search type, and
// taking or leaving a line with the mouse, the toolbar and the keyboard.
#include "CaseLabel.h"
#include "SearchFixture.h"
#include "TestOutput.h"
#include "controls/grid/KelColumn.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/ui/MousePointer.h"

#include <QSignalSpy>
#include <memory>

namespace {

// The message box text ends in a carriage return and line feed, which an exact comparison has to
// include.
const QString SelectLineE = QStringLiteral("Please, select a line\r\n");

// Builds a line in the column order of CustomerSet: index 0 becomes Key1 when the line is taken
// and index 1 becomes Text. The second address and the fax are empty strings, not Nulls.
ValueList customerLine(const char* key, const char* name)
{
    return {Value(key),           Value(name),     Value("1 Main Street"), Value(""),
            Value("Town"),        Value("1000"),   Value("+1 555 0100"),   Value(""),
            Value("Distributor"), Value("Regular")};
}

class Popup : public PopupFixture
{
protected:
    void openWithCustomers()
    {
        // The pattern is meant to match no customer: opening still defines the ten customer
        // columns, which the placed lines need, but brings no rows of its own.
        open(QStringLiteral("Customer"), QStringLiteral("%zz-none%"));
        place({customerLine("C-1", "Alpha Roofing"), customerLine("C-2", "Beta Bricks"),
               customerLine("C-3", "Gamma Glass")});
    }
};

// ---- Layout --------------------------------------------------------------------------------------

TEST_F(Popup, HasNoTitleBarAndPlacesItsBarAndListInTwips)
{
    // Dutch is passed on purpose. With English the check on the toolbar's language at the end
    // could not tell a reset from a language that was handed over.
    open(QStringLiteral("Customer"), QStringLiteral("%a%"), QString(), QString(), QStringLiteral("D"));
    EXPECT_EQ(form->size(), QSize(514, 262));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(form->windowTitle(), "");
    // The bar takes the height of its buttons itself.
    EXPECT_EQ(form->toolbar->pos(), Twips::toPixels(30, 60, 7635, 690).topLeft());
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel and 7635 twips make
    // 509. The expected values go through the same conversion as the layout, which keeps them
    // valid at other resolutions.
    EXPECT_EQ(form->toolbar->width(), Twips::toPixelsX(7635));
    // The negative left edge is intended: the list starts slightly outside the form's client area.
    EXPECT_EQ(form->grdlst->geometry(), Twips::toPixels(-15, 780, 7665, 3105));
    // Take, the second button and leave, at positions A, B and L; the bar's own set-up puts it
    // back to English after the box's language was handed over.
    for (const char* role : {"H", "I", "T"}) {
        // Fatal, because the next line dereferences the button.
        ASSERT_NE(parts().button(role), nullptr) << role;
        EXPECT_TRUE(parts().button(role)->isVisible()) << role;
    }
    EXPECT_EQ(form->toolbar->ToolbarKey(), "001");
    EXPECT_EQ(form->toolbar->Language(), "E");
}

TEST_F(Popup, CharsetGoesToTheListsFontWithTheFaceArial)
{
    open(QStringLiteral("Customer"), QStringLiteral("%a%"));
    // Set after opening, so the charset has to reach a list that already exists. Setting it must
    // leave the face at Arial.
    form->setCharset(204);
    EXPECT_EQ(form->Charset(), 204);
    EXPECT_EQ(form->grdlst->property("FontCharset").toInt(), 204);
    EXPECT_EQ(form->grdlst->Font().family(), "Arial");
}

// ---- Column sets and requests ------------------------------------------------------------------

struct ListCase
{
    const char* label;
    const char* type;
    const char* customer;
    const char* contact;
    const char* project;
    // Empty for a type that is not recognised, in which case the grid must have no columns at all.
    QStringList columns; // names, the first being the hidden key column
    // Compared as a whole, so the procedure chosen, the order of its arguments, the quoting and
    // the language letter all count.
    const char* request; // "" when none is set
};

class PopupLists : public Popup, public ::testing::WithParamInterface<ListCase>
{
};

// The order is part of the expectation: column 0 is the key that Key1 takes and column 1 is the
// text that Text takes. A new column inserted before these would change what the pop-up returns.
const QStringList CustomerSet{"CCU_VobKey", "CCU_desc", "CCU_Addr1", "CCU_Addr2", "CCU_Town",
                              "CCU_Zip",    "CCU_Tel",  "CCU_Fax",   "CCT_Desc",  "CP_Desc"};
const QStringList ProjectSet{"SP_VobKey", "SP_Desc", "SP_Zip",         "SP_Town",
                             "SP_size",   "SS_Desc", "SP_dateFollowUp"};
const QStringList ContactSet{"CNT_code", "CNT_LastName", "TIT_desc", "CCU_Desc", "JOB_Desc", "CNT_telOffice"};

// Compares the grid's definition with the case column by column, then the statement it holds. The
// title equals the field name, and only the first column is a key, hidden by a width of 0.
TEST_P(PopupLists, DefinesTheTypesColumnsAndRequest)
{
    const ListCase& c = GetParam();
    open(QString::fromUtf8(c.type), QString::fromUtf8(c.customer), QString::fromUtf8(c.contact),
         QString::fromUtf8(c.project), QStringLiteral("F"));
    KelGrid* grid = form->grdlst;
    // Fatal, because the loop below uses the grid's column number as an index into the expected
    // names.
    ASSERT_EQ(grid->Cols(), c.columns.size());
    for (int i = 0; i < grid->Cols(); ++i) {
        const KelColumn* column = grid->Columns(Value(i));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->Name, c.columns[i]);
        EXPECT_EQ(column->FieldName, c.columns[i]);
        EXPECT_EQ(column->Title(), c.columns[i]);
        EXPECT_EQ(column->Key(), i == 0) << i;
        EXPECT_EQ(column->Width(), i == 0 ? 0 : 1000) << i;
    }
    const Value requests = grid->Requests();
    // Tests the first character, so "" selects the branch for a type without a statement. There
    // both an empty Value and an array without elements count as no request.
    if (*c.request) {
        ASSERT_TRUE(requests.isArray());
        ASSERT_EQ(requests.count(), 1);
        // The single element is read at the array's own lower bound, so the test does not assume
        // that the array starts at 0.
        EXPECT_EQ(requests.at(requests.lowerBound()).toString(), QString::fromUtf8(c.request));
    } else {
        EXPECT_TRUE(requests.isEmpty() || (requests.isArray() && requests.count() == 0));
    }
    // One line at most can be chosen, and none is chosen at the start: row -1 means no selection,
    // which is what makes the take button ask for a line.
    EXPECT_FALSE(grid->MultiSelect());
    EXPECT_EQ(grid->Row(), -1);
}

// The codes that are filled decide the procedure. A project list uses lst4 with a contact and lst5
// without one, and ignores a project code, as with "SP-9". A contact list uses lst4 with project
// and customer, lst5 with the project alone and lst6 with the customer alone; it ignores a contact
// code. With lst4 for contacts the project comes first: 'SP-0004', 'NL-0003'.
INSTANTIATE_TEST_SUITE_P(
    Types, PopupLists,
    ::testing::Values(ListCase{"Customer", "Customer", "%bouw%", "CN-1", "SP-1", CustomerSet,
                               "exec Claim_Customer_t_lst6_SAMPLE '%bouw%', 'F'"},
                      // Quotes are doubled, blanks stay as they are.
                      ListCase{"CustomerWithAQuote", "Customer", "%O'Neill%", "", "", CustomerSet,
                               "exec Claim_Customer_t_lst6_SAMPLE '%O''Neill%', 'F'"},
                      ListCase{"CustomerOfBlanks", "Customer", "  ", "", "", CustomerSet,
                               "exec Claim_Customer_t_lst6_SAMPLE '  ', 'F'"},
                      ListCase{"ProjectOfAContact", "Project", "UK-0001", "CN-0003", "", ProjectSet,
                               "exec sales_project_t_lst4 'UK-0001', 'CN-0003', 'F'"},
                      ListCase{"ProjectOfACustomer", "Project", "UK-0001", "", "SP-9", ProjectSet,
                               "exec sales_project_t_lst5 'UK-0001', 'F'"},
                      ListCase{"ProjectWithoutCustomer", "Project", "", "", "", ProjectSet,
                               "exec sales_project_t_lst5 '', 'F'"},
                      ListCase{"ContactOfCustomerInProject", "Contact", "NL-0003", "CN-1", "SP-0004",
                               ContactSet, "exec vob_contact_t_lst4 'SP-0004', 'NL-0003', 'F'"},
                      ListCase{"ContactOfProject", "Contact", "", "", "SP-0004", ContactSet,
                               "exec vob_contact_t_lst5 'SP-0004', 'F'"},
                      ListCase{"ContactOfCustomer", "Contact", "UK-0001", "", "", ContactSet,
                               "exec vob_contact_t_lst6 'UK-0001', 'F'"},
                      ListCase{"ContactWithNeitherCode", "Contact", "", "CN-1", "", ContactSet, ""},
                      // The types compare exactly: anything else defines nothing.
                      ListCase{"TypeInLowerCase", "customer", "%a%", "", "", {}, ""},
                      ListCase{"EmptyType", "", "%a%", "", "", {}, ""},
                      ListCase{"PrimaryContactIsTheBoxsOwn", "PrimContact", "UK-0001", "", "", {}, ""}),
    CaseLabel());

// The engine's request count is taken before opening and must not move, so this covers any
// statement sent while opening, not just the list's. The columns are still defined, which gives a
// list of six columns and no rows.
TEST_F(Popup, AContactListWithNeitherCodeSendsNoStatement)
{
    FaultInjectingEngine& seam = db->faultSeam();
    const int before = seam.requestsSeen();
    open(QStringLiteral("Contact"));
    EXPECT_EQ(seam.requestsSeen(), before);
    EXPECT_EQ(form->grdlst->Cols(), 6);
    EXPECT_EQ(form->grdlst->Rows(), 0);
}

TEST_F(Popup, LoadingShowsTheHourglassAndEndsWithTheArrow)
{
    // The form is built by hand instead of through open, so that the pointer can be changed
    // between the set-up and LoadGrid. The database and the search type are set before Load_Q_Com,
    // and the grid is loaded last.
    form = std::make_unique<SrchTxtForm>();
    form->setKelDb(db);
    form->setTypeSearch(QStringLiteral("Customer"));
    form->Load_Q_Com();
    // Setting the hourglass first ensures that the arrow seen afterwards was put back by LoadGrid
    // and was not simply there all along.
    MousePointer::set(MousePointer::Hourglass);
    form->LoadGrid();
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// ---- Taking a line -------------------------------------------------------------------------------

TEST_F(Popup, TakeWithoutALineAsksForOneAndStaysOpenThenTakesTheClickedLine)
{
    // Both outcomes of the take button run on the same form, which shows that a refused take
    // leaves it usable.
    openWithCustomers();
    parts().press("H");
    // Fatal, because front() on an empty list of boxes is undefined.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, SelectLineE);
    EXPECT_EQ(boxes.shown().front().title, "Trelvin Online");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");

    parts().clickLine(1);
    ASSERT_EQ(form->grdlst->Row(), 1);
    parts().press("H");
    // Taking hides the form without destroying it, so the caller reads Key1, Key2 and Text
    // afterwards. Key2 stays empty for a customer.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "C-2");
    EXPECT_EQ(form->Key2(), "");
    EXPECT_EQ(form->Text(), "Beta Bricks");
    // Still the one box from the first press: a successful take shows no message.
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

struct MessageCase
{
    const char* label;
    const char* language;
    bool connected;
    // Without the line end, which the test appends. A leading # marks the built-in English text,
    // used when the database gives none.
    const char* text;
};

class PopupMessages : public Popup, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(PopupMessages, SelectLineMessageInTheFormsLanguage)
{
    // Declared in the test body, so it is destroyed before the fixture's members. The form
    // receives its address through db and therefore has to go first.
    KelDb unconnected;
    if (!GetParam().connected)
        db = &unconnected;
    open(QStringLiteral("Contact"), QStringLiteral("UK-0001"), QString(), QString(),
         QString::fromLatin1(GetParam().language));
    // Drops whatever was shown while opening, so that the count below covers the press alone.
    boxes.clear();
    parts().press("H");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, QString::fromUtf8(GetParam().text) + "\r\n");
    EXPECT_EQ(boxes.shown().front().buttons, MessageBox::vbOKOnly);
    // Ends the form while the local database still exists; left to the fixture, it would outlive
    // the object it was given.
    form.reset();
}

// Two different causes lead to the same fallback: a language without a row, and no connection at
// all. With Dutch and no connection the result is "#Please, select a line", so the fallback does
// not follow the form's language.
INSTANTIATE_TEST_SUITE_P(Languages, PopupMessages,
                         ::testing::Values(MessageCase{"English", "E", true, "Please, select a line"},
                                           MessageCase{"Dutch", "D", true, "Kies eerst een regel"},
                                           MessageCase{"French", "F", true, "Veuillez choisir une ligne"},
                                           MessageCase{"NoRowForTheLanguage", "S", true,
                                                       "#Please, select a line"},
                                           MessageCase{"NotConnected", "D", false, "#Please, select a line"}),
                         CaseLabel());

// Line -1 is the heading. A double click there neither takes a line nor asks for one, unlike the
// take button without a selection. On a line, the double click needs no click or button press
// before it.
TEST_F(Popup, DoubleClickTakesALineAtOnceButNotOnTheHeading)
{
    openWithCustomers();
    parts().doubleClickLine(-1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
    EXPECT_TRUE(boxes.shown().empty());

    parts().doubleClickLine(2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "C-3");
    EXPECT_EQ(form->Text(), "Gamma Glass");
}

TEST_F(Popup, SelectedItemFullNamesEveryColumnOfTheTakenLine)
{
    openWithCustomers();
    parts().doubleClickLine(0);
    // Name and value are joined by ®© and the columns by ®©®©, so the longer mark splits the text
    // into columns. An empty value would put three ®© in a row, and the split would then cut one
    // mark early; the entries checked below have filled neighbours.
    const QStringList entries = form->SelectedItemFull().split(QStringLiteral("®©®©"));
    // Fatal, because the entries are indexed below. Ten entries mean that columns with empty
    // values are counted too.
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.front(), QStringLiteral("CCU_VobKey®©C-1"));
    EXPECT_EQ(entries[1], QStringLiteral("CCU_desc®©Alpha Roofing"));
    EXPECT_EQ(entries.back(), QStringLiteral("CP_Desc®©Regular"));
    EXPECT_EQ(form->Key1(), "C-1");
}

// A line is selected, so no message asks for one, yet its empty key keeps it from being taken. The
// form stays open, and Text stays empty as well although the line has a name.
TEST_F(Popup, ALineWithAnEmptyKeyIsNotTaken)
{
    open(QStringLiteral("Customer"), QStringLiteral("%zz-none%"));
    place({customerLine("", "Keyless Ltd")});
    parts().clickLine(0);
    parts().press("H");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
    EXPECT_EQ(form->Text(), "");
    EXPECT_EQ(form->SelectedItemFull(), "");
    EXPECT_TRUE(boxes.shown().empty());
}

// ---- Leaving ---------------------------------------------------------------------------------------

struct LeaveCase
{
    const char* label;
    // A function rather than a value, so that one test body can serve buttons, keys and the
    // window's own close.
    std::function<void(const PopupParts&)> leave;
};

class PopupLeaving : public Popup, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(PopupLeaving, LeavesWithoutALineAlsoAfterAFailedTake)
{
    openWithCustomers();
    parts().press("H"); // no line yet: answered by message 921
    // With a line selected, leaving has something it could wrongly hand over; the empty results
    // below then show that it was discarded.
    parts().clickLine(0);
    GetParam().leave(parts());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
    EXPECT_EQ(form->Key2(), "");
    EXPECT_EQ(form->Text(), "");
    // The one box is the answer to the failed take; leaving adds none.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// QTest sends a key straight to the widget it is given, so Escape is tried once at the list and
// once at the bar. Both have to reach the form, since either can hold the focus.
INSTANTIATE_TEST_SUITE_P(
    Ways, PopupLeaving,
    ::testing::Values(LeaveCase{"SecondButton", [](const PopupParts& p) { p.press("I"); }},
                      LeaveCase{"LeaveButton", [](const PopupParts& p) { p.press("T"); }},
                      LeaveCase{"EscapeInTheList", [](const PopupParts& p) { p.escape(); }},
                      LeaveCase{
                          "EscapeOnTheBar",
                          [](const PopupParts& p) { QTest::keyClick(p.form->toolbar, Qt::Key_Escape); }},
                      LeaveCase{"WindowClosed", [](const PopupParts& p) { p.form->close(); }}),
    CaseLabel());

TEST_F(Popup, EnterInTheListTakesNothing)
{
    openWithCustomers();
    parts().clickLine(0);
    // The key goes to the inner Grid widget, not to the control around it. Return with a selected
    // line neither takes it nor closes the form.
    QTest::keyClick(form->grdlst->Grid, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
}

TEST_F(Popup, AnyOtherRoleLeavesToo)
{
    openWithCustomers();
    parts().clickLine(0);
    // Emits the bar's signal directly, because no button of this bar is known to carry the role. A
    // selected line is not taken: only the take role and a double click hand one over.
    emit form->toolbar->Action(QStringLiteral("X"), QStringLiteral("E"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
}

// Without a list (an unknown type) and without the icon bundle (a bar with no buttons) there is
// nothing to click: Escape still leaves.
TEST_F(Popup, EscapeLeavesAnEmptyPopupWithoutButtons)
{
    // Has to stand before open, since the bar reads its icons while the form is being set up.
    IconLibraryScope missing(QStringLiteral("/nonexistent/Q_icons.rcc"));
    // The lower-case type is unknown, as types compare exactly, so the grid keeps zero columns.
    open(QStringLiteral("customer"), QStringLiteral("%a%"));
    EXPECT_EQ(form->toolbar->toolbar->buttons().size(), 0u);
    EXPECT_EQ(form->grdlst->Cols(), 0);
    // Key1 would be empty here anyway. The planted value shows that leaving clears it.
    form->setKey1(QStringLiteral("stale"));
    parts().escape();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
}

// ---- Lists loaded from the demo procedures -------------------------------------------------------

struct LoadCase
{
    const char* label;
    const char* type;
    const char* customer;
    const char* contact;
    const char* project;
    const char* language;
    // Read from a column of width 0, which holds its values although the user does not see them.
    QStringList keys;  // the hidden key column, in order
    QStringList texts; // column 1, what Text takes
};

class LoadedPopupLists : public Popup, public ::testing::WithParamInterface<LoadCase>
{
};

// Runs the whole path from the search type through the chosen procedure to the rows in the grid.
// After loading no line is selected and no message has appeared.
TEST_P(LoadedPopupLists, ListsWhatTheTypesProcedureReturns)
{
    const LoadCase& c = GetParam();
    open(QString::fromUtf8(c.type), QString::fromUtf8(c.customer), QString::fromUtf8(c.contact),
         QString::fromUtf8(c.project), QString::fromUtf8(c.language));
    EXPECT_EQ(column(form->grdlst, 0), c.keys);
    EXPECT_EQ(column(form->grdlst, 1), c.texts);
    EXPECT_EQ(form->grdlst->Row(), -1);
    EXPECT_TRUE(boxes.shown().empty());
}

// The rows keep the procedure's order. For the contacts of UK-0001 that is by last name, Brennan,
// O'Neill, Walsh, so the keys read CN-0002, CN-0001, CN-0003. Sorting in the grid would break
// these cases.
INSTANTIATE_TEST_SUITE_P(Demo, LoadedPopupLists,
                         ::testing::Values(LoadCase{"CustomersContaining",
                                                    "Customer",
                                                    "%bouw%",
                                                    "",
                                                    "",
                                                    "E",
                                                    {"NL-0003", "NL-0001", "BE-0002"},
                                                    {"Architectenbureau Bouwkracht", "Bouwmarkt De Vries",
                                                     "Maes Renobouw"}},
                                           LoadCase{"CustomerWithAQuote",
                                                    "Customer",
                                                    "%O'Neill%",
                                                    "",
                                                    "",
                                                    "E",
                                                    {"UK-0001"},
                                                    {"O'Neill Building Supplies"}},
                                           LoadCase{"ProjectsOfACustomer",
                                                    "Project",
                                                    "UK-0001",
                                                    "",
                                                    "",
                                                    "D",
                                                    {"SP-0001", "SP-0002"},
                                                    {"Harbour Apartments", "Titanic Quarter Offices"}},
                                           LoadCase{"ProjectsOfAContact",
                                                    "Project",
                                                    "UK-0001",
                                                    "CN-0003",
                                                    "",
                                                    "D",
                                                    {"SP-0001"},
                                                    {"Harbour Apartments"}},
                                           LoadCase{"ContactsOfACustomer",
                                                    "Contact",
                                                    "UK-0001",
                                                    "",
                                                    "",
                                                    "F",
                                                    {"CN-0002", "CN-0001", "CN-0003"},
                                                    {"Brennan", "O'Neill", "Walsh"}},
                                           LoadCase{"ContactsOfAProject",
                                                    "Contact",
                                                    "",
                                                    "",
                                                    "SP-0004",
                                                    "F",
                                                    {"CN-0006", "CN-0008"},
                                                    {"Bakker", "Smit"}},
                                           LoadCase{"ContactsOfACustomerInAProject",
                                                    "Contact",
                                                    "NL-0003",
                                                    "",
                                                    "SP-0004",
                                                    "F",
                                                    {"CN-0008"},
                                                    {"Smit"}}),
                         CaseLabel());

TEST_F(Popup, ColumnsInTheLanguageAndTheWholeLineInSelectedItemFull)
{
    open(QStringLiteral("Contact"), QStringLiteral("UK-0001"), QString(), QString(), QStringLiteral("D"));
    parts().doubleClickLine(0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "CN-0002");
    EXPECT_EQ(form->Text(), "Brennan");
    EXPECT_EQ(form->SelectedItemFull(),
              QStringLiteral("CNT_code®©CN-0002®©®©CNT_LastName®©Brennan®©®©TIT_desc®©Mevr.®©®©"
                             "CCU_Desc®©O'Neill Building Supplies®©®©JOB_Desc®©Inkoper®©®©"
                             "CNT_telOffice®©+44 28 9000 1201"));
}

// A request the database refuses leaves the list empty, and the pop-up can still be left.
TEST_F(Popup, ARefusedRequestGivesAnEmptyListThatCanBeLeft)
{
    // Set before open, because opening already sends the request. Matching on the procedure's name
    // leaves other statements alone.
    db->faultSeam().failMatching(QStringLiteral("Claim_Customer_t_lst6_SAMPLE"), 2812);
    open(QStringLiteral("Customer"), QStringLiteral("%bouw%"), QString(), QString());
    EXPECT_EQ(form->grdlst->Rows(), 0);
    // The columns come from the search type and not from the result, so all ten are there even
    // though the request failed.
    EXPECT_EQ(form->grdlst->Cols(), 10);
    parts().press("H");
    // With no rows there is no line to take, so the take button leaves the form open as it does
    // for any list without a selection.
    EXPECT_TRUE(form->isVisible());
    parts().escape();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Key1(), "");
}

} // namespace
