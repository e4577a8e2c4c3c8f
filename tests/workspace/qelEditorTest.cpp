#include "EditorFixture.h"
#include "ScreenShot.h"
#include "TestOutput.h"
#include "controls/grid/KelComboboxValues.h"
#include "workspace/PictureButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class ActionEditor : public EditorFixture
{
};

struct DetailCase
{
    const char* action;
    const char* customer;
    const char* contactKey;
    const char* contactName;
    const char* town;
    const char* country;
    const char* fax;
    const char* typeKey;
    const char* typeText;
    const char* group;
    const char* comment;
    bool sa;
    int token;
    int lines;
};

// Demo actions as the editor shows them. UK-0002's SA flag is "N": only "O" ticks the box, as the
// customer pick ticks it.
TEST_F(ActionEditor, LoadDetailFillsTheFormFromTheRecord)
{
    setUpAs("DEMO", {QStringLiteral("update Claim_Customer set CCU_saflag='N' where CCU_VobKey='UK-0002'")});
    const DetailCase cases[] = {
        {"1001", "Bouwmarkt De Vries", "CN-0005", "de Vries", "Utrecht", "Netherlands", "+31 30 123 4568",
         "1", "Sample request", "Dispatch", "Samples before the showroom opens on 5 April.", true, 1, 3},
        {"1003", "Architectenbureau Bouwkracht", "CN-0008", "Smit", "Amsterdam", "Netherlands", "", "2",
         "Technical visit", "Information", "", false, 3, 0},
        {"1006", "Maes Renobouw", "", "", "Namur", "Belgium", "", "1", "Sample request", "Dispatch", "", true,
         2, 1},
        {"1008", "Northern Roofing Ltd", "CN-0004", "Hughes", "Leeds", "United Kingdom", "", "2",
         "Technical visit", "Information", "", false, 2, 0},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.action);
        probe().LoadDetail(QString::fromLatin1(c.action));
        EXPECT_EQ(w().dtText(0), QString::fromLatin1(c.action));
        EXPECT_EQ(w().srch_Customer()->Text(), QString::fromUtf8(c.customer));
        EXPECT_EQ(w().srch_contact()->Key1(), QString::fromLatin1(c.contactKey));
        EXPECT_EQ(w().srch_contact()->Text(), QString::fromUtf8(c.contactName));
        EXPECT_EQ(w().srch_contact()->CodeCustomer(), w().srch_Customer()->Key1());
        EXPECT_EQ(w().dtText(8), QString::fromUtf8(c.town));
        EXPECT_EQ(w().dtText(11), QString::fromUtf8(c.country));
        EXPECT_EQ(w().dtText(13), QString::fromUtf8(c.fax));
        EXPECT_EQ(w().dtText(19), QString::fromUtf8(c.comment));
        EXPECT_EQ(w().dtText(3), QStringLiteral("DEMO"));
        // The record has a county, but the county box has no field of it.
        EXPECT_EQ(w().dtText(10), QString());
        EXPECT_EQ(w().Sa_Flag()->isChecked(), c.sa);
        EXPECT_EQ(w().Concurrency(), c.token);
        EXPECT_EQ(w().ActionTypeGroup(), QString::fromLatin1(c.group));
        // The action's own type is the combo's only item, chosen and out of reach.
        ASSERT_EQ(w().cbo_actionType()->Count(), 1);
        EXPECT_EQ(chosenType(), QString::fromLatin1(c.typeKey));
        EXPECT_EQ(w().cbo_actionType()->SelectedItem()->DisplayText(), QString::fromUtf8(c.typeText));
        EXPECT_FALSE(w().cbo_actionType()->Enabled());
        EXPECT_EQ(lines()->Rows(), c.lines);
        EXPECT_EQ(lineColumn(9), QStringList(c.lines, QString())) << "loaded lines carry no mark";
    }
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// The dates and the requests as the record and the database give them.
TEST_F(ActionEditor, LoadDetailAsksForTheActionAndItsLinesInTheLanguage)
{
    setUpAs("HKELLER", {}, QStringLiteral("D"));
    probe().LoadDetail(QStringLiteral("1001"));
    EXPECT_EQ(w().dtText(11), QStringLiteral("Nederland"));
    EXPECT_EQ(w().cbo_actionType()->SelectedItem()->DisplayText(), QStringLiteral("Monsteraanvraag"));
    EXPECT_EQ(w().cbo_actionType()->Request(), QStringLiteral("EXEC vob_actiontype_cbo_SAMPLE 'NL','D'"));
    // HKELLER heads department 1, whose stock the lines show.
    EXPECT_EQ(lines()->Requests().at(0).toText(),
              QStringLiteral("Vob_Action_ext_samples_lst '1001', 1, 'D'"));
    // By group and sample in the language.
    EXPECT_EQ(lineColumn(1), (QStringList{"Brochures", "Dakpannen", "Toebehoren"}));
    EXPECT_EQ(lineColumn(2), (QStringList{"Folder: hellende daken", "Keramische pan, natuurrood",
                                          "Stormklemmen (doos van 50)"}));
    EXPECT_EQ(lineColumn(5), (QStringList{"Renovatiecampagne", "", ""}));
    EXPECT_EQ(lineColumn(8), (QStringList{"600", "120", "75"}));
    EXPECT_EQ(lineColumn(3), (QStringList{"5", "2", "1"}));
    EXPECT_EQ(lineColumn(4), (QStringList{"F", "H", "H"}));
    EXPECT_EQ(w().dtText(1), Value(QDate(2024, 4, 2)).toText());
    EXPECT_EQ(w().dtText(16), Value(QDateTime(QDate(2024, 3, 18), QTime(9, 12))).toText());
}

