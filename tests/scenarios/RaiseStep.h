#pragma once

#include "ScenarioFixture.h"
#include "controls/calendar/DateClock.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/search/Q_SrchTxt.h"
#include "workspace/Sample_pick.h"

#include <QCheckBox>

// Customer service's road up to OK on a new action, for scenarios that start from a raised
// action: the add picture, the customer NL-0001 found through the filter dialog and the pop-up,
// the type the customer's country offers, the samples through the picker. The day is fixed, so
// due dates are known.
class RaisingScenario : public ScenarioFixture
{
protected:
    // A screenshot of the editor under `shot` when one is named; `forQel` raises the action for
    // the raised-for login rather than for the user.
    void raise(const QString& shot = QString(), const QStringList& samples = {"1004", "1008"},
               bool forQel = false)
    {
        qel& w = workspace();
        click(w.add());
        ASSERT_EQ(w.editorMode(), qel::EditorMode::NewAction) << boxes.texts().join('|').toStdString();

        modals.then(filterAnswer(QStringLiteral("bouw"), QStringLiteral("%$val$%")));
        modals.then(inPopup([](const PopupParts& popup) {
            int line = -1;
            for (int row = 0; row < popup.form->grdlst->Rows(); ++row) {
                if (popup.form->grdlst->Data(row, Value(0)).toText() == QLatin1String("NL-0001"))
                    line = row;
            }
            ASSERT_GE(line, 0);
            popup.doubleClickLine(line);
        }));
        click(w.srch_Customer()->bt_search);
        ASSERT_EQ(w.srch_Customer()->Key1(), QStringLiteral("NL-0001"));
        KelComboItem* type = w.cbo_actionType()->SelectedItem();
        ASSERT_TRUE(type);
        EXPECT_EQ(type->Key().toText(), QStringLiteral("7"))
            << "the type the customer's country offers first";

        for (const QString& sample : samples) {
            modals.then([sample](QWidget* window) {
                auto* pick = as<Sample_pick>(window);
                ASSERT_TRUE(pick);
                doubleClickCell(pick->grd_main, rowOf(pick->grd_main, "SD_code", sample), 1);
            });
            click(w.btn_addSample());
        }
        KelGrid* lines = w.grd_DetailLine();
        ASSERT_EQ(lines->Rows(), samples.size());
        for (int row = 0; row < lines->Rows(); ++row)
            EXPECT_EQ(lines->Data(row, Value(9)).toText(), QStringLiteral("A"));
        if (forQel)
            click(w.chk_QEL());
        if (!shot.isEmpty())
            shoot(&w, shot);
    }
    // OK on the editor.
    void save() { click(workspace().valid_upd()); }

    DateClock::Fixed today{QDate(2024, 5, 6)};
};
