// The cost panel's lines: loading, the theoretical cost, the totals, the grid actions of the edit
// frame and the lines the host's cost engine sets.

#include "shipments/DCCost.h"

#include "controls/grid/KelColumn.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "controls/grid/KelGrid.h"
#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGrid.h"
#include "shared/Globals.h"

#include <QFrame>
#include <QLineEdit>
#include <QLocale>

namespace {

// The column that holds a line's pending change. Added, Updated and Deleted are its marks, and an
// empty one means nothing is pending.
const Value ActionColumn(QStringLiteral("Action"));

} // namespace

QString DCCost::cellText(int row, const char* column) const
{
    // The text the cell shows: a number column reads an empty cell as 0, but an empty amount or
    // price-list line is written as NULL.
    const KelColumn* c = grd_link->Columns(Value(QString::fromUtf8(column)));
    // An unknown column or a row outside 0 to Rows() - 1 gives an empty text, so callers can
    // compare the result without checking the row first.
    if (!c || row < 0 || row >= grd_link->Rows())
        return QString();
    return grd_link->Grid->textMatrix(row + 1, c->ColumnIndex);
}

QString DCCost::mark(int row) const
{
    return grd_link->Data(row, ActionColumn).toText();
}

// Mark and colour are set together so that what the user sees agrees with what is pending. Use
// this instead of writing the Action column directly.
void DCCost::setMark(int row, const QString& mark, int colour)
{
    grd_link->setData(row, ActionColumn, Value(mark));
    grd_link->setLineColor(row, colour);
}

// The result is true whenever the method returns; a failed load leaves as an exception from
// GridFill.
bool DCCost::Grid_Init()
{
    frame->setVisible(false);
    GridFill();
    return true;
}

// Replaces the lines with those of ml_TransCode. Clearing comes before the request, so lines of
// the previous code do not remain if it fails. Marks not yet written go with the cleared lines.
void DCCost::GridFill()
{
    try {
        frame->setVisible(false);
        grd_link->ClearGrid();
        LoadGrid(QStringLiteral("EXEC DC_Cost_t_lst ") + Globals::SQLNumber(QString::number(ml_TransCode)) +
                     QStringLiteral(", ") + Globals::SQLString(ms_Lang, int(ms_Lang.size())),
                 QStringLiteral("Grid not loaded (DC_Cost_t_lst)!"));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GridFill"));
    }
}

// The load is passed as a function for the helper to run, along with the message for a failure. It
// refers to the request by reference, so it must run before this call returns.
void DCCost::LoadGrid(const QString& request, const QString& failureMessage)
{
    m_helpers.LoadGrid([&] { return grd_link->Load(Value(request), true, 0, false, false); }, failureMessage);
}

void DCCost::grd_link_RowLoaded(int al_row)
{
    try {
        applyTheoreticalCost(al_row);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("grd_link_RowLoaded"));
    }
}

// A manual line shows its own DC_Cost. Every other line shows the whole of md_PartialCost, not a
// share of it: with a partial cost of 250, a manual line of 300 shows 300 and two other lines show
// 250 each.
void DCCost::applyTheoreticalCost(int row)
{
    const bool manual = cellText(row, "DCC_type") == CostLines::Manual;
    const Value cost = manual ? grd_link->Data(row, Value(QStringLiteral("DC_Cost"))) : Value(md_PartialCost);
    grd_link->setData(row, Value(QStringLiteral("TheoreticalCost")), cost);
}

// The figure is stored first because RecalcPartialCost reads it from the member. Rows loaded later
// take it from there too, through grd_link_RowLoaded.
void DCCost::setPartialCost(double ad_partialCost)
{
    md_PartialCost = ad_partialCost;
    RecalcPartialCost();
}

// Writes the TheoreticalCost column and leaves the marks alone, so a new partial cost does not
// turn stored lines into changed ones. An empty grid is left as it is.
void DCCost::RecalcPartialCost()
{
    try {
        for (int row = 0; row < grd_link->Rows(); ++row)
            applyTheoreticalCost(row);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RecalcPartialCost()"));
    }
}

