// The search box as the action editor hosts it: typed into, its button pressed, the filter dialog
// and the pop-up answered as a user answers them.
#include "controls/search/Q_SrchTxt.h"
#include "CaseLabel.h"
#include "SearchFixture.h"
#include "TestOutput.h"
#include "controls/grid/FilterDlg.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "platform/error/KelError.h"
#include "platform/ui/MousePointer.h"
#include "shared/Globals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

namespace {

// Counts live pop-ups among all widgets of the application, hidden ones included. Zero therefore
// proves that a pop-up was destroyed, while a closed but still allocated one would be counted.
int popupsAlive()
{
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        count += qobject_cast<SrchTxtForm*>(w) ? 1 : 0;
    return count;
}

// Gives the text of the one request the pop-up's grid holds. No request, or more than one, gives
// "(none)", so a comparison with the expected statement also fails when the list was loaded twice.
// Reading at lowerBound() keeps this independent of the array's base.
QString requestOf(const SrchTxtForm* form)
{
    const Value requests = form->grdlst->Requests();
    return requests.isArray() && requests.count() == 1 ? requests.at(requests.lowerBound()).toString()
                                                       : QStringLiteral("(none)");
}

// ---- Layout and properties ---------------------------------------------------------------------

TEST_F(SearchBox, TheButtonSitsInsideTheRightEndOfTheBox)
{
    // The fixture places the box at 3225 by 345 twips and fixes the resolution at 96 dpi, which is
    // 15 twips to the pixel: 3225 / 15 = 215 and 345 / 15 = 23.
    EXPECT_EQ(box->size(), QSize(215, 23));
    EXPECT_EQ(box->txt_search->geometry(), QRect(0, 0, 215, 22));
    EXPECT_EQ(box->bt_search->geometry(), QRect(215 - 21 - 2, 2, 21, 18));
    EXPECT_EQ(box->bt_search->text(), "...");
    EXPECT_TRUE(box->bt_search->font().bold());
    EXPECT_EQ(box->txt_search->palette().color(QPalette::Base), QColor(Qt::white));
    // The text box must follow the new width while the button keeps its own width of 21 and its
    // gap of 2 from the right edge, so its left side moves from 192 to 277.
    box->resize(300, 23);
    EXPECT_EQ(box->txt_search->width(), 300);
    EXPECT_EQ(box->bt_search->x(), 300 - 21 - 2);
}

TEST_F(SearchBox, TheSharedRefontingGivesTheBoxItsCharacterSet)
{
    // Read before the refonting, because the last check compares the inner text box's font with
    // what it was at this point.
    const QString family = box->txt_search->font().family();
    // The call gets the window and not the box, so the box has to be reached as one of the
    // window's controls. It takes 1251 and the box ends up with character set 204, both in its own
    // property and on its text box.
    Globals::ChangeCharset(window.get(), 1251);
    EXPECT_EQ(box->Charset(), 204);
    EXPECT_EQ(box->txt_search->property("FontCharset").toInt(), 204);
    // The box's own text box is a part of it, not a control of the window.
    EXPECT_EQ(box->txt_search->font().family(), family);
}

// One sequence of calls on a fresh box and the three states it must end in. The sequence is a
// function because the order of the calls matters, not just the last values.
struct StateCase
{
    const char* label;
    std::function<void(Q_SrchTxt&)> set;
    bool readOnly;
    bool boxEnabled;
    bool buttonEnabled;
};

class SearchBoxStates : public SearchBox, public ::testing::WithParamInterface<StateCase>
{
};

// Locking makes the text read-only and takes the button away. Disabling the search takes both the
// text box and the button but does not make the text read-only. Where both setters are called, the
// later one decides the button.
TEST_P(SearchBoxStates, LockedAndEnabledDecideBoxAndButton)
{
    GetParam().set(*box);
    EXPECT_EQ(box->txt_search->isReadOnly(), GetParam().readOnly);
    EXPECT_EQ(box->txt_search->isEnabled(), GetParam().boxEnabled);
    EXPECT_EQ(box->bt_search->isEnabled(), GetParam().buttonEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SearchBoxStates,
    ::testing::Values(StateCase{"Locked", [](Q_SrchTxt& b) { b.setLocked(true); }, true, true, false},
                      StateCase{"Disabled", [](Q_SrchTxt& b) { b.setSearchEnabled(false); }, false, false,
                                false},
                      StateCase{"LockedThenEnabled",
                                [](Q_SrchTxt& b) {
                                    // Locking first disables the button, and enabling afterwards
                                    // gives it back while the text stays read-only: a user can
                                    // then search but not type.
                                    b.setLocked(true);
                                    b.setSearchEnabled(true);
                                },
                                true, true, true},
                      StateCase{"EnabledThenLocked",
                                [](Q_SrchTxt& b) {
                                    // The same two calls the other way round: the lock comes last,
                                    // so the button ends up disabled.
                                    b.setSearchEnabled(true);
                                    b.setLocked(true);
                                },
                                true, true, false},
                      StateCase{"Unlocked",
                                [](Q_SrchTxt& b) {
                                    b.setLocked(true);
                                    b.setLocked(false);
                                },
                                false, true, true}),
    CaseLabel());

// Clear takes the pick, the type and the codes but keeps the requirement, the language and the
// database object: the next press answers with the stored Dutch message 918.
TEST_F(SearchBox, ClearKeepsFlagsLanguageAndDatabaseObject)
{
    box->setLanguage(QStringLiteral("D"));
    // The text expected at the end is a stored Dutch one, so passing null here must leave the box
    // still able to read stored messages.
    box->setKelDb(nullptr);
    box->setCodeCustomerRequired(true);
    box->setCodeCustomer(QStringLiteral("%bouw%"));
    box->setCodeContact(QStringLiteral("CN-0005"));
    holdPick();
    box->Clear();
    EXPECT_EQ(box->Key1(), "");
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(box->txt_search->text(), "");
    EXPECT_EQ(box->CodeCustomer(), "");
    // The requirement survived Clear while the customer code was emptied, so this press must be
    // refused. The refusal shows both at once, and its Dutch wording shows that the language was
    // kept.
    press();
    EXPECT_EQ(boxes.texts(), QStringList{"U moet een klant kiezen !\r\n"});
}

TEST_F(SearchBox, LoadQComDropsTheRequirements)
{
    // With all three codes required and none set, a press would be refused with a message. The
    // empty list of message boxes at the end is what proves that Load_Q_Com reset the flags.
    box->setCodeCustomerRequired(true);
    box->setCodeContactRequired(true);
    box->setCodeProjectRequired(true);
    box->Load_Q_Com();
    // No message any more: an unknown type opens the pop-up with nothing in it.
    modals.then(inPopup([](const PopupParts& p) {
        EXPECT_EQ(p.form->grdlst->Cols(), 0);
        p.escape();
    }));
    // The press does not return until the pop-up has closed, so its answer has to be queued before
    // it. The script's timer keeps running in the modal window's event loop and hands the window
    // to the queued step from there.
    press();
    EXPECT_TRUE(boxes.shown().empty());
}

// ---- Typing throws the pick away -------------------------------------------------------------------

struct TypingCase
{
    const char* label;
    std::function<void(QLineEdit*)> edit;
    int clears; // one per character typed
};

class SearchBoxTyping : public SearchBox, public ::testing::WithParamInterface<TypingCase>
{
};

// The edit empties the box at once and raises Cleared, so the next character meets an empty box
// again. Typing "abc" therefore gives three signals and leaves no text behind, not even the "c".
TEST_P(SearchBoxTyping, AnEditOfAnUnlockedBoxDropsThePick)
{
    holdPick();
    box->setCodeCustomer(QStringLiteral("%bouw%"));
    QSignalSpy cleared(box, &Q_SrchTxt::Cleared);
    box->txt_search->setFocus();
    GetParam().edit(box->txt_search);
    EXPECT_EQ(cleared.count(), GetParam().clears);
    EXPECT_EQ(box->txt_search->text(), "");
    EXPECT_EQ(box->Key1(), "");
    EXPECT_EQ(box->Key2(), "");
    EXPECT_EQ(box->Text(), "");
    // The codes stay for the next search.
    EXPECT_EQ(box->CodeCustomer(), "%bouw%");
}

// The same edits on a locked box must raise no signal at all, so a host listening to Cleared does
// not drop data that belongs to a pick still on show.
TEST_P(SearchBoxTyping, ALockedBoxChangesNothing)
{
    holdPick();
    box->setLocked(true);
    QSignalSpy cleared(box, &Q_SrchTxt::Cleared);
    GetParam().edit(box->txt_search);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
    EXPECT_EQ(box->Key1(), "NL-0001");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SearchBoxTyping,
    ::testing::Values(TypingCase{"Letter", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("a")); }, 1},
                      TypingCase{"Word", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("abc")); }, 3},
                      TypingCase{"Backspace", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, 1},
                      TypingCase{"Paste",
                                 [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }, 1},
                      // Delete gives no character but edits the text all the same.
                      TypingCase{"Delete",
                                 [](QLineEdit* e) {
                                     // Delete needs a character after the cursor to count as an
                                     // edit, so the cursor goes to the start first. At the end of
                                     // the text the same key changes nothing and the pick would
                                     // stay.
                                     e->home(false);
                                     QTest::keyClick(e, Qt::Key_Delete);
                                 },
                                 1},
                      TypingCase{"Cut",
                                 [](QLineEdit* e) {
                                     // Cut needs a selection to change the text. Taking out the
                                     // whole name is one edit and gives one Cleared, however many
                                     // characters were selected.
                                     e->selectAll();
                                     QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
                                 },
                                 1}),
    CaseLabel());

