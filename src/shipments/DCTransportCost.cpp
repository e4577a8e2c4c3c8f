// The transport-cost engine's table, group quantities, check, totals and trailer prices.

#include "shipments/DCTransportCost.h"

#include "platform/db/KelDb.h"
#include "platform/text/TextFormat.h"
#include "shared/Globals.h"
#include "shared/ScreenHelpers.h"
#include "shipments/PriceFormulas.h"
#include "shipments/ShipmentChecks.h"
#include "shipments/TransportLines.h"

namespace {

// Builds a table of the transport lines that share a price, works out quantities and costs from
// it, and writes the totals back to the host. InitTransportCost fills ma_TransportLines from the
// database and lays the editor's values over the edited transaction; it has to run before the
// methods that read the table. The arithmetic is left to TransportLines, which gets the table, the
// return tick and the evaluator. UpdateTotalCost runs the check, then the totals, then
// PropagateTotalQty, while the trailer methods replace prices in a line of the table. Null or
// blank numbers from the database count as 0.
double number(const Value& value)
{
    return value.isNull() || value.isBlank() ? 0 : value.toDouble();
}

// The columns of the group's rows, in the order they are read.
enum Column
{
    TransCode,
    UomCode,
    Quantity,
    QuantityLoaded,
    DcsQuantity,
    ItemCode,
    ItemPrice,
    Currency,
    DcsPrice,
    ManualCost,
    SurchargeCost,
    FullTruckPrice,
    FullTruckMin,
    FullTruckMax,
    TrailerMin,
    PriceFormula,
    FullTruckPriceFormula,
    SurchargeFormula,
    IsReturn,
    // Must stay last: it sizes both the name table and the index array.
    ColumnCount
};

// Follows the order of Column entry by entry, because the enum value is the position here. A
// column added to one list has to be added at the same place in the other, or fields are read from
// the wrong column.
const char* const ColumnNames[ColumnCount] = {"TRANS_code",
                                              "UOM_code",
                                              "Quantity",
                                              "Quantity_loaded",
                                              "DCS_quantity",
                                              "DCPLLI_Code",
                                              "DCPLLI_Price",
                                              "DCPLLI_CURR_Code",
                                              "DCS_Price",
                                              "Manual_Cost",
                                              "Surcharge_Cost",
                                              "DCPLL_Full_Truck_Price",
                                              "DCPLL_Full_Truck_min",
                                              "DCPLL_Full_Truck_max",
                                              "DCPLL_Trailer_min",
                                              "PriceFormula",
                                              "FullTruckPriceFormula",
                                              "SurchargeFormula",
                                              "IsReturn"};

} // namespace

// Keeps a reference to the host, not a copy, so the host has to outlive this object.
DCTransportCost::DCTransportCost(TransportCostHost& host) : m_host(host) {}

// Puts the editor's name in front, so a failure in GetTotalQty is reported as the editor's name
// followed by ".GetTotalQty()". Methods that return a value rely on this not coming back.
void DCTransportCost::raise(const char* procedure) const
{
    Globals::RaiseGlobalError(m_host.EditorName() + QLatin1Char('.') + QString::fromLatin1(procedure) +
                              QStringLiteral("()"));
}

// The host delivers text, of which the leading number counts. The default is passed in because
// callers differ: the check uses "0", UpdateTotalCost an empty text.
double DCTransportCost::dropOffOfUnit(const QString& as_Default) const
{
    return ShipmentChecks::leadingNumber(m_host.UomValue(QStringLiteral("DropOff_Cost"), as_Default));
}

TransportCheck DCTransportCost::checkOfUnit()
{
    return CheckTransportCost(dropOffOfUnit(QStringLiteral("0")),
                              m_host.UomValue(QStringLiteral("FullTruckCalculation"), QStringLiteral("Y")));
}

// ---- The table ---------------------------------------------------------------------------------

