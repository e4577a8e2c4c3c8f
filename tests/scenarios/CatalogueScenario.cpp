#include "../catalogue/VobSampleProbe.h"
#include "../catalogue/VobSampleStockProbe.h"
#include "../shipments/ComboPick.h"
#include "ScenarioFixture.h"
#include "catalogue/VobSample.h"
#include "controls/checkview/CheckListRow.h"
#include "controls/checkview/CheckListView.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelCombobox.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The catalogue inside the workspace: the administrator adds a sample offered in two markets,
// the stock manager of department 1 takes it into his stock, the translator translates it while
// a second program on the same database saves it first. Each user logs in through the start-up
// window; the site maps the tester to that user for his part of the day.
class ScenarioCatalogue : public ScenarioFixture
{
protected:
    // The tester's own connection may see the Dutch market, as the translator's login does.
    Site site() const override
    {
        Site s;
        s.extraSql << QStringLiteral(
                          "INSERT INTO Security_Identity_LMK (Login_Name, LMK_code) VALUES ('%1', 'NL')")
                          .arg(TestDatabase::user());
        return s;
    }

    VobSample& catalogue() { return *workspace().uc_sample(); }
    VobSampleProbe probe() { return VobSampleProbe(catalogue()); }

    void openCatalogue()
    {
        clickMainTab(QStringLiteral("K_3"));
        ASSERT_TRUE(catalogue().isVisible());
        ASSERT_TRUE(catalogue().Initialized());
    }
    void role(const char* letter)
    {
        QWidget* button = toolbarButton(probe().toolbar(), QLatin1String(letter));
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled())
            << letter << " in " << probe().state().toStdString() << ", language "
            << probe().toolbar()->Language().toStdString() << ", rights " << probe().rights().Flags;
        click(button);
    }
    // The list as the user asks for it, then the row of the sample chosen (the record shows).
    void chooseSample(const QString& code)
    {
        KelGrid* grid = probe().grid();
        if (grid->reload_grid->isVisible())
            click(grid->reload_grid);
        const int row = rowOf(grid, "SDCODE", code);
        clickCell(grid, row, 1);
        doubleClickCell(grid, row, 1);
        ASSERT_EQ(probe().state(), QStringLiteral("SampleDoc.View")) << boxes.texts().join('|').toStdString();
    }
    // The language button's list, the letter chosen with the keys.
    void pickLanguage(const QString& letter)
    {
        role("L");
        QComboBox* list = probe().toolbar()->mo_imgcboLanguage;
        ASSERT_TRUE(list->isVisible());
        int target = -1;
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemData(i).toString().mid(1, 1) == letter)
                target = i;
        }
        ASSERT_GE(target, 0);
        for (int i = list->currentIndex(); i < target; ++i)
            QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(probe().toolbar()->Language(), letter);
    }
    void tickMarket(const QString& name)
    {
        CheckListView* list = probe().markets()->ListView;
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->row(i)->text(0) == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->checkBoxRect(list->row(i)).center());
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no market " << name.toStdString();
    }
    // The workspace's quit, then the program started again for another user.
    void becomeUser(const char* smpUser)
    {
        click(workspace().quit());
        m_window.reset();
        QString error;
        ASSERT_TRUE(m_database->runSql({QStringLiteral("update Q_Config set cfg_value='tester\u00AE%1' where "
                                                       "cfg_key='EXT_SMP_USERS'")
                                            .arg(QLatin1String(smpUser))},
                                       &error))
            << error.toStdString();
        startProgram();
        logInToWorkspace();
        ASSERT_FALSE(HasFatalFailure());
        openCatalogue();
    }
    // The administrator's new sample up to the save: text, group, category, price, currency and
    // the markets of Belgium and the Netherlands.
    void fillNewSample(const QString& text)
    {
        role("A");
        ASSERT_EQ(probe().state(), QStringLiteral("SampleDoc.Add"));
        typeOver(probe().sampleText(), text);
        pickComboEntry(probe().group(), QStringLiteral("1"));
        pickComboEntry(probe().category(), QStringLiteral("11"));
        typeOver(probe().price(), QStringLiteral("5.25"));
        tickMarket(QStringLiteral("Belgium"));
        tickMarket(QStringLiteral("Netherlands"));
    }
    // Everything a catalogue save may change, read beside the program.
    QString samples() const
    {
        const char* const queries[] = {
            "SELECT SD_code, SDG_code, SDC_Code, SD_Price, SD_CURR_Code, drop_flag, iConcurrency FROM "
            "Vob_SampleDoc "
            "ORDER BY SD_code",
            "SELECT SD_code, Language_Code, SD_desc FROM Vob_E_SampleDoc ORDER BY SD_code, Language_Code",
            "SELECT SD_code, LMK_code FROM Vob_SampleDoc_Logistic_Markets ORDER BY SD_code, LMK_code",
            "SELECT SD_code, SDP_Code, SD_Qty, SD_Min, SD_Max FROM Vob_SampleDoc_Department ORDER BY "
            "SD_code, "
            "SDP_Code",
            "SELECT SD_code, SDP_Code, Tran_Qty, Tran_Total FROM Vob_SampleDoc_Transaction ORDER BY "
            "Tran_Code"};
        QStringList all;
        for (const char* query : queries)
            all << stored->rows(QString::fromLatin1(query)).join(QLatin1Char('\n'));
        return all.join(QStringLiteral("\n--\n"));
    }
    QStringList rowsOf(const char* select) const { return stored->rows(QString::fromLatin1(select)); }

    // One save done by `prepare` and "H", its requests up to the commit of `transaction` kept;
    // then each of them failed in turn: nothing half-written, the catalogue's error box, the
    // screen still in `state` with what the user entered, and the same save then goes through.
    // `saved` checks each save that went through.
    void failEachStatement(const std::function<void()>& prepare, const QString& transaction,
                           const QString& state, const std::function<void()>& saved)
    {
        FaultInjectingEngine& seam = window().db()->faultSeam();
        prepare();
        ASSERT_FALSE(HasFatalFailure());
        seam.keepRequests(true);
        role("H");
        QStringList statements = seam.requests();
        seam.keepRequests(false);
        ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        saved();
        const qsizetype commit = statements.indexOf(QStringLiteral("COMMIT TRAN ") + transaction);
        ASSERT_GT(commit, 0) << statements.join('|').toStdString();
        statements = statements.mid(0, commit + 1);
        m_statements = statements;

        for (int n = 0; n < statements.size(); ++n) {
            SCOPED_TRACE(statements[n].toStdString());
            boxes.clear();
            prepare();
            ASSERT_FALSE(HasFatalFailure());
            const QString before = samples();
            const QString entered = probe().sampleText()->text();
            seam.failRequest(n, 50000);
            role("H");
            seam.clear();
            EXPECT_EQ(samples(), before) << "half-written";
            ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Error occured, please contact IT")))
                << boxes.texts().join('|').toStdString();
            EXPECT_EQ(probe().state(), state);
            EXPECT_EQ(probe().sampleText()->text(), entered);
            boxes.clear();
            role("H");
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
            saved();
        }
    }
    // The requests of the last save that went through.
    QStringList m_statements;
};