// Keys that give no character and edit nothing leave the pick alone.
TEST_F(SearchBox, MovingInTheBoxKeepsThePick)
{
    holdPick();
    QSignalSpy cleared(box, &Q_SrchTxt::Cleared);
    QTest::keyClick(box->txt_search, Qt::Key_Home);
    QTest::keyClick(box->txt_search, Qt::Key_Right, Qt::ShiftModifier);
    // End also drops the selection made by Shift+Right. Without this step the following Delete
    // would remove the selected character, which is an edit and would throw the pick away.
    QTest::keyClick(box->txt_search, Qt::Key_End);
    // Nothing after the cursor: Delete edits nothing.
    QTest::keyClick(box->txt_search, Qt::Key_Delete);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
}

// ---- The checks before a search ----------------------------------------------------------------

struct CheckCase
{
    const char* label;
    bool customerRequired, contactRequired, projectRequired;
    const char* customer;
    const char* contact;
    const char* project;
    const char* message; // "" when none
};

class SearchBoxChecks : public SearchBox, public ::testing::WithParamInterface<CheckCase>
{
};

// The press raises OnClick first and checks the codes afterwards, in the order customer, contact,
// project. A code counts as missing when it is required and empty or blank, and the first one
// missing ends the search.
TEST_P(SearchBoxChecks, AMissingRequiredCodeStopsTheSearchWithItsMessage)
{
    const CheckCase& c = GetParam();
    holdPick();
    box->setCodeCustomerRequired(c.customerRequired);
    box->setCodeContactRequired(c.contactRequired);
    box->setCodeProjectRequired(c.projectRequired);
    box->setCodeCustomer(QString::fromUtf8(c.customer));
    box->setCodeContact(QString::fromUtf8(c.contact));
    box->setCodeProject(QString::fromUtf8(c.project));
    QSignalSpy clicks(box, &Q_SrchTxt::OnClick);
    press();
    // The signal comes even when the search is then refused. Hosts depend on that, since their
    // handler is where a missing customer pattern gets asked for and set.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(boxes.texts(), *c.message ? QStringList{QString::fromUtf8(c.message) + "\r\n"} : QStringList{});
    for (const MessageBox::Shown& shown : boxes.shown()) {
        EXPECT_EQ(shown.buttons, MessageBox::vbOKOnly);
        EXPECT_EQ(shown.title, "Trelvin Online");
    }
    // The pick stays; only a refused search empties the box.
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->Text(), "Bouwmarkt De Vries");
    // A refusal empties just the text on show, while Key1 and Text keep the pick. The condition
    // "%%" ends the search silently and leaves the shown text too.
    EXPECT_EQ(box->txt_search->text(), *c.message ? "" : "Bouwmarkt De Vries");
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// In the Contact case the customer is empty but not required, so the check moves on, finds the
// contact " " blank and stops before the equally missing project. In the last case "%%" satisfies
// the requirement yet opens nothing: no modal step is queued, so a pop-up would fail the test as
// an unexpected window.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchBoxChecks,
    ::testing::Values(CheckCase{"CustomerOfBlanks", true, false, false, "   ", "", "",
                                "You must select a customer !"},
                      CheckCase{"OnlyTheFirstMissingCodeIsReported", true, true, true, "", "", "",
                                "You must select a customer !"},
                      CheckCase{"Contact", false, true, true, "", " ", "", "You must select a contact !"},
                      CheckCase{"Project", true, true, true, "X", "Y", "", "You must select a project !"},
                      // No search and no message for the condition the editor sets after a short filter text.
                      CheckCase{"NoSearchCondition", true, false, false, "%%", "", "", ""}),
    CaseLabel());