// A click on an action row, as the user makes it, shows the action in the editor below the
// shortened grid, with the pictures the outstanding tab and the rights allow.
TEST_F(ActionEditor, AClickOnAnActionRowShowsItInTheEditor)
{
    setUpAs("DEMO");
    EXPECT_FALSE(shown(w().fr_detail()));
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1002"));
    EXPECT_TRUE(shown(w().fr_detail()));
    EXPECT_EQ(w().dtText(0), QStringLiteral("1002"));
    EXPECT_EQ(w().srch_Customer()->Text(), QStringLiteral("Van Dijk Installatietechniek"));
    EXPECT_EQ(lineColumn(0), QStringList{"1002"});
    EXPECT_NEAR(w().grd_detail()->Height(), 5400, 15);
    for (PictureButton* picture : {w().upd(), w().del(), w().print_detail()})
        EXPECT_TRUE(shown(picture)) << picture->objectName().toStdString();
    // Shown read-only: nothing of the editing states is offered.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{w().tb_upd(), w().l_upd(), w().cb_status(), w().chk_QEL(),
                                         w().btn_addSample(), w().btn_delSample(), w().cmd_Update_QTY()})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    EXPECT_FALSE(w().srch_Customer()->bt_search->isEnabled());
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(w().dt(19))->isReadOnly());

    // Another status tab takes the editor away; the complete tab offers no update or delete.
    QTest::mouseClick(w().tw_tab(), Qt::LeftButton, {}, w().tw_tab()->tabRect(2).center());
    QApplication::processEvents();
    EXPECT_FALSE(shown(w().fr_detail()));
    EXPECT_EQ(lines()->Rows(), 0);
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1003"));
    EXPECT_EQ(w().dtText(0), QStringLiteral("1003"));
    EXPECT_FALSE(shown(w().upd()));
    EXPECT_FALSE(shown(w().del()));
    EXPECT_TRUE(shown(w().print_detail()));
}

// The editor with an action's lines, in each language, for review.
TEST_F(ActionEditor, ScreenshotsOfTheEditorWithLines)
{
    const char* languages[] = {"E", "D", "F"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        m_workspace.reset();
        setUpAs("HKELLER", {}, QString::fromLatin1(language));
        if (HasFatalFailure())
            return;
        showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        ASSERT_EQ(lines()->Rows(), 3);
        // The update of the action, with its status, its pictures and its quantity button.
        probe().ApplyEditorMode(qel::EditorMode::Update);
        const QStringList cut = saveScreenShot(
            w().fr_detail(), QStringLiteral("action_editor_%1.png").arg(QLatin1String(language)));
        EXPECT_TRUE(cut.isEmpty()) << cut.join('|').toStdString();
    }
    // The captions come from the screen texts: Dutch and French differ from the built-in ones.
    EXPECT_EQ(w().dl(18)->text(), QStringLiteral("Représentant"));
    EXPECT_EQ(w().btn_addSample()->text(), QStringLiteral("Ajouter un échantillon"));
    EXPECT_EQ(w().chk_QEL()->text(), QStringLiteral("Pour Q.E.L."));
    EXPECT_EQ(w().Sa_Flag()->text(), QStringLiteral("SA"));
    EXPECT_EQ(lines()->Columns(Value(1))->Title(), QStringLiteral("Groupe"));
    EXPECT_EQ(lines()->Columns(Value(2))->Title(), QStringLiteral("Échantillon"));
}

