#pragma once

#include "QtPrinters.h"

#include "../controls/search/SearchFixture.h"
#include "TreeClicks.h"
#include "WorkspaceFixture.h"
#include "controls/calendar/DateClock.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/search/Q_SrchTxt.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Twips.h"
#include "workspace/Sample_pick.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The action editor of a workspace set up for a demo user: the tester works as that user
// (EXT_SMP_USERS) with every right on the workspace. HKELLER (user 2) heads stock department 1
// and raises for DEMO; DEMO (user 1) has no department and raises for HKELLER. Modal windows are
// answered by `modals`, input boxes by `inputs`.
class EditorFixture : public WorkspaceFixture
{
protected:
    void TearDown() override
    {
        m_workspace.reset();
        EXPECT_EQ(modals.pending(), 0) << "windows the test expected did not come up";
    }

    void setUpAs(const char* effectiveUser, const QStringList& extraSql = {},
                 const QString& language = QStringLiteral("E"))
    {
        QStringList sql{
            QStringLiteral(
                "update Q_Config set cfg_value='tester\u00AESMP_USER_%1' where cfg_key='EXT_SMP_USERS'")
                .arg(QString::fromLatin1(effectiveUser)),
            QStringLiteral("insert into Security_Rights (Object_Name, Login_Name, Action) values "
                           "('QEL', 'TESTER', 'Insert'), ('QEL', 'TESTER', 'Update'), "
                           "('QEL', 'TESTER', 'Delete'), ('QEL', 'TESTER', 'Print')")};
        makeDatabase(sql + extraSql);
        if (HasFatalFailure())
            return;
        makeWorkspace(QStringLiteral("tester"), true, language);
        ASSERT_TRUE(workspace().Load_Q_Com()) << m_boxes.texts().join('|').toStdString();
        ASSERT_EQ(workspace().QEL_NANME(), QString::fromLatin1(effectiveUser));
    }

    qel& w() { return workspace(); }
    KelGrid* lines() { return w().grd_DetailLine(); }
    bool shown(QWidget* widget) { return widget->isVisibleTo(&w()); }

    // ---- The tree and the action grid, as a user clicks them ------------------------------------
    void clickNode(const QString& text, bool twice = false) { clickTreeNode(w().tw(), text, twice); }
    // Opens a region and shows the actions of one of its countries.
    void showCountry(const QString& region, const QString& country)
    {
        clickNode(region, true);
        clickNode(country);
    }

    // Centre of the shown part of a data cell, by its data row and column, where mouse events
    // arrive; a column out of sight is scrolled to first, as a user would.
    static QPoint cellPoint(KelGrid* grid, int row, int col)
    {
        FlexGrid* g = grid->Grid;
        const int surfaceCol = grid->Columns(Value(col))->ColumnIndex;
        const int viewWidth = g->viewport()->width();
        const auto shownPart = [&] {
            const int left = std::max(0, Twips::toPixelsX(g->colPos(surfaceCol)));
            const int right =
                std::min(viewWidth, Twips::toPixelsX(g->colPos(surfaceCol) + g->colWidth(surfaceCol)));
            return std::pair{left, right};
        };
        auto [left, right] = shownPart();
        if (right - left < 4) {
            g->setLeftCol(surfaceCol);
            QApplication::processEvents();
            std::tie(left, right) = shownPart();
        }
        const int y = Twips::toPixelsY(g->rowPos(row + 1) + g->rowHeight(row + 1) / 2);
        return QPoint((left + right) / 2, y);
    }
    static void clickCell(KelGrid* grid, int row, int col)
    {
        QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, row, col));
        QApplication::processEvents();
    }
    static void doubleClickCell(KelGrid* grid, int row, int col)
    {
        clickCell(grid, row, col);
        QTest::mouseDClick(grid->Grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, row, col));
        QApplication::processEvents();
    }
    // Shows one action of the tree's outstanding actions by clicking its row.
    void showAction(const QString& region, const QString& country, const QString& action)
    {
        showCountry(region, country);
        KelGrid* grid = w().grd_detail();
        for (int row = 0; row < grid->Rows(); ++row) {
            if (grid->Data(row, Value("AC_code")).toText() == action) {
                clickCell(grid, row, 4);
                return;
            }
        }
        ADD_FAILURE() << "no action " << action.toStdString();
    }

    // ---- A new action -------------------------------------------------------------------------
    // As the add picture begins one: the editor's new-action state, then the blank form.
    void beginNewAction()
    {
        probe().ApplyEditorMode(qel::EditorMode::NewAction);
        probe().add_init();
    }
    // The customer as the search pop-up hands it over.
    void pickCustomer(const QString& key, const QString& name = QString())
    {
        Q_SrchTxt* box = w().srch_Customer();
        box->setKey1(key);
        box->setText(name.isEmpty() ? key : name);
        probe().srch_Customer_ItemSelected();
    }
    void chooseType(int code)
    {
        KelCombobox* types = w().cbo_actionType();
        ASSERT_TRUE(types->SearchItem(Value(code), Value(0))) << "type " << code;
    }
    QString chosenType()
    {
        KelComboItem* item = w().cbo_actionType()->SelectedItem();
        return item ? item->Key().toText() : QString();
    }

    // ---- The sample lines ---------------------------------------------------------------------
    QStringList lineColumn(int col)
    {
        QStringList values;
        for (int row = 0; row < lines()->Rows(); ++row)
            values << lines()->Data(row, Value(col)).toText();
        return values;
    }
    // A line as the sample picker adds one.
    void addLine(int code, const QString& desc, int stock, const QString& mark = QStringLiteral("A"))
    {
        ASSERT_TRUE(
            lines()->AddLine(Value(ValueList{Value(code), Value("Group"), Value(desc), Value(1), Value("H"),
                                             Value(""), Value(""), Value(0), Value(stock), Value(mark)})));
    }

    ModalScript modals;
    InputBox::Script inputs;
    DateClock::Fixed today{QDate(2024, 5, 6)};
};