// The number is not handed to the box. It tells the test which requirement to set and which code
// to leave empty, so that the box itself arrives at that message.
struct MessageCase
{
    const char* label;
    const char* language;
    bool connected;
    int number;
    const char* text;
};

class SearchBoxMessages : public SearchBox, public ::testing::WithParamInterface<MessageCase>
{
};

// A stored text is used when the database has one for the box's language. Without a row for the
// language, or without a connection, the message falls back to English, even when the language is
// French.
TEST_P(SearchBoxMessages, MessagesInTheBoxsLanguage)
{
    KelDb unconnected;
    if (!GetParam().connected)
        box->setKelDb(&unconnected);
    box->setLanguage(QString::fromLatin1(GetParam().language));
    // Customer and contact are filled first, then the one under test is emptied again. The project
    // code is not set here at all, so case 920 finds it empty from the start.
    box->setCodeCustomer(QStringLiteral("X"));
    box->setCodeContact(QStringLiteral("Y"));
    box->setCodeCustomerRequired(GetParam().number == 918);
    box->setCodeContactRequired(GetParam().number == 919);
    box->setCodeProjectRequired(GetParam().number == 920);
    if (GetParam().number == 918)
        box->setCodeCustomer(QString());
    if (GetParam().number == 919)
        box->setCodeContact(QString());
    press();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(GetParam().text) + "\r\n"});
}