// A new action: blank fields, today's dates, the raiser and creator, no lines and no request
// that would bring the last lines back.
TEST_F(ActionEditor, AddInitBlanksTheFormForANewAction)
{
    setUpAs("DEMO");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    ASSERT_EQ(lines()->Rows(), 3);
    beginNewAction();
    EXPECT_TRUE(shown(w().fr_detail()));
    EXPECT_TRUE(shown(w().grd_detail()));
    for (int index : {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19})
        EXPECT_EQ(w().dtText(index), QString()) << "dt(" << index << ")";
    EXPECT_EQ(w().dtText(1), QStringLiteral("06/05/2024"));
    EXPECT_EQ(w().dtText(16), QStringLiteral("06/05/2024"));
    EXPECT_EQ(w().dtText(3), QStringLiteral("DEMO"));
    EXPECT_EQ(w().dtText(17), QStringLiteral("TESTER"));
    EXPECT_EQ(w().ActionTypeGroup(), QStringLiteral("Dispatch"));
    EXPECT_EQ(w().srch_Customer()->Key1(), QString());
    EXPECT_EQ(w().cbo_actionType()->Count(), 0);
    EXPECT_EQ(w().cbo_actionType()->Request(), QString());
    EXPECT_FALSE(w().Sa_Flag()->isChecked());
    EXPECT_FALSE(w().chk_QEL()->isChecked());
    EXPECT_EQ(lines()->Rows(), 0);
    lines()->Refresh();
    EXPECT_EQ(lines()->Rows(), 0) << "the old lines came back";
    // The new-action state: the customer, contact and type can be chosen, samples added.
    EXPECT_TRUE(w().srch_Customer()->bt_search->isEnabled());
    EXPECT_TRUE(w().cbo_actionType()->Enabled());
    for (QWidget* offered : std::initializer_list<QWidget*>{w().btn_addSample(), w().btn_delSample(),
                                                            w().chk_QEL(), w().tb_upd(), w().cb_status()})
        EXPECT_TRUE(shown(offered)) << offered->objectName().toStdString();
    EXPECT_FALSE(shown(w().cmd_Update_QTY()));
    EXPECT_FALSE(w().cb_status()->isEnabled());
    EXPECT_EQ(w().cb_status()->currentData().toString(), QString::fromUtf8("®©2"));
    EXPECT_FALSE(static_cast<QPlainTextEdit*>(w().dt(19))->isReadOnly());

    // Raz_Detail empties every box and the lines.
    pickCustomer(QStringLiteral("NL-0001"));
    addLine(1001, QStringLiteral("Clay tile"), 120);
    probe().Raz_Detail();
    for (int index : {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19})
        EXPECT_EQ(w().dtText(index), QString()) << "dt(" << index << ")";
    EXPECT_EQ(lines()->Rows(), 0);
}

struct PickCase
{
    const char* label;
    const char* second; // the customer chosen after NL-0001
    int chosenType;     // 0: none chosen before the second pick
    bool linesStay;
    const char* type;    // the type chosen afterwards ("" none)
    int typeItems;       // items of the combo afterwards
    const char* request; // the combo's request afterwards
};