void DCTransportCost::InitTransportCost(qint64 al_TransCode, qint64 al_MasterTransCode, qint64 al_DCPL_Code)
{
    ::KelDb& db = *m_host.Helpers().KelDb();
    // Zero means that no cursor is open; the catch block closes one only when this is not zero.
    int cursor = 0;
    try {
        ma_TransportLines.clear();
        // Stays true when there is no master transaction or the query finds no rows, so the table
        // then holds the editor's line alone.
        bool editorLine = true;
        if (al_MasterTransCode != 0) {
            cursor = m_host.Helpers().OpenSQLSafe(Globals::fillTemplate(
                QStringLiteral("EXEC DC_PriceListPrice_lst $DCPL_Code$, $MASTER_TRANS_code$, $IsReturn$"),
                {{QStringLiteral("$DCPL_Code$"), Globals::SQLNumber(QString::number(al_DCPL_Code))},
                 {QStringLiteral("$MASTER_TRANS_code$"),
                  Globals::SQLNumber(QString::number(al_MasterTransCode))},
                 {QStringLiteral("$IsReturn$"), QStringLiteral("NULL")}},
                Qt::CaseSensitive));
            const int rows = db.RowCount(cursor);
            if (rows > 0) {
                int index[ColumnCount];
                // Positions are looked up once per query, which spares a search by name for each
                // field of each row.
                for (int c = 0; c < ColumnCount; ++c)
                    index[c] = db.GetFieldIndex(cursor, QString::fromLatin1(ColumnNames[c]));
                const auto field = [&](Column c) { return db.GetFields(cursor, Value(index[c])); };
                const double ordered = ShipmentChecks::leadingNumber(m_host.QuantityText());
                const double real = ShipmentChecks::leadingNumber(m_host.RealQuantityText());
                // One place more than the rows, for the editor's line that may follow.
                ma_TransportLines.reserve(std::size_t(rows) + 1);
                // The edited transaction is looked for among every row: the rows' order matters not.
                bool found = false;
                for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor)) {
                    DCTransportLine& line = ma_TransportLines.emplace_back();
                    line.DCPL_Code = qint32(al_DCPL_Code);
                    line.TRANS_Code = qint32(number(field(TransCode)));
                    line.UOM_code = field(UomCode).toText();
                    line.Quantity = number(field(Quantity));
                    line.Quantity_loaded = number(field(QuantityLoaded));
                    line.DCS_quantity = number(field(DcsQuantity));
                    line.DCPLLI_Code = qint32(number(field(ItemCode)));
                    line.DCPLLI_Price = number(field(ItemPrice));
                    line.CURR_code = field(Currency).toText();
                    line.DCS_Price = number(field(DcsPrice));
                    line.Manual_Cost = number(field(ManualCost));
                    line.Surcharge_Cost = number(field(SurchargeCost));
                    line.DCPLL_Full_Truck_Price = number(field(FullTruckPrice));
                    line.DCPLL_Trailer_min = number(field(TrailerMin));
                    line.PriceFormula = field(PriceFormula).toText();
                    line.FullTruckPriceFormula = field(FullTruckPriceFormula).toText();
                    line.SurchargeFormula = field(SurchargeFormula).toText();
                    line.IsReturn = field(IsReturn).toText() == QLatin1String("X");
                    // Without limits of its own a line's truck is its own stored quantity.
                    const double min = number(field(FullTruckMin));
                    const double max = number(field(FullTruckMax));
                    // A limit of 0 counts as missing. This has to run before the edited line takes
                    // the editor's quantities below, or its limits would follow what is being
                    // typed and not what is stored.
                    line.DCPLL_Full_Truck_min = min != 0 ? min : TransportLines::GetTranQty(line, true);
                    line.DCPLL_Full_Truck_max = max != 0 ? max : TransportLines::GetTranQty(line, false);
                    // Quantities and the return tick come from the editor, while prices, formulas,
                    // limits and costs stay as the row gave them.
                    if (line.TRANS_Code == al_TransCode) {
                        found = true;
                        line.Quantity = ordered;
                        line.Quantity_loaded = real;
                        line.DCS_quantity = 1;
                        line.IsReturn = m_host.ReturnTicked();
                    }
                }
                // With rows 11 and 12, editing 12 adds no line because it was found, and editing
                // 15 adds one. Code -1 adds none as long as the query gave rows.
                editorLine = al_TransCode != -1 && !found;
            }
            db.Close(cursor);
            // Reset so that an error further down does not close the same cursor a second time.
            cursor = 0;
        }
        if (!editorLine)
            return;
        DCTransportLine& line = ma_TransportLines.emplace_back();
        // The price list code is taken from the chosen unit here, not from al_DCPL_Code as for the
        // rows above. Prices, formulas and limits are not filled in, so they keep the values a new
        // DCTransportLine starts with.
        line.DCPL_Code =
            qint32(ShipmentChecks::leadingNumber(m_host.UomValue(QStringLiteral("DCPL_Code"), {})));
        line.TRANS_Code = qint32(al_TransCode);
        line.Quantity = ShipmentChecks::leadingNumber(m_host.QuantityText());
        line.Quantity_loaded = ShipmentChecks::leadingNumber(m_host.RealQuantityText());
        line.DCS_quantity = 1;
        line.UOM_code = m_host.UomKey();
        line.IsReturn = m_host.ReturnTicked();
        line.CURR_code = m_host.UomValue(QStringLiteral("CURR_code"), m_host.CurrencyKey());
        line.Manual_Cost = m_host.ManualCost();
        line.Surcharge_Cost = m_host.SurchargeCost();
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        raise("InitTransportCost");
    }
}

