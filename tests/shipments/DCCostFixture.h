/*
 * Builds a working cost panel on its own test database and gives tests the means to read and
 * operate it. The constructor connects the panel, loads the lines of the chosen transaction and
 * shows the window, after which the helpers find a line by its cost type and read its cells, mark
 * or colour. Clicks and typing go through Qt's test events, followed for clicks by a round of the
 * event loop so that their effects are visible on return.
 */
#pragma once

#include "TestDatabase.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shipments/DCCost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The rights the test login gets on the panel, and no others.
inline QStringList rightsOfTester(std::initializer_list<const char*> actions)
{
    // Gives one INSERT per action; an empty list gives no statements and so adds no rights.
    QStringList sql;
    for (const char* action : actions)
        sql << QStringLiteral(
                   "INSERT INTO Security_Rights (Object_Name, Login_Name, Action) VALUES ('DC_Cost', "
                   "'%1', '%2')")
                   .arg(TestDatabase::user(), QString::fromUtf8(action));
    return sql;
}

// A cost panel set up as the customer-shipment editor sets it up, shown on its own in a window,
// on a fresh demo database, showing the lines of one transaction. Boxes are answered by a script.
struct CostPanel
{
    struct Options
    {
        QString language = QStringLiteral("E");
        qint64 transCode = 2001;
        QStringList extraSql = rightsOfTester({"INSERT", "UPDATE", "DELETE"});
    };

    CostPanel() : CostPanel(Options()) {}
    explicit CostPanel(const Options& options)
        : t([&] {
              // The rights are passed in as the database is created, so they are in place before
              // the constructor's body makes the panel and loads it.
              TestDatabase::Options o;
              o.extraSql = options.extraSql;
              return o;
          }())
    {
        window.resize(Twips::toPixelsX(4770), Twips::toPixelsY(2460));
        panel = new DCCost(&window);
        panel->setDc_user(TestDatabase::user());
        panel->setKelDb(&t.db());
        panel->SetReconnectParams(t.server(), t.database(), TestDatabase::user(), QString(),
                                  QStringLiteral("EXT_SMP"));
        panel->setLang(options.language);
        panel->setU_Code(1);
        panel->Load_Q_Com();
        // The transaction must be set before Grid_Init, which loads the lines of the current one.
        panel->setTransCode(options.transCode);
        panel->Grid_Init();
        panel->resize(window.size());
        window.show();
        QApplication::processEvents();
        // Created last, so signals raised during setup and the first load are not counted.
        spy = std::make_unique<QSignalSpy>(panel, &DCCost::RowUpdated);
    }

    KelGrid& grid() { return *panel->grd_link; }
    // Returns the zero-based data row of the first line of that type, or -1 when there is none.
    int rowOf(const QString& type)
    {
        for (int row = 0; row < grid().Rows(); ++row) {
            if (grid().Data(row, Value(QStringLiteral("DCC_type"))).toText() == type)
                return row;
        }
        return -1;
    }
    // The cell's text as the grid shows it.
    QString cell(int row, const char* column)
    {
        // Data row 0 sits at row 1 of the surface, hence the + 1. An unknown column or a negative
        // row gives an empty string, so a missing line can be read without a check.
        const KelColumn* c = grid().Columns(Value(QString::fromUtf8(column)));
        return c && row >= 0 ? grid().Grid->textMatrix(row + 1, c->ColumnIndex) : QString();
    }
    QString mark(const QString& type) { return cell(rowOf(type), "Action"); }
    // Unlike cell, this passes a missing line's -1 on to the grid, so make sure the line exists
    // first.
    int colour(const QString& type) { return grid().LineColor(rowOf(type)); }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A click on the line's visible cost-type cell, as the user selects it.
    void select(const QString& type)
    {
        // The surface measures in twips while the mouse event needs pixels, so the centre of the
        // cell is worked out in twips and converted last. The type must have a line: a row of -1
        // would become surface row 0.
        FlexGrid* surface = grid().Grid;
        const int col = grid().Columns(Value(QStringLiteral("DCC_Desc")))->ColumnIndex;
        const int row = rowOf(type) + 1;
        const QPoint at(Twips::toPixelsX(surface->colPos(col) + surface->colWidth(col) / 2),
                        Twips::toPixelsY(surface->rowPos(row) + surface->rowHeight(row) / 2));
        QTest::mouseClick(surface->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    void type(QLineEdit* box, const QString& text)
    {
        // Clears the old content first, so the box ends up with the new text alone; an empty text
        // just empties it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Members are destroyed in reverse order: the spy first, then the window, while the database
    // and the box script outlast both.
    MessageBox::Script boxes;
    TestDatabase t;
    QWidget window;
    DCCost* panel = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};