// Copies the grid into plain records so that the rules for the totals can work without the grid.
// Lines marked for deletion are in the list as well; their mark goes along for CostLines to judge.
std::vector<CostLines::Line> DCCost::lines() const
{
    std::vector<CostLines::Line> list;
    for (int row = 0; row < grd_link->Rows(); ++row) {
        // The cost is taken as a value, not as cell text, so no number has to be parsed back from
        // its display. A blank cost counts as 0.
        const Value cost = grd_link->Data(row, Value(QStringLiteral("DC_Cost")));
        list.push_back(CostLines::Line{cellText(row, "DCC_type"), mark(row),
                                       cost.isBlank() ? 0 : cost.toDouble(), cellText(row, "Cost_Comment")});
    }
    return list;
}

// This method and the three after it build the list afresh on each call, so the result follows the
// grid as it stands, changes not yet written included. Which lines count is decided in CostLines.
double DCCost::ManualCost()
{
    try {
        return CostLines::manualCost(lines());
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ManualCost"));
    }
}

double DCCost::SurchargeCost()
{
    try {
        return CostLines::surchargeCost(lines());
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SurchargeCost"));
    }
}

double DCCost::TransportCost()
{
    try {
        return CostLines::transportCost(lines());
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("TransportCost"));
    }
}

QString DCCost::Cost_Comment()
{
    try {
        return CostLines::costComment(lines());
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Cost_Comment"));
    }
}

bool DCCost::ManualCostExists()
{
    try {
        // Whatever its mark: a manual line marked for deletion is changed again, not added twice.
        for (int row = 0; row < grd_link->Rows(); ++row) {
            if (cellText(row, "DCC_type") == CostLines::Manual)
                return true;
        }
        return false;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ManualCostExists"));
    }
}

// The key of a line is its cost type. On a hit the row is read from the grid's current row, so the
// search and the reading belong together; -1 means no such line. DeleteCostLine and UpdateCostLine
// deselect the row when they are done.
int DCCost::findRow(const QString& costType)
{
    return grd_link->SearchKey(true, Value(ValueList{Value(costType)})) ? grd_link->Row() : -1;
}

// Gives what the edit frame holds for one column. UpdateGridAfterAction deals with the key, the
// mark and the version before it asks here; a source without a case gives an empty text.
QString DCCost::GetDataSrcForGrid(const CostLines::Column& column)
{
    try {
        switch (column.source) {
        case CostLines::Source::CostTypeColumn:
            return GetCboValue(*cbo_costType, QString::fromUtf8(column.field));
        case CostLines::Source::PriceListLine:
            // A code of 0 stands for no price-list line and becomes an empty cell, not the text
            // "0".
            return ml_PriceListLine == 0 ? QString() : QString::number(ml_PriceListLine);
        case CostLines::Source::Amount:
            return txt_Amount->text();
        case CostLines::Source::Comment:
            return txt_comment->text();
        case CostLines::Source::CurrencyKey:
            return Globals::GetComboKey(*cbo_currency);
        default:
            return QString();
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetDataSrcForGrid()"));
    }
}

// Changes the grid and sends nothing to the database; the marks keep what is left to write. Update
// and Delete return false when the key has no line. The modes are compared exactly, capitals
// included, and an unknown mode changes nothing and returns true.
bool DCCost::UpdateGridAfterAction(const QString& as_Mode, const QString& as_Key)
{
    try {
        if (as_Mode == QLatin1String("Add")) {
            // One value per column in the order of CostLines::columns(), the order the grid's
            // columns were defined in. A column left out here would shift the ones after it.
            ValueList values;
            for (const CostLines::Column& column : CostLines::columns()) {
                if (column.key)
                    values.push_back(Value(as_Key));
                else if (column.source == CostLines::Source::Mark)
                    values.push_back(Value(CostLines::Added));
                else if (column.source == CostLines::Source::Version)
                    values.push_back(Value(QStringLiteral("0")));
                else
                    values.push_back(Value(GetDataSrcForGrid(column)));
            }
            if (grd_link->AddLine(Value(values)))
                grd_link->setLineColor(grd_link->Row(), CostLines::AddedColour);
            return true;
        }
        if (as_Mode == QLatin1String("Update")) {
            const int row = findRow(as_Key);
            if (row < 0)
                return false;
            for (const CostLines::Column& column : CostLines::columns()) {
                // The key was just used to find the line, so it is the same already. The version
                // stays as loaded, or as the "0" a new line was given.
                if (column.key || column.source == CostLines::Source::Version)
                    continue;
                if (column.source == CostLines::Source::Mark) {
                    const QString now = mark(row);
                    // When markAfterUpdate gives back the mark the line already has, both mark and
                    // colour stay as they are; otherwise the line becomes an updated one.
                    if (now != CostLines::markAfterUpdate(now))
                        setMark(row, CostLines::Updated, CostLines::UpdatedColour);
                    continue;
                }
                // A missing column or a refused value stops the update with an error. Columns
                // earlier in the list have their new value by then.
                KelColumn* target = grd_link->Columns(Value(QString::fromUtf8(column.name)));
                if (!target || !target->SetData(row, Value(GetDataSrcForGrid(column))))
                    throw KelError(1, QStringLiteral("Cannot update grid."),
                                   QStringLiteral("lo_Column.SetData"));
            }
            return true;
        }
        if (as_Mode == QLatin1String("Delete")) {
            const int row = findRow(as_Key);
            if (row < 0)
                return false;
            // An added line exists in the grid alone, so it can simply be removed. Another line
            // stays visible with the Deleted mark, because its deletion still has to be written.
            if (mark(row) == CostLines::Added)
                grd_link->DeleteLine(Value(ValueList{Value(as_Key)}));
            else
                setMark(row, CostLines::Deleted, CostLines::DeletedColour);
            return true;
        }
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateGridAfterAction()"));
    }
}

// A cost type without a line is no error: the false result is ignored and nothing changes.
void DCCost::DeleteCostLine(const QString& as_DCC_type)
{
    try {
        UpdateGridAfterAction(QStringLiteral("Delete"), as_DCC_type);
        grd_link->DeselectRow();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("DeleteCostLine()"));
    }
}