// ---- Quantities, the check and the totals -------------------------------------------------------

double DCTransportCost::GetTranQty(int al_Line, bool ab_Transport)
{
    try {
        // at() checks the index: a line outside the table throws and is raised with the method's
        // name. A negative index becomes a huge one in the cast and fails the same way.
        return TransportLines::GetTranQty(ma_TransportLines.at(std::size_t(al_Line)), ab_Transport);
    } catch (...) {
        raise("GetTranQty");
    }
}

double DCTransportCost::GetTotalQty(bool ab_Transport)
{
    try {
        return TransportLines::GetTotalQty(ma_TransportLines, m_host.ReturnTicked(), ab_Transport);
    } catch (...) {
        raise("GetTotalQty");
    }
}

double DCTransportCost::GetCurrentQty(bool ab_Transport)
{
    try {
        // Reads the editor's fields as they stand now and not the table, which holds the
        // quantities of the last InitTransportCost.
        return m_host.Helpers().GetCurrentQty(m_host.QuantityText(), m_host.RealQuantityText(), ab_Transport);
    } catch (...) {
        raise("GetCurrentQty");
    }
}

int DCTransportCost::GetMostExpensiveTransportLine()
{
    try {
        return TransportLines::GetMostExpensiveTransportLine(ma_TransportLines, m_host.Evaluator());
    } catch (...) {
        raise("GetMostExpensiveTransportLine");
    }
}

TransportCheck DCTransportCost::CheckTransportCost(double ad_DropOffCost,
                                                   const QString& as_FullTruckCalculation)
{
    try {
        return TransportLines::CheckTransportCost(ma_TransportLines, m_host.ReturnTicked(), ad_DropOffCost,
                                                  as_FullTruckCalculation, m_host.Evaluator());
    } catch (...) {
        raise("CheckTransportCost");
    }
}

// The manual total goes out through ad_ManualTotal, a reference handed on to TransportLines;
// UpdateTotalCost passes the host's own value there.
double DCTransportCost::GetTotalCost(bool ab_FullTruckMode, double ad_DropOffCost, double& ad_ManualTotal,
                                     bool ab_WithSurcharge)
{
    try {
        return TransportLines::GetTotalCost(ma_TransportLines, m_host.ReturnTicked(), ab_FullTruckMode,
                                            ad_DropOffCost, ad_ManualTotal, ab_WithSurcharge,
                                            m_host.Evaluator());
    } catch (...) {
        raise("GetTotalCost");
    }
}

void DCTransportCost::PropagateTotalQty(double ad_TransportQty, double ad_TrailerMin, double ad_CostQty,
                                        double ad_CostBase)
{
    try {
        m_host.SetTotalQtyText(TransportLines::TotalQtyText(ad_TransportQty, ad_TrailerMin));
        // Uses the manual total kept by the host, so GetTotalCost has to run with that reference
        // before this method is called.
        m_host.SetPartialCost(TransportLines::PartialCost(
            m_host.SurchargeCost(), ad_CostBase, m_host.TotalCostManual(), GetCurrentQty(false), ad_CostQty));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("PropagateTotalQty"));
    }
}

