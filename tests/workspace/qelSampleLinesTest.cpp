#include "EditorFixture.h"
#include "TestOutput.h"
#include "platform/db/FaultInjectingEngine.h"
#include "workspace/PictureButton.h"

namespace {

class SampleLineGrid : public EditorFixture
{
protected:
    // HKELLER, of stock department 1, updates DEMO's outstanding action 1001: its lines 1008,
    // 1004 and 1001, in the order of their groups.
    void updateAction1001()
    {
        setUpAs("HKELLER");
        if (HasFatalFailure())
            return;
        showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        ASSERT_EQ(lineColumn(0), (QStringList{"1008", "1004", "1001"}));
        probe().ApplyEditorMode(qel::EditorMode::Update);
    }
};

TEST_F(SampleLineGrid, TheGridIsSetUpWithItsTenColumnsAndTitles)
{
    setUpAs("DEMO");
    KelGrid* grid = lines();
    EXPECT_EQ(grid->Cols(), 10);
    EXPECT_EQ(grid->Title(), QStringLiteral("Detail lines"));
    EXPECT_FALSE(grid->MultiSelect());
    EXPECT_TRUE(grid->FreeSelect());
    EXPECT_FALSE(grid->AllowSort());
    EXPECT_TRUE(grid->AllowExcelExport());
    EXPECT_TRUE(grid->FetchAll());
    QStringList titles;
    for (int c = 0; c < grid->Cols(); ++c)
        titles << grid->Columns(Value(c))->Title();
    EXPECT_EQ(titles, (QStringList{"", "Group", "Sample", "Qty", "H/F", "Info", "Line comment", "Sent",
                                   "Stock", ""}));
    EXPECT_EQ(grid->Columns(Value(0))->Width(), 0);
    EXPECT_EQ(grid->Columns(Value(9))->Width(), 0);
}

struct EditCase
{
    const char* label;
    const char* column;
    std::vector<const char*> answers; // what the user types into each input box, in turn
    bool changed;
    const char* value; // the cell afterwards
    int refusals;      // "Invalid input!!" boxes
};

// The answers of the input box: the cell's title as prompt and its value as default; a refused
// answer is told and asked for again; an empty answer or the value already there changes
// nothing; a change marks the loaded line "U".
TEST_F(SampleLineGrid, EditDetailCellTakesValidAnswersOnly)
{
    const EditCase cases[] = {
        {"valid quantity sent", "ASD_qty_sent", {"4"}, true, "4", 0},
        {"refused then valid", "ASD_qty_sent", {"-1", "2.5", "1,000", "3"}, true, "3", 3},
        {"refused then left empty", "ASD_qty_sent", {"x", ""}, false, "0", 1},
        {"empty", "ASD_comment", {""}, false, "", 0},
        {"unchanged", "ASD_qty", {"1"}, false, "1", 0},
        {"unchanged with a leading zero", "ASD_qty", {"01"}, false, "1", 0},
        {"flag in lower case", "handorfullflag", {"f"}, true, "F", 0},
        {"flag refused, then the flag already there", "handorfullflag", {"x", "h"}, false, "H", 1},
        {"comment", "ASD_comment", {"Two boxes, it's urgent"}, true, "Two boxes, it's urgent", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        m_workspace.reset();
        updateAction1001();
        if (HasFatalFailure())
            return;
        m_boxes.clear();
        InputBox::Script box;
        for (const char* answer : c.answers)
            box.answer(QString::fromUtf8(answer));
        const QString current = lines()->Data(0, Value(c.column)).toText();
        EXPECT_EQ(probe().EditDetailCell(0, QString::fromLatin1(c.column)), c.changed);
        EXPECT_EQ(box.pending(), 0);
        ASSERT_EQ(box.asked().size(), c.answers.size());
        for (const InputBox::Asked& asked : box.asked()) {
            EXPECT_EQ(asked.prompt, lines()->Columns(Value(c.column))->Title());
            EXPECT_EQ(asked.title, QStringLiteral("Edit value"));
            EXPECT_EQ(asked.defaultAnswer, current);
        }
        EXPECT_EQ(lines()->Data(0, Value(c.column)).toText(), QString::fromUtf8(c.value));
        EXPECT_EQ(lines()->Data(0, Value("MTNC")).toText(), c.changed ? QStringLiteral("U") : QString());
        EXPECT_EQ(lines()->Data(1, Value("MTNC")).toText(), QString()) << "the other lines keep their mark";
        ASSERT_EQ(int(m_boxes.shown().size()), c.refusals);
        for (const MessageBox::Shown& shown : m_boxes.shown()) {
            EXPECT_EQ(shown.text, QStringLiteral("Invalid input!!\r\nPlease enter correct input."));
            EXPECT_EQ(shown.icon, MessageBox::vbInformation);
        }
    }
}

// An added line keeps "A" through its changes; a line asking for more than the stock holds is
// told, and the change stays.
TEST_F(SampleLineGrid, EditDetailCellKeepsAnAddedLinesMarkAndWarnsOfLowStock)
{
    setUpAs("HKELLER");
    beginNewAction();
    addLine(1002, QStringLiteral("Clay tile, anthracite"), 8);
    {
        InputBox::Script box({QStringLiteral("12")});
        EXPECT_TRUE(probe().EditDetailCell(0, QStringLiteral("ASD_qty")));
    }
    EXPECT_EQ(lines()->Data(0, Value("ASD_qty")).toText(), QStringLiteral("12"));
    EXPECT_EQ(lines()->Data(0, Value("MTNC")).toText(), QStringLiteral("A"));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("Requested qty is not on the stock.\r\n"));
    EXPECT_EQ(m_boxes.shown()[0].icon, MessageBox::vbInformation);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Trelvin Online"));

    // A comment on the same line warns again; a quantity within the stock does not.
    {
        InputBox::Script box({QStringLiteral("Anthracite only"), QStringLiteral("8")});
        EXPECT_TRUE(probe().EditDetailCell(0, QStringLiteral("ASD_comment")));
        EXPECT_TRUE(probe().EditDetailCell(0, QStringLiteral("ASD_qty")));
    }
    EXPECT_EQ(m_boxes.shown().size(), 2u);
}

struct ClickCase
{
    const char* label;
    qel::EditorMode mode;
    int clicked;
    const char* prompt; // nullptr: no input box
};

// A click on a line edits the cell its mode allows: on an update the comment or the quantity
// sent, on a new action the quantity, the flag or the comment.
TEST_F(SampleLineGrid, AClickOnALineEditsTheCellItsModeAllows)
{
    const ClickCase cases[] = {
        {"update, comment", qel::EditorMode::Update, 6, "Line comment"},
        {"update, group", qel::EditorMode::Update, 1, "Sent"},
        {"update, quantity", qel::EditorMode::Update, 3, "Sent"},
        {"update, stock", qel::EditorMode::Update, 8, "Sent"},
        {"new, sample", qel::EditorMode::NewAction, 2, nullptr},
        {"new, group", qel::EditorMode::NewAction, 1, nullptr},
        {"new, flag", qel::EditorMode::NewAction, 4, "H/F"},
        {"new, info", qel::EditorMode::NewAction, 5, "Qty"},
        {"new, sent", qel::EditorMode::NewAction, 7, "Qty"},
        {"new, stock", qel::EditorMode::NewAction, 8, "Line comment"},
        {"shown", qel::EditorMode::Shown, 6, nullptr},
    };
    updateAction1001();
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.label);
        probe().ApplyEditorMode(c.mode);
        // The key field tells a saved action from a new one.
        static_cast<QLineEdit*>(w().dt(0))->setText(
            c.mode == qel::EditorMode::NewAction ? QString() : QStringLiteral("1001"));
        InputBox::Script box;
        clickCell(lines(), 1, c.clicked);
        if (c.prompt)
            EXPECT_EQ(box.prompts(), QStringList{QString::fromUtf8(c.prompt)});
        else
            EXPECT_TRUE(box.asked().empty());
    }
    EXPECT_TRUE(m_boxes.shown().empty());

    // The answer goes into the cell the click chose.
    probe().ApplyEditorMode(qel::EditorMode::Update);
    static_cast<QLineEdit*>(w().dt(0))->setText(QStringLiteral("1001"));
    InputBox::Script box({QStringLiteral("Left at the gate"), QStringLiteral("2")});
    clickCell(lines(), 2, 6);
    clickCell(lines(), 2, 3);
    EXPECT_EQ(lineColumn(6), (QStringList{"", "", "Left at the gate"}));
    EXPECT_EQ(lineColumn(7), (QStringList{"0", "0", "2"}));
    EXPECT_EQ(lineColumn(9), (QStringList{"", "", "U"}));
}