// A customer chosen after NL-0001: the same one changes nothing, one of the same country keeps
// the type and the lines, one of another country empties the lines and keeps the chosen type as
// the only item, or loads that country's types and chooses type 7 (none in the Czech Republic).
TEST_F(ActionEditor, ItemSelectedFollowsTheCustomersCountry)
{
    const PickCase cases[] = {
        {"same customer", "NL-0001", 1, true, "1", 4, "EXEC vob_actiontype_cbo_SAMPLE 'NL', 'E'"},
        {"same country", "NL-0002", 1, true, "1", 4, "EXEC vob_actiontype_cbo_SAMPLE 'NL', 'E'"},
        {"other country with a type", "FR-0001", 4, false, "4", 1,
         "EXEC vob_actiontype_cbo_SAMPLE 'FR', 'E'"},
        {"other country without a type", "UK-0001", 0, false, "7", 4,
         "EXEC vob_actiontype_cbo_SAMPLE 'UK', 'E'"},
        {"no type 7 there", "CZ-0001", 0, false, "", 2, "EXEC vob_actiontype_cbo_SAMPLE 'CZ', 'E'"},
    };
    setUpAs("DEMO");
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.label);
        beginNewAction();
        pickCustomer(QStringLiteral("NL-0001"), QStringLiteral("Bouwmarkt De Vries"));
        ASSERT_EQ(w().dtText(5), QStringLiteral("NL"));
        ASSERT_EQ(chosenType(), QStringLiteral("7")) << "the first pick chooses type 7";
        if (c.chosenType)
            chooseType(c.chosenType);
        else
            w().cbo_actionType()->setSelectedItem(nullptr);
        addLine(1001, QStringLiteral("Clay tile"), 120);
        w().srch_contact()->setKey1(QStringLiteral("CN-0005"));
        w().srch_contact()->setText(QStringLiteral("de Vries"));

        pickCustomer(QString::fromLatin1(c.second));
        EXPECT_EQ(w().srch_contact()->CodeCustomer(), QString::fromLatin1(c.second));
        // The contact chosen stays, whatever the customer.
        EXPECT_EQ(w().srch_contact()->Key1(), QStringLiteral("CN-0005"));
        EXPECT_EQ(lines()->Rows(), c.linesStay ? 1 : 0);
        EXPECT_EQ(chosenType(), QString::fromLatin1(c.type));
        EXPECT_EQ(w().cbo_actionType()->Count(), c.typeItems);
        EXPECT_EQ(w().cbo_actionType()->Request(), QString::fromLatin1(c.request));
    }
    // The last customer's fields, county included; the fax is not the customer's.
    EXPECT_EQ(w().dtText(8), QStringLiteral("Praha"));
    EXPECT_EQ(w().dtText(10), QStringLiteral("Praha"));
    EXPECT_EQ(w().dtText(11), QStringLiteral("Czech Republic"));
    EXPECT_EQ(w().dtText(12), QStringLiteral("+420 224 000 111"));
    EXPECT_EQ(w().dtText(18), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(w().dtText(13), QString());
    EXPECT_FALSE(w().Sa_Flag()->isChecked());
    pickCustomer(QStringLiteral("PL-0001"));
    EXPECT_TRUE(w().Sa_Flag()->isChecked());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// A type chosen by the user empties the lines: the samples allowed depend on it.
TEST_F(ActionEditor, ChoosingATypeEmptiesTheLines)
{
    setUpAs("DEMO");
    beginNewAction();
    pickCustomer(QStringLiteral("BE-0001"));
    addLine(1003, QStringLiteral("Concrete tile"), 45);
    // The combo reports the choice as it reports the user's.
    chooseType(1);
    QApplication::processEvents();
    EXPECT_EQ(lines()->Rows(), 0);
}

// The user's search in the customer box: the filter dialog asks for the text and the operator,
// the pop-up lists the customers that match, and the pick fills the customer's fields; the
// next search shows the previous text and operator again. A text of fewer than three
// characters, or Cancel, runs no search, and the search after it starts afresh.
TEST_F(ActionEditor, TheCustomerSearchGoesThroughTheFilterDialog)
{
    setUpAs("DEMO");
    beginNewAction();
    Q_SrchTxt* box = w().srch_Customer();

    QStringList listed;
    modals.then(filterAnswer(QStringLiteral("bouw"), QStringLiteral("%$val$%")));
    modals.then(inPopup([&](const PopupParts& popup) {
        for (int row = 0; row < popup.form->grdlst->Rows(); ++row)
            listed << popup.form->grdlst->Data(row, Value(0)).toText();
        popup.doubleClickLine(listed.indexOf(QStringLiteral("NL-0001")));
    }));
    QTest::mouseClick(box->bt_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(box->CodeCustomer(), QStringLiteral("%bouw%"));
    EXPECT_EQ(listed, (QStringList{"NL-0003", "NL-0001", "BE-0002"}));
    EXPECT_EQ(box->Key1(), QStringLiteral("NL-0001"));
    EXPECT_EQ(w().dtText(6), QStringLiteral("Industrieweg 8"));
    EXPECT_EQ(w().dtText(10), QStringLiteral("Utrecht"));
    EXPECT_TRUE(w().Sa_Flag()->isChecked());
    EXPECT_EQ(chosenType(), QStringLiteral("7"));
    EXPECT_EQ(w().srch_contact()->CodeCustomer(), QStringLiteral("NL-0001"));

    // The dialog opens on the previous text and operator; Cancel runs no search.
    QString shownText, shownOperator;
    modals.then([&](QWidget* window) {
        FilterDlg* dialog = as<FilterDlg>(window);
        ASSERT_TRUE(dialog);
        shownText = dialog->txt_filter->text();
        shownOperator = Globals::GetCboKey(*dialog->cbo_operator);
        QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(box->bt_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shownText, QStringLiteral("bouw"));
    EXPECT_EQ(shownOperator, QStringLiteral("%$val$%"));
    EXPECT_EQ(box->CodeCustomer(), QStringLiteral("%%"));
    EXPECT_EQ(box->Key1(), QStringLiteral("NL-0001")) << "no search ran: the pick stays";

    // Two characters run no search either, whether the dialog takes them or is left by Cancel.
    QString firstOperator;
    modals.then([&](QWidget* window) {
        FilterDlg* dialog = as<FilterDlg>(window);
        ASSERT_TRUE(dialog);
        shownText = dialog->txt_filter->text();
        shownOperator = Globals::GetCboKey(*dialog->cbo_operator);
        firstOperator = dialog->cbo_operator->ComboItems(1)->Key().toText();
        QTest::keyClicks(dialog->txt_filter, QStringLiteral("bo"));
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(box->bt_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shownText, QString());
    EXPECT_EQ(shownOperator, firstOperator);
    EXPECT_EQ(box->CodeCustomer(), QStringLiteral("%%"));
    EXPECT_EQ(box->Key1(), QStringLiteral("NL-0001"));
}

// A key typed into the customer box throws the customer away with the contact and the customer's
// fields (the fax stays); the type and the lines stay, and the contact search works for the next
// customer.
TEST_F(ActionEditor, TypingIntoTheCustomerBoxClearsTheCustomer)
{
    setUpAs("DEMO");
    beginNewAction();
    pickCustomer(QStringLiteral("UK-0001"), QStringLiteral("O'Neill Building Supplies"));
    w().srch_contact()->setKey1(QStringLiteral("CN-0001"));
    w().srch_contact()->setText(QStringLiteral("O'Neill"));
    probe().ApplyEditorMode(qel::EditorMode::NewAction);
    static_cast<QLineEdit*>(w().dt(13))->setText(QStringLiteral("+44 28 9000 1235"));
    addLine(1005, QStringLiteral("Catalogue 2024"), 250);

    QTest::keyClick(w().srch_Customer()->txt_search, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_EQ(w().srch_Customer()->Key1(), QString());
    EXPECT_EQ(w().srch_Customer()->CodeCustomer(), QString());
    EXPECT_EQ(w().srch_contact()->Key1(), QString());
    EXPECT_EQ(w().srch_contact()->CodeCustomer(), QString());
    for (int index : {5, 6, 7, 8, 9, 10, 11, 12, 18})
        EXPECT_EQ(w().dtText(index), QString()) << "dt(" << index << ")";
    EXPECT_EQ(w().dtText(13), QStringLiteral("+44 28 9000 1235"));
    EXPECT_FALSE(w().Sa_Flag()->isChecked());
    EXPECT_EQ(chosenType(), QStringLiteral("7"));
    EXPECT_EQ(lines()->Rows(), 1);

    // Before a customer the contact search refuses to run; after one it lists his contacts.
    QTest::mouseClick(w().srch_contact()->bt_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(m_boxes.texts().value(0).startsWith(QStringLiteral("You must select a customer")))
        << m_boxes.texts().join('|').toStdString();
    pickCustomer(QStringLiteral("NL-0001"));
    QStringList contacts;
    modals.then(inPopup([&](const PopupParts& popup) {
        for (int row = 0; row < popup.form->grdlst->Rows(); ++row)
            contacts << popup.form->grdlst->Data(row, Value(0)).toText();
        popup.escape();
    }));
    QTest::mouseClick(w().srch_contact()->bt_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(contacts, (QStringList{"CN-0006", "CN-0005"}));
}

} // namespace