void DCTransportCost::UpdateTotalCost()
{
    try {
        // The check comes first because its full truck mode decides how both totals below are
        // calculated.
        const TransportCheck check = checkOfUnit();
        const DCTransportLine& edited = lineOf(m_host.EditedTransCode());
        const double dropOff = dropOffOfUnit({});
        // A reference and not a copy, so what GetTotalCost writes reaches the host directly.
        double& manual = m_host.TotalCostManual();
        const double total = GetTotalCost(check.IsFullTruckMode, dropOff, manual, true);
        m_host.SetTotalCostText(TextFormat::formatNumber(total, QStringLiteral("###0.00")));
        // The trailer minimum of the edited line matters if the check chose a trailer; otherwise 0
        // is passed on.
        const double trailer = check.IsTrailer ? edited.DCPLL_Trailer_min : 0;
        // The total is worked out a second time without surcharge, as the base for the partial
        // cost. That call gets the same manual reference and finishes before PropagateTotalQty
        // starts, so the partial cost sees the manual total this call leaves.
        PropagateTotalQty(GetTotalQty(true), trailer, GetTotalQty(false),
                          GetTotalCost(check.IsFullTruckMode, dropOff, manual, false));
    } catch (...) {
        raise("UpdateTotalCost");
    }
}

// ---- Trailer prices ------------------------------------------------------------------------------

void DCTransportCost::UpdatePriceTrailer(int al_Line, double ad_Quantity, const QString& as_Country,
                                         const QString& as_ZipCode)
{
    ::KelDb& db = *m_host.Helpers().KelDb();
    int cursor = 0;
    try {
        // The line is changed in place, so totals calculated afterwards use the trailer price.
        DCTransportLine& line = ma_TransportLines.at(std::size_t(al_Line));
        const QString sql = Globals::fillTemplate(
            QStringLiteral(
                "EXEC DC_PriceListPriceTrailer_sel $DCPL_Code$, $Ship_To_CT_Code$, $Ship_To_Zip_Code$, "
                "$Quantity_for_cost$"),
            {{QStringLiteral("$DCPL_Code$"), Globals::SQLNumber(TransportLines::numberText(line.DCPL_Code))},
             {QStringLiteral("$Ship_To_CT_Code$"), Globals::SQLString(as_Country, 4, true)},
             {QStringLiteral("$Ship_To_Zip_Code$"),
              Globals::SQLString(Globals::trimBlanks(as_ZipCode), 20, true)},
             {QStringLiteral("$Quantity_for_cost$"),
              Globals::SQLNumber(TransportLines::numberText(ad_Quantity))}},
            Qt::CaseSensitive);
        cursor = m_host.Helpers().OpenSQLSafe(sql);
        // Without a matching row the line keeps the code, price and formula it had.
        if (db.First(cursor) && !db.Eof(cursor)) {
            line.DCPLLI_Code = qint32(number(db.GetFields(cursor, Value(QStringLiteral("DCPLLI_Code")))));
            // The price found is stored as the full truck price and its formula as the full truck
            // formula. The line's own DCPLLI_Price and PriceFormula are not touched, though its
            // DCPLLI_Code now names the trailer's item.
            line.DCPLL_Full_Truck_Price = number(db.GetFields(cursor, Value(QStringLiteral("DCPLLI_Price"))));
            line.FullTruckPriceFormula = db.GetFields(cursor, Value(QStringLiteral("PriceFormula"))).toText();
        }
        db.Close(cursor);
        cursor = 0;
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("UpdatePriceTrailer"));
    }
}

// Prices a line whose destination is not at hand: country and zip code are read from its stored
// transaction and passed to UpdatePriceTrailer.
void DCTransportCost::UpdatePriceTrailer_tran(int al_Line, double ad_Quantity)
{
    ::KelDb& db = *m_host.Helpers().KelDb();
    int cursor = 0;
    try {
        const DCTransportLine& line = ma_TransportLines.at(std::size_t(al_Line));
        cursor = m_host.Helpers().OpenSQLSafe(
            Globals::fillTemplate(QStringLiteral("EXEC DC_Transaction_sel $TRANS_Code$"),
                                  {{QStringLiteral("$TRANS_Code$"),
                                    Globals::SQLNumber(TransportLines::numberText(line.TRANS_Code))}}));
        // False for a transaction that is not in the database yet; the line is then left as it is.
        const bool stored = db.First(cursor) && !db.Eof(cursor);
        const QString country =
            stored ? db.GetFields(cursor, Value(QStringLiteral("Ship_To_CT_Code"))).toText() : QString();
        const QString zip =
            stored ? db.GetFields(cursor, Value(QStringLiteral("Ship_To_Zip_Code"))).toText() : QString();
        // Both texts have been read by now, so the cursor can be closed before UpdatePriceTrailer
        // opens its own.
        db.Close(cursor);
        cursor = 0;
        if (stored)
            UpdatePriceTrailer(al_Line, ad_Quantity, country, zip);
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("UpdatePriceTrailer_tran"));
    }
}
