// The transport-cost engine's cost rows of the group's other transactions, written inside the
// save's transaction: each loses its "T" and "D" rows and gets back the one it is due.

#include "shipments/DCTransportCost.h"

#include "shared/Globals.h"
#include "shared/ScreenHelpers.h"
#include "shipments/CostLines.h"
#include "shipments/PriceFormulas.h"
#include "shipments/TransportLines.h"

// Limited to the two types that writeRows can write back, so cost rows of other types survive a
// save.
const QString DCTransportCost::DeleteRows =
    QStringLiteral("DELETE FROM DC_Cost WHERE TRANS_Code=$TRANS_Code$ AND DCC_type IN ('T', 'D')");
// InsertRow and InsertRowAll differ only in a space before the last placeholder.
// UpdateTransportCost uses this one and UpdateTransportCost_all the other, so a change to the
// parameters has to be made in both.
const QString DCTransportCost::InsertRow = QStringLiteral(
    "EXEC DC_Cost_ins $TRANS_Code$,$DCC_type$,$DCPLLI_Code$,$CURR_code$,$DC_Cost$,$DC_Comment$,$Z_Creator$");
const QString DCTransportCost::InsertRowAll = QStringLiteral(
    "EXEC DC_Cost_ins $TRANS_Code$,$DCC_type$,$DCPLLI_Code$,$CURR_code$,$DC_Cost$,$DC_Comment$, $Z_Creator$");

void DCTransportCost::writeRows(int al_Line, const TransportCheck& check, int mostExpensive, double costQty,
                                const QString& dropOffLiteral, const QString& insertTemplate)
{
    using TransportLines::numberText;
    ScreenHelpers& helpers = m_host.Helpers();
    // The index is not checked here; the callers' loops keep it within the table.
    DCTransportLine& line = ma_TransportLines[std::size_t(al_Line)];
    const QString code = Globals::SQLNumber(numberText(line.TRANS_Code));
    helpers.ExecuteSQLSafe(Globals::fillTemplate(DeleteRows, {{QStringLiteral("$TRANS_Code$"), code}}));

    QString type;
    QString item;
    QString cost;
    if (check.IsFullTruckMode && al_Line == mostExpensive) {
        if (line.DCPLLI_Code != 0) {
            type = CostLines::Transport;
            // Has to come before item and cost are read, so that the row is written from the line
            // as the trailer price leaves it.
            if (check.IsTrailer)
                UpdatePriceTrailer_tran(al_Line, costQty);
            item = Globals::SQLNumber(numberText(line.DCPLLI_Code));
            cost = Globals::SQLNumber(
                numberText(PriceFormulas::GetPriceFullTruck(m_host.Evaluator(), line, costQty)));
        }
    } else if (check.IsFullTruckMode) {
        type = CostLines::DropOff;
        item = Globals::SQLNumber(numberText(line.DCPLLI_Code));
        // Already an SQL literal, which may be Null, so it must not be converted again.
        cost = dropOffLiteral;
    } else if (line.DCPLLI_Code != 0) {
        type = CostLines::Transport;
        item = Globals::SQLNumber(numberText(line.DCPLLI_Code));
        cost = Globals::SQLNumber(numberText(PriceFormulas::GetPrice(m_host.Evaluator(), line)));
    }
    // No type was chosen because the line has no price-list item; its old rows stay deleted and
    // nothing replaces them.
    if (type.isEmpty())
        return;
    helpers.ExecuteSQLSafe(Globals::fillTemplate(
        insertTemplate, {{QStringLiteral("$TRANS_Code$"), code},
                         {QStringLiteral("$DCC_type$"), Globals::SQLString(type, 1)},
                         {QStringLiteral("$DCPLLI_Code$"), item},
                         {QStringLiteral("$CURR_code$"), Globals::SQLString(line.CURR_code, 8000)},
                         {QStringLiteral("$DC_Cost$"), cost},
                         {QStringLiteral("$DC_Comment$"), Globals::SQLString(QString(), 8000)},
                         {QStringLiteral("$Z_Creator$"), Globals::SQLString(m_host.LoginName(), 15)}}));
}

void DCTransportCost::UpdateTransportCost(qint64 al_TransCode)
{
    try {
        // Leaves before any delete, so the stored rows stay untouched.
        if (!m_host.SupportPriceList())
            return;
        const TransportCheck check = checkOfUnit();
        lineOf(al_TransCode);
        const int edited = GetDCTransportLine(al_TransCode);
        const int most = GetMostExpensiveTransportLine();
        // Taken once before the loop, because trailer pricing inside it may change a line; the
        // rows are thus all worked out from the same total.
        const double costQty = GetTotalQty(false);
        // A unit without a drop-off cost writes none (Null) for the lines that do not pay.
        const QString dropOff = Globals::SQLNumber(m_host.UomValue(QStringLiteral("DropOff_Cost"), {}));
        for (int i = 0; i < int(ma_TransportLines.size()); ++i) {
            if (i != edited)
                writeRows(i, check, most, costQty, dropOff, InsertRow);
        }
    } catch (...) {
        raise("UpdateTransportCost");
    }
}

// Unlike UpdateTransportCost, it takes the drop-off cost and full-truck rule from the caller
// instead of the selected unit, and it skips no line. The drop-off cost is a number here, so a
// cost of 0 is written as 0.
void DCTransportCost::UpdateTransportCost_all(double ad_DropOffCost, const QString& as_FullTruckCalculation)
{
    try {
        const TransportCheck check = CheckTransportCost(ad_DropOffCost, as_FullTruckCalculation);
        const int most = GetMostExpensiveTransportLine();
        const double costQty = GetTotalQty(false);
        const QString dropOff = Globals::SQLNumber(TransportLines::numberText(ad_DropOffCost));
        for (int i = 0; i < int(ma_TransportLines.size()); ++i)
            writeRows(i, check, most, costQty, dropOff, InsertRowAll);
    } catch (...) {
        raise("UpdateTransportCost_all");
    }
}
