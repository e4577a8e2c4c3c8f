#include "workspace/Sample_pick.h"
#include "QtPrinters.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "TestOutput.h"
#include "WorkspaceFixture.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "workspace/PictureButton.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A picker set up as the add-sample button sets it up: dispatch (type 7) to a Belgian customer
// from stock department 1, for HKELLER (user 2). It is shown without its own event loop, so the
// test clicks it as a user would.
class SamplePicker : public WorkspaceFixture
{
protected:
    Sample_pick& open(const QString& language = QStringLiteral("E"), int type = 7, int department = 1)
    {
        pick = std::make_unique<Sample_pick>();
        pick->setKelDb(&db());
        pick->setLanguage_Code(language);
        pick->setLoginName(QStringLiteral("HKELLER"));
        pick->setU_Code(Value(2));
        pick->setCT_Code(QStringLiteral("BE"));
        pick->setAT_Code(Value(type));
        pick->setSDP_Code(Value(department));
        pick->Load_Q_Com();
        pick->InitControl();
        pick->show();
        QApplication::processEvents();
        return *pick;
    }

    QPoint rowPoint(int row)
    {
        FlexGrid* g = pick->grd_main->Grid;
        const int col = pick->grd_main->Columns(Value("SD_desc"))->ColumnIndex;
        return QPoint(Twips::toPixelsX(g->colPos(col) + g->colWidth(col) / 2),
                      Twips::toPixelsY(g->rowPos(row + 1) + g->rowHeight(row + 1) / 2));
    }
    void clickRow(int row)
    {
        QTest::mouseClick(pick->grd_main->Grid->viewport(), Qt::LeftButton, {}, rowPoint(row));
        QApplication::processEvents();
    }
    int rowOf(const char* code)
    {
        for (int row = 0; row < pick->grd_main->Rows(); ++row) {
            if (pick->grd_main->Data(row, Value("SD_code")).toText() == QLatin1String(code))
                return row;
        }
        ADD_FAILURE() << "no sample " << code;
        return -1;
    }
    void ok()
    {
        QTest::mouseClick(pick->valid_upd, Qt::LeftButton);
        QApplication::processEvents();
    }
    void expectNothingPicked()
    {
        EXPECT_EQ(pick->SD_Code(), 0);
        EXPECT_EQ(pick->SD_Qty(), 0);
        EXPECT_EQ(pick->SD_desc(), QString());
        EXPECT_EQ(pick->SDG_Desc(), QString());
    }

    void TearDown() override
    {
        if (pick)
            pick->Unload_Q_Com();
        pick.reset();
    }

    std::unique_ptr<Sample_pick> pick;
};

struct LanguageCase
{
    const char* language;
    const char* caption;
    const char* firstSample;
    const char* firstGroup;
    const char* firstCategory;
};