// Language "S" has a working connection but no text for 920, and "F" for 918 has no connection.
// These two cases reach the English text by different ways and need to stay separate.
INSTANTIATE_TEST_SUITE_P(
    Stored, SearchBoxMessages,
    ::testing::Values(MessageCase{"CustomerDutch", "D", true, 918, "U moet een klant kiezen !"},
                      MessageCase{"ContactFrench", "F", true, 919, "Vous devez choisir un contact !"},
                      MessageCase{"ProjectDutch", "D", true, 920, "U moet een project kiezen !"},
                      MessageCase{"NoRowForTheLanguage", "S", true, 920, "You must select a project !"},
                      MessageCase{"NotConnected", "F", false, 918, "You must select a customer !"}),
    CaseLabel());

// ---- Searching ------------------------------------------------------------------------------------

// The road of the customer search: the editor asks for the text in its filter dialog, the pop-up
// lists what the procedure returns for the pattern, a double click takes a line.
TEST_F(SearchBox, FilterDialogThenPopupThenDoubleClickMakesThePick)
{
    askForPatternOnClick();
    box->setTypeSearch(QStringLiteral("Customer"));
    box->setCodeCustomerRequired(true);
    QSignalSpy selected(box, &Q_SrchTxt::ItemSelected);
    QString keyWhenSelected;
    // Reads the box at the moment the signal arrives. A check after the press could not tell
    // whether the text was filled before or after ItemSelected, and a handler relies on it being
    // there already.
    QObject::connect(box, &Q_SrchTxt::ItemSelected, [&] { keyWhenSelected = box->txt_search->text(); });
    // The steps are used in the order the windows open. This one answers the dialog raised from
    // OnClick: "bouw" put into "%$val$%" makes the code "%bouw%", which the search reads after the
    // handler has returned.
    modals.then(filterAnswer(QStringLiteral("bouw"), QStringLiteral("%$val$%")));
    modals.then(inPopup([](const PopupParts& p) {
        EXPECT_EQ(requestOf(p.form), "exec Claim_Customer_t_lst6_SAMPLE '%bouw%', 'E'");
        EXPECT_EQ(MousePointer::current(), MousePointer::Default);
        EXPECT_EQ(column(p.form->grdlst, 1),
                  (QStringList{"Architectenbureau Bouwkracht", "Bouwmarkt De Vries", "Maes Renobouw"}));
        p.doubleClickLine(1);
    }));
    press();
    EXPECT_EQ(modals.seen(), (QStringList{"FilterDlg", "SrchTxtForm"}));
    EXPECT_EQ(box->CodeCustomer(), "%bouw%");
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->Key2(), "");
    EXPECT_EQ(box->Text(), "Bouwmarkt De Vries");
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(keyWhenSelected, "Bouwmarkt De Vries");
    EXPECT_EQ(popupsAlive(), 0);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// The handler splits "bouw%" into the text "bouw" and the condition "$val$%", which is how the