// DEMO heads no stock department: he edits no cell.
TEST_F(SampleLineGrid, AUserWithoutAStockDepartmentEditsNoCell)
{
    setUpAs("DEMO");
    probe().LoadDetail(QStringLiteral("1001"));
    probe().ApplyEditorMode(qel::EditorMode::Update);
    InputBox::Script box;
    clickCell(lines(), 0, 6);
    clickCell(lines(), 0, 7);
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(SampleLineGrid, UpdateQtySentCopiesTheRequestedQuantities)
{
    updateAction1001();
    QTest::mouseClick(w().cmd_Update_QTY(), Qt::LeftButton);
    EXPECT_EQ(lineColumn(7), lineColumn(3));
    EXPECT_EQ(lineColumn(7), (QStringList{"1", "5", "2"}));
    EXPECT_EQ(lineColumn(9), (QStringList{"U", "U", "U"}));
    EXPECT_EQ(lines()->Row(), 2);
    EXPECT_TRUE(m_boxes.shown().empty());

    // Without lines there is nothing to copy.
    probe().LoadDetail(QStringLiteral("1003"));
    probe().ApplyEditorMode(qel::EditorMode::Update);
    QTest::mouseClick(w().cmd_Update_QTY(), Qt::LeftButton);
    EXPECT_EQ(lines()->Rows(), 0);
    EXPECT_TRUE(m_boxes.shown().empty());
}

struct DepartmentCase
{
    int user;
    int department;
};

// The key's entries are user code, "®" and department: a user is found only as the first field.
TEST_F(SampleLineGrid, GetStockDepartmentReadsTheStockManagersOnce)
{
    setUpAs("DEMO", {QString::fromUtf8(
                        "update Q_Config set cfg_value='12®3®©45®7' where cfg_key='VOB_SAMPLE_STOCKMNGR'")});
    const DepartmentCase cases[] = {{45, 7}, {12, 3}, {3, 0}, {4, 0}, {7, 0}, {1245, 0}};
    for (const DepartmentCase& c : cases)
        EXPECT_EQ(probe().GetStockDepartment(c.user), c.department) << "user " << c.user;
    // Read once per run: a change of the key is not seen until the next run.
    sql(QString::fromUtf8("update Q_Config set cfg_value='45®9' where cfg_key='VOB_SAMPLE_STOCKMNGR'"));
    EXPECT_EQ(probe().GetStockDepartment(45), 7);
}

// A department that is no whole number counts as none and is logged once, however often it is
// asked for; the user's click goes on as for a user without a department.
TEST_F(SampleLineGrid, ADepartmentThatIsNoWholeNumberCountsAsNone)
{
    setUpAs("DEMO", {QString::fromUtf8(
                        "update Q_Config set cfg_value='2®1b®©3®2' where cfg_key='VOB_SAMPLE_STOCKMNGR'")});
    const int before = int(logLines().size());
    beginNewAction();
    pickCustomer(QStringLiteral("NL-0001"));
    addLine(1001, QStringLiteral("Clay tile"), 5);
    // DEMO raises for HKELLER, user 2, whose entry is faulty.
    QTest::mouseClick(w().chk_QEL(), Qt::LeftButton);
    QTest::mouseClick(w().chk_QEL(), Qt::LeftButton);
    QTest::mouseClick(w().chk_QEL(), Qt::LeftButton);
    EXPECT_EQ(probe().GetStockDepartment(3), 2);
    const QStringList added = logLines().mid(before);
    ASSERT_EQ(added.size(), 1) << added.join('|').toStdString();
    EXPECT_TRUE(added[0].startsWith(QStringLiteral("VOB_SAMPLE_STOCKMNGR gives user 2 a department")))
        << added[0].toStdString();
    EXPECT_EQ(lineColumn(8), QStringList{"0"}) << "department 0 holds no stock";
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(m_loggedOut, 0);
}

// The box "For Q.E.L." shows the stock of the raised-for user's department (HKELLER's 2 here),
// a sample missing there as 0, and the user's own again when it is unticked.
TEST_F(SampleLineGrid, TheStockColumnFollowsForQel)
{
    setUpAs("DEMO", {QString::fromUtf8(
                        "update Q_Config set cfg_value='2®2®©3®1' where cfg_key='VOB_SAMPLE_STOCKMNGR'")});
    ASSERT_EQ(w().RaisedForUCode(), 2);
    beginNewAction();
    pickCustomer(QStringLiteral("NL-0001"));
    addLine(1001, QStringLiteral("Clay tile, natural red"), 0);
    addLine(1002, QStringLiteral("Clay tile, anthracite"), 0);
    addLine(1003, QStringLiteral("Concrete tile, slate grey"), 0);
    QTest::mouseClick(w().chk_QEL(), Qt::LeftButton);
    ASSERT_TRUE(w().chk_QEL()->isChecked());
    EXPECT_EQ(lineColumn(8), (QStringList{"40", "0", "4"}));
    EXPECT_EQ(lineColumn(9), (QStringList{"A", "A", "A"})) << "the marks stay";
    QTest::mouseClick(w().chk_QEL(), Qt::LeftButton);
    EXPECT_EQ(lineColumn(8), (QStringList{"0", "0", "0"})) << "DEMO heads no department";
    EXPECT_TRUE(m_boxes.shown().empty());
}

// A stock query that fails leaves the column as it was, and the failure is logged.
TEST_F(SampleLineGrid, AFailedStockQueryLeavesTheColumnAsItWas)
{
    updateAction1001();
    const QStringList before = lineColumn(8);
    ASSERT_EQ(before, (QStringList{"75", "600", "120"}));
    const int logged = int(logLines().size());
    db().faultSeam().failMatching(QStringLiteral("Vob_SampleDoc_Department_lst2"), 50000);
    probe().RefreshCKV_StockSample(2);
    EXPECT_EQ(lineColumn(8), before);
    const QStringList added = logLines().mid(logged);
    ASSERT_EQ(added.size(), 1);
    EXPECT_TRUE(added[0].startsWith(QStringLiteral("Error executing EXEC Vob_SampleDoc_Department_lst2 2")))
        << added[0].toStdString();
    EXPECT_TRUE(m_boxes.shown().empty());
    // The next refresh reads the department again.
    probe().RefreshCKV_StockSample(2);
    EXPECT_EQ(lineColumn(8), (QStringList{"20", "150", "40"}));
}

// A sample added through the real picker: OK without a selection is refused, a double click
// takes the row; Cancel adds nothing, a sample already a line is refused with its message; the
// remove button takes an added line away and asks for a selection first.
TEST_F(SampleLineGrid, SamplesAreAddedThroughThePickerAndRemoved)
{
    setUpAs("HKELLER");
    beginNewAction();
    // No customer yet: the button does nothing, and no window comes up.
    QTest::mouseClick(w().btn_addSample(), Qt::LeftButton);
    QApplication::processEvents();
    pickCustomer(QStringLiteral("BE-0001"));
    ASSERT_EQ(chosenType(), QStringLiteral("7"));

    QStringList listed;
    QString caption;
    modals.then([&](QWidget* window) {
        auto* pick = as<Sample_pick>(window);
        ASSERT_TRUE(pick);
        caption = pick->windowTitle();
        for (int row = 0; row < pick->grd_main->Rows(); ++row)
            listed << pick->grd_main->Data(row, Value("SD_code")).toText();
        QTest::mouseClick(pick->valid_upd, Qt::LeftButton);
        EXPECT_TRUE(pick->isVisible()) << "OK without a line keeps the dialog open";
        doubleClickCell(pick->grd_main, listed.indexOf(QStringLiteral("1002")), 1);
    });
    QTest::mouseClick(w().btn_addSample(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(caption, QStringLiteral("Choose a sample"));
    // Type 7 in Belgium: every sample but the dropped one, by group and name.
    EXPECT_EQ(listed, (QStringList{"1009", "1008", "1005", "1011", "1004", "1006", "1007", "1012", "1002",
                                   "1001", "1003"}));
    EXPECT_EQ(m_boxes.texts(), QStringList{"Please select a line."});
    ASSERT_EQ(lines()->Rows(), 1);
    EXPECT_EQ(lineColumn(0), QStringList{"1002"});
    EXPECT_EQ(lineColumn(1), QStringList{"Roof tiles"});
    EXPECT_EQ(lineColumn(2), QStringList{"Clay tile, anthracite"});
    EXPECT_EQ(lineColumn(3), QStringList{"1"});
    EXPECT_EQ(lineColumn(4), QStringList{"H"});
    EXPECT_EQ(lineColumn(5), QStringList{""});
    EXPECT_EQ(lineColumn(6), QStringList{""});
    EXPECT_EQ(lineColumn(7), QStringList{"0"});
    EXPECT_EQ(lineColumn(8), QStringList{"8"}) << "department 1's stock";
    EXPECT_EQ(lineColumn(9), QStringList{"A"});
    EXPECT_EQ(lines()->SelectedCount(), 0);

    // Cancel adds nothing.
    modals.then([&](QWidget* window) {
        auto* pick = as<Sample_pick>(window);
        ASSERT_TRUE(pick);
        clickCell(pick->grd_main, 0, 1);
        QTest::mouseClick(pick->quit_upd, Qt::LeftButton);
    });
    QTest::mouseClick(w().btn_addSample(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lines()->Rows(), 1);

    // The same sample again is refused.
    m_boxes.clear();
    modals.then([&](QWidget* window) {
        auto* pick = as<Sample_pick>(window);
        ASSERT_TRUE(pick);
        clickCell(pick->grd_main, listed.indexOf(QStringLiteral("1002")), 1);
        QTest::mouseClick(pick->valid_upd, Qt::LeftButton);
    });
    QTest::mouseClick(w().btn_addSample(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_boxes.texts(), QStringList{"This sample exists already."});
    EXPECT_EQ(lines()->Rows(), 1);

    // Remove: first a line must be chosen.
    m_boxes.clear();
    lines()->DeselectRow();
    QTest::mouseClick(w().btn_delSample(), Qt::LeftButton);
    EXPECT_EQ(m_boxes.texts(), QStringList{"#Please select a row."});
    InputBox::Script edits;
    clickCell(lines(), 0, 1);
    QTest::mouseClick(w().btn_delSample(), Qt::LeftButton);
    EXPECT_EQ(lines()->Rows(), 0);
}

// A loaded line is not removed.
TEST_F(SampleLineGrid, RemoveSampleLeavesLoadedLines)
{
    updateAction1001();
    probe().ApplyEditorMode(qel::EditorMode::NewAction);
    InputBox::Script edits;
    clickCell(lines(), 1, 1);
    ASSERT_EQ(lines()->SelectedCount(), 1);
    QTest::mouseClick(w().btn_delSample(), Qt::LeftButton);
    EXPECT_EQ(lines()->Rows(), 3);
    EXPECT_TRUE(m_boxes.shown().empty());
}

} // namespace