// The list of the samples the type may ask for in the country, not dropped, with the stock of the
// department, in the user's language; the caption from the screen texts, the column titles and the
// grid's title as written, "#" included. A screenshot in each language.
TEST_F(SamplePicker, ListsTheAllowedSamplesInTheLanguage)
{
    makeDatabase();
    const LanguageCase cases[] = {
        {"E", "Choose a sample", "Ridge vent roll", "Accessories", "Fixings"},
        {"D", "Kies een monster", "Catalogus 2024", "Brochures", "Catalogi"},
        {"F", "Choisir un échantillon", "Crochets tempête (boîte de 50)", "Accessoires", "Fixations"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        open(QString::fromLatin1(c.language));
        KelGrid* grid = pick->grd_main;
        EXPECT_EQ(pick->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(grid->Title(), QStringLiteral("#Sample list"));
        QStringList titles;
        for (int col = 0; col < grid->Cols(); ++col)
            titles << grid->Columns(Value(col))->Title();
        EXPECT_EQ(titles, (QStringList{"#SD_code", "#SD_desc", "#SDC_Desc", "#SDG_Desc", "#quantity"}));
        EXPECT_EQ(grid->Columns(Value(0))->Width(), 0);
        ASSERT_EQ(grid->Rows(), 11);
        EXPECT_EQ(grid->Data(0, Value("SD_desc")).toText(), QString::fromUtf8(c.firstSample));
        EXPECT_EQ(grid->Data(0, Value("SDG_Desc")).toText(), QString::fromUtf8(c.firstGroup));
        EXPECT_EQ(grid->Data(0, Value("SDC_Desc")).toText(), QString::fromUtf8(c.firstCategory));
        EXPECT_EQ(grid->Data(rowOf("1002"), Value("SD_Qty")).toText(), QStringLiteral("8"));
        EXPECT_EQ(grid->Data(rowOf("1007"), Value("SD_Qty")).toText(), QStringLiteral("0"));
        EXPECT_EQ(grid->Requests().at(0).toText(),
                  QStringLiteral("EXEC Vob_ActionSampleDoc_t_lst2 7, '%1', 'BE', 1")
                      .arg(QLatin1String(c.language)));
        // 1011 has no French text: the English one stands in.
        EXPECT_FALSE(grid->Data(rowOf("1011"), Value("SD_desc")).toText().isEmpty());
        const QStringList cut =
            saveScreenShot(pick.get(), QStringLiteral("sample_picker_%1.png").arg(QLatin1String(c.language)));
        EXPECT_TRUE(cut.isEmpty()) << cut.join('|').toStdString();
        pick->Unload_Q_Com();
    }
    pick.reset();
    // Department 0 has no stock; the Czech Republic's request type offers three samples.
    open(QStringLiteral("E"), 7, 0);
    EXPECT_EQ(pick->grd_main->Data(0, Value("SD_Qty")).toText(), QStringLiteral("0"));
    pick->setCT_Code(QStringLiteral("CZ"));
    pick->setAT_Code(Value(1));
    pick->InitControl();
    EXPECT_EQ(pick->grd_main->Rows(), 3);
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

TEST_F(SamplePicker, WithoutATitleRowTheCaptionStaysSampleSelection)
{
    makeDatabase({QStringLiteral("delete from Screen_Constants where Screen_Name='DC_Sample_list'")});
    open();
    EXPECT_EQ(pick->windowTitle(), QStringLiteral("Sample selection"));
    EXPECT_EQ(pick->grd_main->Columns(Value(1))->Title(), QStringLiteral("#SD_desc"));
}

// OK takes the selected row, also by a double click; without a selection it asks for one and the
// dialog stays; Cancel leaves nothing picked, also after a row was selected.
TEST_F(SamplePicker, OkTakesTheSelectedRowAndCancelNothing)
{
    makeDatabase();
    open();
    ok();
    EXPECT_EQ(m_boxes.texts(), QStringList{"Please select a line."});
    EXPECT_TRUE(pick->isVisible());
    expectNothingPicked();

    clickRow(rowOf("1002"));
    ok();
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(pick->result(), QDialog::Accepted);
    EXPECT_EQ(pick->SD_Code(), 1002);
    EXPECT_EQ(pick->SD_desc(), QStringLiteral("Clay tile, anthracite"));
    EXPECT_EQ(pick->SDG_Desc(), QStringLiteral("Roof tiles"));
    EXPECT_EQ(pick->SD_Qty(), 8);

    pick->Unload_Q_Com();
    open();
    clickRow(rowOf("1005"));
    QTest::mouseDClick(pick->grd_main->Grid->viewport(), Qt::LeftButton, {}, rowPoint(rowOf("1005")));
    QApplication::processEvents();
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(pick->SD_Code(), 1005);
    EXPECT_EQ(pick->SD_Qty(), 250);

    pick->Unload_Q_Com();
    open();
    clickRow(rowOf("1001"));
    QTest::mouseClick(pick->quit_upd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(pick->result(), QDialog::Rejected);
    expectNothingPicked();
    EXPECT_EQ(m_boxes.shown().size(), 1u);
}

// A list that cannot be loaded is told; the dialog opens empty and OK asks for a line.
TEST_F(SamplePicker, AListThatCannotBeLoadedOpensEmpty)
{
    makeDatabase();
    db().faultSeam().failMatching(QStringLiteral("Vob_ActionSampleDoc_t_lst2"), 50000);
    open();
    EXPECT_EQ(m_boxes.texts().value(0), QStringLiteral("Grid not loaded!"));
    EXPECT_EQ(pick->grd_main->Rows(), 0);
    ok();
    EXPECT_EQ(m_boxes.texts().value(1), QStringLiteral("Please select a line."));
    expectNothingPicked();
}

struct OddRowCase
{
    const char* label;
    const char* column;
    Value value;
    bool taken;
    int code;
    int quantity;
};

// The list's code and stock columns hold whole numbers and read as whole numbers, rounded; a code
// that reads as 0 (text, nothing) or either beyond 32 bits is told and not taken, so the caller
// never takes a refused line for no choice.
TEST_F(SamplePicker, ALineWithoutAValidCodeOrStockIsNotTaken)
{
    makeDatabase();
    const OddRowCase cases[] = {
        {"stock empty", "SD_Qty", Value(QString()), true, 1002, 0},
        {"stock with a fraction", "SD_Qty", Value(2.5), true, 1002, 2},
        {"stock beyond 32 bits", "SD_Qty", Value(qint64(1) << 40), false, 0, 0},
        {"code empty", "SD_code", Value(QString()), false, 0, 0},
        {"code as text", "SD_code", Value("tile"), false, 0, 0},
        {"code beyond 32 bits", "SD_code", Value(qint64(1) << 40), false, 0, 0},
        {"code with a fraction", "SD_code", Value(1002.4), true, 1002, 8},
    };
    for (const OddRowCase& c : cases) {
        SCOPED_TRACE(c.label);
        m_boxes.clear();
        open();
        const int row = rowOf("1002");
        pick->grd_main->setData(row, Value(c.column), c.value);
        clickRow(row);
        ok();
        EXPECT_EQ(pick->isVisible(), !c.taken);
        EXPECT_EQ(pick->SD_Code(), c.code);
        EXPECT_EQ(pick->SD_Qty(), c.quantity);
        EXPECT_EQ(m_boxes.texts(), c.taken ? QStringList()
                                           : QStringList{"The selected line holds no valid sample code "
                                                         "or quantity."});
        pick->Unload_Q_Com();
    }
}

// A setter given a value it cannot take reports the failure in the shared log, shows it and ends
// the program.
TEST_F(SamplePicker, ASetterThatFailsIsFatal)
{
    makeDatabase();
    ProgramFacts::setTitle(QStringLiteral("qelmgr"));
    pick = std::make_unique<Sample_pick>();
    pick->setKelDb(&db());
    pick->setU_Code(Value(2));
    pick->setAT_Code(Value("seven"));
    EXPECT_EQ(m_end.count(), 1);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].text,
              QString::fromUtf8(
                  "Error occured, please contact IT. Application will now shutdown.\r\nAT_Code.Let®\r\n"
                  "Description: Type mismatch"));
    EXPECT_EQ(m_boxes.shown()[0].icon, MessageBox::vbCritical);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("qelmgr ") + ProgramFacts::versionText());
    const int cursor =
        db().OpenSQL(QStringLiteral("SELECT U_Code, Log_Type, Log_Message, Log_App FROM Q_Log"));
    ASSERT_GT(cursor, 0);
    ASSERT_EQ(db().RowCount(cursor), 1);
    EXPECT_EQ(db().GetFields(cursor, Value("U_Code")).toInt(), 2);
    EXPECT_EQ(db().GetFields(cursor, Value("Log_Type")).toText(), QStringLiteral("E"));
    EXPECT_EQ(db().GetFields(cursor, Value("Log_Message")).toText(),
              QString::fromUtf8("DC_Sample_list exception. Nr:13,Desc: Type mismatch,Src:AT_Code.Let®@"));
    EXPECT_TRUE(db().GetFields(cursor, Value("Log_App"))
                    .toText()
                    .startsWith(QStringLiteral("DC_Sample_list qelmgr ")));
    db().Close(cursor);
    ProgramFacts::reset();
    pick.reset();
}

// Failures of the set-up are raised to the caller under the dialog's name.
TEST_F(SamplePicker, SetUpFailuresAreRaisedUnderTheDialogsName)
{
    makeDatabase();
    pick = std::make_unique<Sample_pick>();
    try {
        pick->Load_Q_Com();
        ADD_FAILURE() << "a set-up without a database object ran";
    } catch (const KelError& error) {
        EXPECT_EQ(error.number(), 91);
        EXPECT_EQ(error.source(), QString::fromUtf8("Sample_pick::Load_Q_COM®"));
    }
    pick->setKelDb(&db());
    pick->setLanguage_Code(QStringLiteral("E"));
    db().faultSeam().failMatching(QStringLiteral("Screen_Csts"), 50000);
    try {
        pick->Load_Q_Com();
        ADD_FAILURE() << "the screen texts did not fail";
    } catch (const KelError& error) {
        EXPECT_EQ(error.number(), 666);
        EXPECT_TRUE(error.source().startsWith(
            QString::fromUtf8("Sample_pick::Load_Q_COM®Sample_pick::Sample_pick.LoadLabels®")))
            << error.source().toStdString();
    }
    EXPECT_EQ(m_end.count(), 0);
    pick.reset();
}

} // namespace