// dialog can preselect both the text and the matching operator.
TEST_F(SearchBox, TheFilterDialogPreselectsTheLastSearchAndCancelSearchesNothing)
{
    askForPatternOnClick();
    holdPick();
    box->setCodeCustomer(QStringLiteral("bouw%"));
    modals.then([](QWidget* window) {
        FilterDlg* dialog = as<FilterDlg>(window);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->txt_filter->text(), "bouw");
        EXPECT_EQ(Globals::GetCboKey(*dialog->cbo_operator), "$val$%");
        QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
    });
    press();
    // The dialog opened with four characters in it, so "%%" shows that after Cancel it gave back
    // fewer than three. That condition then stops the search, and no step is queued for a pop-up.
    EXPECT_EQ(box->CodeCustomer(), "%%");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
}

struct LeaveCase
{
    const char* label;
    std::function<void(const PopupParts&)> leave;
};

class SearchBoxCancel : public SearchBox, public ::testing::WithParamInterface<LeaveCase>
{
};

// Each way out must leave key, text and shown name as they were and raise no ItemSelected. A line
// is clicked first, so that leaving with a current line is covered: being current alone must not
// make it the pick.
TEST_P(SearchBoxCancel, LeavingThePopupKeepsThePick)
{
    holdPick();
    box->setCodeCustomer(QStringLiteral("%vries%"));
    QSignalSpy selected(box, &Q_SrchTxt::ItemSelected);
    // A QPointer turns null when its object is deleted, so it can be checked safely after the
    // press, where a plain pointer would dangle.
    QPointer<SrchTxtForm> seen;
    modals.then(inPopup([&](const PopupParts& p) {
        seen = p.form;
        p.clickLine(0);
        GetParam().leave(p);
    }));
    press();
    EXPECT_EQ(modals.seen(), QStringList{"SrchTxtForm"});
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->Text(), "Bouwmarkt De Vries");
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
    EXPECT_EQ(selected.count(), 0);
    EXPECT_TRUE(seen.isNull()) << "the pop-up is released after the search";
}

INSTANTIATE_TEST_SUITE_P(Ways, SearchBoxCancel,
                         ::testing::Values(LeaveCase{"LeaveButton",
                                                     [](const PopupParts& p) { p.press("T"); }},
                                           LeaveCase{"Escape", [](const PopupParts& p) { p.escape(); }}),
                         CaseLabel());

TEST_F(SearchBox, ACustomerThenOneOfItsContacts)
{
    // Before a customer is chosen the contact search refuses to run.
    newAction();
    // newAction requires a customer for both boxes and has just cleared the codes, so the contact
    // search is refused. The recorded message is then cleared, because the last check of the test
    // expects none from the two searches that follow.
    QTest::mouseClick(contact->bt_search, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"You must select a customer !\r\n"});
    boxes.clear();

    modals.then(filterAnswer(QStringLiteral("bouw"), QStringLiteral("%$val$%")));
    modals.then(inPopup([](const PopupParts& p) {
        // A failed assertion leaves just this function, before the double click. The surrounding
        // step then finds the pop-up still open, reports it and rejects it, so the test does not
        // hang.
        ASSERT_EQ(p.form->grdlst->Rows(), 3);
        p.form->grab().save(testOutputFile(QStringLiteral("search_popup_customers.png")));
        p.doubleClickLine(1);
    }));
    press();
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(box->txt_search->text(), "Bouwmarkt De Vries");
    // The key arrives through the ItemSelected handler that newAction connected. It is what
    // satisfies the contact box's requirement in the next search.
    EXPECT_EQ(contact->CodeCustomer(), "NL-0001");

    modals.then(inPopup([](const PopupParts& p) {
        EXPECT_EQ(column(p.form->grdlst, 1), (QStringList{"Bakker", "de Vries"}));
        p.form->grab().save(testOutputFile(QStringLiteral("search_popup_contacts.png")));
        // A click followed by the "H" button takes the line just as a double click does. Only the
        // customer box has the filter handler on OnClick, so the contact search needs this single
        // step.
        p.clickLine(0);
        p.press("H");
    }));
    QTest::mouseClick(contact->bt_search, Qt::LeftButton);
    EXPECT_EQ(contact->Key1(), "CN-0006");
    EXPECT_EQ(contact->Text(), "Bakker");
    EXPECT_EQ(contact->txt_search->text(), "Bakker");
    EXPECT_TRUE(boxes.shown().empty());
}