// Sets one line from outside the edit frame by first filling the frame's own controls, because
// GetDataSrcForGrid reads the new values from them. All of them must be filled before the Update
// or Add call below, and whatever the frame held is overwritten.
void DCCost::UpdateCostLine(const QString& as_DCC_type, qint64 al_DCPLLI_code, double ad_Price,
                            const QString& as_CURR_Code)
{
    try {
        ml_PriceListLine = al_DCPLLI_code;
        SetComboItemValue(*cbo_costType, as_DCC_type);
        QLocale locale;
        // The amount is shown in the user's number format but without group separators: 1234.5
        // becomes "1234.5" or "1234,5", not "1,234.5". Fifteen significant digits keep binary
        // rounding out of the text, so 0.1 stays "0.1".
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        txt_Amount->setText(locale.toString(ad_Price, 'g', 15));
        // A line that gets updated loses its comment through this. A line found unchanged below is
        // not rewritten and keeps it.
        txt_comment->clear();
        SetComboItemValue(*cbo_currency, as_CURR_Code);
        const int row = findRow(as_DCC_type);
        if (row >= 0) {
            // An empty cell and a code of 0 mean the same, so the comparison below treats them
            // alike. A blank cost, however, differs from a price of 0 and leads to an update that
            // writes the 0.
            const QString line = cellText(row, "DCPLLI_Code");
            const Value cost = grd_link->Data(row, Value(QStringLiteral("DC_Cost")));
            const bool same = (line.isEmpty() ? 0 : line.toLongLong()) == al_DCPLLI_code && !cost.isBlank() &&
                              cost.toDouble() == ad_Price && cellText(row, "CURR_code") == as_CURR_Code;
            // An unchanged line gets no mark, which spares a needless write. If it was marked for
            // deletion, being set again takes the mark away and the line is kept.
            if (!same)
                UpdateGridAfterAction(QStringLiteral("Update"), as_DCC_type);
            else if (mark(row) == CostLines::Deleted)
                setMark(row, QString(), CostLines::RestoredColour);
        } else if (!(as_DCC_type == CostLines::Transport && al_DCPLLI_code == 0)) {
            // Reached for a cost type without a line, except Transport with price-list code 0,
            // which is not created. Transport with code 12 is added, and so is another cost type
            // with code 0.
            UpdateGridAfterAction(QStringLiteral("Add"), as_DCC_type);
        }
        // The search or the added line has moved the grid's current row; this leaves no row
        // selected for the user.
        grd_link->DeselectRow();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateCostLine()"));
    }
}
