#pragma once

#include "TestDatabase.h"
#include "VobSampleProbe.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/VobSample.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A catalogue on a fresh demo database, set up as its host does it (placed, database, language,
// user code and login, then Load_Q_Com), boxes answered from a script.
class CatalogueFixture : public ::testing::Test
{
protected:
    void makeDatabase(const QStringList& extraSql = {})
    {
        TestDatabase::Options options;
        options.extraSql = extraSql;
        m_database = std::make_unique<TestDatabase>(options);
        ASSERT_TRUE(m_database->isReady());
    }

    bool open(int userCode, const QString& login, const QString& language)
    {
        m_sample = std::make_unique<VobSample>();
        // The room the workspace's catalogue tab gives it.
        m_sample->Move(0, 0, 19200, 9000);
        m_sample->setDB(&db());
        m_sample->setLanguage_Code(language);
        m_sample->setUcode(userCode);
        m_sample->setLogin(login);
        m_sample->show();
        m_sample->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_sample.get()));
        return m_sample->Load_Q_Com();
    }

    KelDb& db() { return m_database->db(); }
    VobSample& sample() { return *m_sample; }
    VobSampleProbe probe() { return VobSampleProbe(*m_sample); }

    void sql(const QString& statement)
    {
        ASSERT_TRUE(db().ExecuteSQL(statement))
            << statement.toStdString() << ": " << db().LastErrorMessage().toStdString();
    }

    QStringList column(const QString& select)
    {
        QStringList values;
        const int cursor = db().OpenSQL(select);
        for (; cursor > 0 && !db().Eof(cursor); db().Next(cursor))
            values << db().GetFields(cursor, Value(0)).toText();
        db().Close(cursor);
        return values;
    }

    // The list as the user asks for it: a click on the grid's reload picture.
    void reloadList()
    {
        KelGrid* grid = probe().grid();
        ASSERT_TRUE(grid->reload_grid->isVisible());
        QTest::mouseClick(grid->reload_grid, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The grid row of a sample, or -1.
    int rowOf(long sampleCode)
    {
        KelGrid* grid = probe().grid();
        for (int row = 0; row < grid->Rows(); ++row) {
            if (grid->Data(row, Value("SDCODE")).toInt() == sampleCode)
                return row;
        }
        return -1;
    }

    // A double click in the middle of a data cell of the row, as a user chooses it.
    void chooseRow(int row)
    {
        KelGrid* kel = probe().grid();
        FlexGrid* g = kel->Grid;
        const int surfaceCol = kel->Columns(Value(1))->ColumnIndex;
        const int x = Twips::toPixelsX(g->colPos(surfaceCol) + g->colWidth(surfaceCol) / 2);
        const int y = Twips::toPixelsY(g->rowPos(row + 1) + g->rowHeight(row + 1) / 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        QApplication::processEvents();
    }

    MessageBox::Script m_boxes;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<VobSample> m_sample;
};