struct PrimaryCase
{
    const char* label;
    int line;
    const char* key;
    const char* text;
    const char* shown;
};

class SearchBoxPrimaryContact : public SearchBox, public ::testing::WithParamInterface<PrimaryCase>
{
};

// Text holds the last name alone, while the text box shows the title before it when there is one:
// "Brennan" is shown as "Mrs Brennan", but "Walsh" has no title and is shown unchanged, without a
// leading blank.
TEST_P(SearchBoxPrimaryContact, ShowsTheStoredTitleBeforeTheLastName)
{
    newAction();
    // Replaces the type "Contact" that newAction set. The customer code is then set directly,
    // which meets the requirement without running a customer search first.
    contact->setTypeSearch(QStringLiteral("PrimContact"));
    contact->setCodeCustomer(QStringLiteral("UK-0001"));
    modals.then(inPopup([&](const PopupParts& p) {
        // The pop-up lists contacts.
        EXPECT_EQ(requestOf(p.form), "exec vob_contact_t_lst6 'UK-0001', 'E'");
        EXPECT_EQ(p.form->grdlst->Cols(), 6);
        p.doubleClickLine(GetParam().line);
    }));
    QTest::mouseClick(contact->bt_search, Qt::LeftButton);
    EXPECT_EQ(contact->Key1(), GetParam().key);
    EXPECT_EQ(contact->Text(), GetParam().text);
    EXPECT_EQ(contact->txt_search->text(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Demo, SearchBoxPrimaryContact,
                         ::testing::Values(PrimaryCase{"WithTitle", 0, "CN-0002", "Brennan", "Mrs Brennan"},
                                           PrimaryCase{"WithoutTitle", 2, "CN-0003", "Walsh", "Walsh"}),
                         CaseLabel());

// Blanks count as missing only when the code is required. Here it is not, so both blanks must
// stand between the quotes of the request exactly as they were set.
TEST_F(SearchBox, BlanksReachThePopupUntrimmedWhenNotRequired)
{
    box->setTypeSearch(QStringLiteral("Customer"));
    box->setCodeCustomer(QStringLiteral("  "));
    modals.then(inPopup([](const PopupParts& p) {
        EXPECT_EQ(requestOf(p.form), "exec Claim_Customer_t_lst6_SAMPLE '  ', 'E'");
        p.press("T");
    }));
    press();
    EXPECT_TRUE(boxes.shown().empty());
}

// A host whose ItemSelected handler fails: the search ends there without a word, and the pop-up
// is released all the same.
TEST_F(SearchBox, APopupIsReleasedWhenTheSearchFails)
{
    box->setTypeSearch(QStringLiteral("Customer"));
    box->setCodeCustomer(QStringLiteral("%vries%"));
    // The exception is thrown while the press is still being handled, and the test has no catch
    // around it. The box has to stop it itself, and still release the pop-up and restore the mouse
    // pointer on that path.
    QObject::connect(box, &Q_SrchTxt::ItemSelected,
                     [] { throw KelError(13, QStringLiteral("Type mismatch")); });
    QPointer<SrchTxtForm> seen;
    modals.then(inPopup([&](const PopupParts& p) {
        seen = p.form;
        p.doubleClickLine(0);
    }));
    press();
    EXPECT_TRUE(seen.isNull());
    // The pointer above covers the pop-up this search opened, while the count would also find a
    // second one left behind.
    EXPECT_EQ(popupsAlive(), 0);
    EXPECT_TRUE(boxes.shown().empty());
    // The pick is stored before ItemSelected is raised, so a failing handler does not undo it.
    EXPECT_EQ(box->Key1(), "NL-0001");
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

} // namespace
