#pragma once

#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelGrid.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPoint>
#include <gtest/gtest.h>
#include <memory>

// One packed text from its parts: a column definition, a master/detail setting, translated texts.
inline QString packed(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(ColumnDefinition::Separator);
}

inline QString colDef(std::initializer_list<const char*> parts)
{
    return packed(parts);
}

inline Value defs(std::initializer_list<QString> columns)
{
    ValueList list;
    for (const QString& c : columns)
        list.push_back(Value(c));
    return Value(list);
}

inline Value row(std::initializer_list<Value> values)
{
    return Value(ValueList(values));
}

// A grid as a screen sets it up: created, shown, Load_Q_Com run. Message boxes are answered by a
// script so that nothing waits for a click.
class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<KelGrid>();
        grid->resize(640, 400);
        grid->Load_Q_Com();
        grid->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        grid.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Centre of a surface cell in the viewport's pixels, where mouse events arrive.
    QPoint cellPoint(int surfaceRow, int surfaceCol) const
    {
        FlexGrid* g = grid->Grid;
        const int x = Twips::toPixelsX(g->colPos(surfaceCol) + g->colWidth(surfaceCol) / 2);
        const int y = Twips::toPixelsY(g->rowPos(surfaceRow) + g->rowHeight(surfaceRow) / 2);
        return QPoint(x, y);
    }

    QString cellText(int dataRow, int surfaceCol) const
    {
        return grid->Grid->textMatrix(dataRow + 1, surfaceCol);
    }

    MessageBox::Script boxes;
    std::unique_ptr<KelGrid> grid;
};
