#pragma once

#include "catalogue/VobSample.h"

#include <QPushButton>

// The stock row controls, the stock write and the saves, reached by the tests.
class VobSampleStockProbe
{
public:
    explicit VobSampleStockProbe(VobSample& sample) : s(sample) {}
    QPushButton* adjust(int d) const { return s.btn_qtyAddj(d); }
    bool Item_StockUpdateDB(long code) { return s.Item_StockUpdateDB(code); }
    // The button is disabled on an unticked row; the handler still ticks it first.
    void adjustHandler(int d) { s.btn_qtyAddj_Click(d); }
    QString Item_Update() { return s.Item_Update(); }
    QString Item_Translate() { return s.Item_Translate(); }
    QString Item_Delete() { return s.Item_Delete(); }
    QString Item_Add() { return s.Item_Add(); }
    // Back to the list with the code a save gave.
    void Item_ExitToGrid(const QString& code) { s.Item_ExitToGrid(Value(ValueList{Value(code)})); }

private:
    VobSample& s;
};