TEST_F(ScenarioCatalogue, AddedStockedTranslatedAndSavedAgainAfterAnotherProgram)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    openCatalogue();
    ASSERT_FALSE(HasFatalFailure());
    click(probe().grid()->reload_grid);
    shoot(&workspace(), QStringLiteral("scenario-catalogue-list.png"));

    // The administrator adds a sample offered in two markets.
    fillNewSample(QStringLiteral("Ridge tile, 'Nordic' grey"));
    ASSERT_FALSE(HasFatalFailure());
    shoot(&workspace(), QStringLiteral("scenario-catalogue-add.png"));
    role("H");
    ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
    EXPECT_EQ(
        rowsOf("SELECT SD_code, SDG_code, SDC_Code, SD_CURR_Code FROM Vob_SampleDoc WHERE SD_code = 1013"),
        QStringList{QStringLiteral("1013|1|11|EUR")});
    // Every language starts from the English text, which its translator then translates.
    EXPECT_EQ(
        rowsOf(
            "SELECT Language_Code, SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1013 ORDER BY Language_Code"),
        (QStringList{QStringLiteral("D|Ridge tile, 'Nordic' grey"),
                     QStringLiteral("E|Ridge tile, 'Nordic' grey"),
                     QStringLiteral("F|Ridge tile, 'Nordic' grey")}));
    EXPECT_EQ(
        rowsOf("SELECT LMK_code FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = 1013 ORDER BY LMK_code"),
        (QStringList{QStringLiteral("BE"), QStringLiteral("NL")}));
    EXPECT_EQ(probe()
                  .grid()
                  ->Data(rowOf(probe().grid(), "SDCODE", QStringLiteral("1013")), Value("SDDESC"))
                  .toText(),
              QStringLiteral("Ridge tile, 'Nordic' grey"));

    // The stock manager of department 1 takes 12 of it into his stock.
    becomeUser("SMP_USER_HKELLER");
    ASSERT_FALSE(HasFatalFailure());
    pickComboEntry(probe().departmentFilter(), QString());
    chooseSample(QStringLiteral("1013"));
    ASSERT_FALSE(HasFatalFailure());
    role("T");
    role("E");
    ASSERT_EQ(probe().state(), QStringLiteral("SampleDoc.Upd"));
    QCheckBox* department = probe().department(1);
    QTest::mouseClick(department, Qt::LeftButton, {}, QPoint(6, department->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(department->isChecked());
    inputs.answer(QStringLiteral("12"));
    click(VobSampleStockProbe(catalogue()).adjust(1));
    shoot(&workspace(), QStringLiteral("scenario-catalogue-stock.png"));
    role("H");
    ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(
        rowsOf("SELECT SDP_Code, SD_Qty, SD_Min, SD_Max FROM Vob_SampleDoc_Department WHERE SD_code = 1013"),
        QStringList{QStringLiteral("1|12|1|100")});
    EXPECT_EQ(rowsOf("SELECT SDP_Code, Tran_Qty, Tran_Total, U_Code FROM Vob_SampleDoc_Transaction WHERE "
                     "SD_code = 1013"),
              QStringList{QStringLiteral("1|12|12|2")});

    // The translator picks Dutch and opens it; a second program saves it first.
    becomeUser("SMP_USER_LVERMEER");
    ASSERT_FALSE(HasFatalFailure());
    pickLanguage(QStringLiteral("D"));
    ASSERT_FALSE(HasFatalFailure());
    chooseSample(QStringLiteral("1013"));
    ASSERT_FALSE(HasFatalFailure());
    role("T");
    role("E");
    ASSERT_EQ(probe().state(), QStringLiteral("SampleDoc.Tran"));
    typeOver(probe().sampleText(), QStringLiteral("Nokpan, 'Nordic' grijs"));
    KelDb second;
    ASSERT_TRUE(m_database->connect(second));
    ASSERT_TRUE(second.ExecuteSQL(QStringLiteral(
        "UPDATE Vob_E_SampleDoc SET SD_desc = 'Nokpan, grijs' WHERE SD_code = 1013 AND Language_Code = 'D'")))
        << second.LastErrorMessage().toStdString();
    ASSERT_TRUE(second.ExecuteSQL(
        QStringLiteral("UPDATE Vob_SampleDoc SET iConcurrency = iConcurrency + 1 WHERE SD_code = 1013")));
    const QString english = stored->value(
        QStringLiteral("SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1013 AND Language_Code = 'E'"));
    role("H");
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Record was updated by another user. Try again, please.")});
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Tran"));
    EXPECT_EQ(probe().sampleText()->text(), QStringLiteral("Nokpan, grijs")) << "the record as it now stands";
    shoot(&workspace(), QStringLiteral("scenario-catalogue-conflict.png"));
    boxes.clear();
    typeOver(probe().sampleText(), QStringLiteral("Nokpan, 'Nordic' grijs"));
    role("H");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
    EXPECT_EQ(
        rowsOf(
            "SELECT Language_Code, SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1013 ORDER BY Language_Code"),
        (QStringList{QStringLiteral("D|Nokpan, 'Nordic' grijs"), QStringLiteral("E|") + english,
                     QStringLiteral("F|") + english}));
    shoot(&workspace(), QStringLiteral("scenario-catalogue-translated.png"));
}

// Each request of the add failed in turn through the program's own connection: nothing is
// half-written, the catalogue's error box shows, the new sample stays on the screen and the same
// save then goes through.
TEST_F(ScenarioCatalogue, AnAddFailedAtEachStatementLeavesNothingAndIsDoneAgain)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    openCatalogue();
    ASSERT_FALSE(HasFatalFailure());
    int count = stored->value(QStringLiteral("SELECT count(*) FROM Vob_SampleDoc")).toInt();
    failEachStatement(
        [this] { fillNewSample(QStringLiteral("Ridge tile, again")); }, QStringLiteral("InsertItem"),
        QStringLiteral("SampleDoc.Add"),
        [&] {
            EXPECT_EQ(stored->value(QStringLiteral("SELECT count(*) FROM Vob_SampleDoc")).toInt(), ++count);
        });
    EXPECT_EQ(m_statements.filter(QStringLiteral("Logistic_Markets_ins")).size(), 2);
    shoot(&workspace(), QStringLiteral("scenario-catalogue-after-faults.png"));
}

