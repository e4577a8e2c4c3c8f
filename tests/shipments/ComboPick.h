/*
 * Drives a combo box through simulated mouse events, so that the popup, its view and the selection
 * react as they would to a user's click.
 */
#pragma once

#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// The user opens the list with its button and clicks the entry of that key.
inline void pickComboEntry(KelCombobox* combo, const QString& wanted)
{
    QTest::mouseClick(combo->cmd_Combo, Qt::LeftButton);
    QApplication::processEvents();
    int row = -1;
    // ComboItems counts from 1 but the view's model counts from 0, so item 3 is clicked at row 2.
    for (int i = 1; i <= combo->Count(); ++i) {
        if (combo->ComboItems(i)->Key().toText() == wanted)
            row = i - 1;
    }
    // A failed assertion leaves this helper only; the calling test runs on.
    ASSERT_GE(row, 0) << "no entry " << wanted.toStdString();
    QAbstractItemView* view = combo->Combo->view();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}