// The stock manager of department 1 adds 3 to sample 1002 (8 in stock); each request of the
// save failed in turn: nothing is half-written, the record and the stock stay on the screen with
// the error box, and the same save then goes through.
class ScenarioCatalogueStock : public ScenarioCatalogue
{
protected:
    Site site() const override
    {
        Site s = ScenarioCatalogue::site();
        s.effectiveUser = QStringLiteral("HKELLER");
        return s;
    }
    void addThree()
    {
        chooseSample(QStringLiteral("1002"));
        ASSERT_FALSE(HasFatalFailure());
        role("T");
        role("E");
        ASSERT_EQ(probe().state(), QStringLiteral("SampleDoc.Upd"));
        inputs.answer(QStringLiteral("3"));
        click(VobSampleStockProbe(catalogue()).adjust(1));
    }
    int stock() const
    {
        return stored
            ->value(QStringLiteral(
                "SELECT SD_Qty FROM Vob_SampleDoc_Department WHERE SD_code = 1002 AND SDP_Code = 1"))
            .toInt();
    }
};

TEST_F(ScenarioCatalogueStock, AStockSaveFailedAtEachStatementLeavesNothingAndIsDoneAgain)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    openCatalogue();
    ASSERT_FALSE(HasFatalFailure());
    int expected = stock();
    failEachStatement(
        [this] {
            addThree();
            EXPECT_EQ(probe().quantity(1)->text(), QString::number(stock() + 3));
        },
        QStringLiteral("UpdateItem"), QStringLiteral("SampleDoc.Upd"),
        [&] { EXPECT_EQ(stock(), expected += 3); });
    EXPECT_FALSE(m_statements.filter(QStringLiteral("Vob_SampleDoc_Department_upd")).isEmpty())
        << m_statements.join('|').toStdString();
    EXPECT_FALSE(m_statements.filter(QStringLiteral("Vob_SampleDoc_Transaction_ins")).isEmpty());
    shoot(&workspace(), QStringLiteral("scenario-catalogue-stock-after-faults.png"));
}

} // namespace
