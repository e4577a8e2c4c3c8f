// The transport-cost engine's lines of the edited transaction: its transport or drop-off line from
// the price list (or none, unpriced), and its surcharge line.

#include "shipments/DCTransportCost.h"

#include "platform/db/KelDb.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shared/ScreenHelpers.h"
#include "shipments/CostLines.h"
#include "shipments/PriceFormulas.h"
#include "shipments/ShipmentChecks.h"
#include "shipments/TransportLines.h"

namespace {

// A null or blank column counts as 0, so a price-list row with gaps still fills each numeric
// member. An item number of 0 then means "no price-list item", which is what writeRows tests
// before it writes a transport row.
double number(const Value& value)
{
    return value.isNull() || value.isBlank() ? 0 : value.toDouble();
}

// Formula given to a line when no price-list row supplies one, so the formula members are set on
// each path.
const QString Price = QStringLiteral("Price");
// Currency of the unpriced path only. A priced shipment without a matching row takes the unit's
// currency instead.
const QString Euro = QStringLiteral("EUR");

} // namespace

// The flags are tested in order of severity and the first stopping one wins, so the user sees one
// message at most. The order overload is reached only when neither of the others applies, and its
// message does not change the result.
bool DCTransportCost::stopsOn(const TransportCheck& check, double transportQty, double costQty)
{
    ScreenHelpers& helpers = m_host.Helpers();
    const QString language = m_host.Language();
    if (check.IsMixedUOM) {
        MessageBox::show(helpers.GetMsgTextEx(5070, language, QStringLiteral("#Mixed UOM!")),
                         MessageBox::vbOKOnly | MessageBox::vbCritical);
        return true;
    }
    if (check.IsOverloaded) {
        MessageBox::show(
            helpers.GetMsgTextEx(
                5120, language, QStringLiteral("#Truck is overloaded!!! ($QTY_FOR_TRANSPORT$ $UOM$)"),
                {{QStringLiteral("$QTY_FOR_TRANSPORT$"), TransportLines::numberText(transportQty)},
                 {QStringLiteral("$UOM$"), m_host.UomKey()}}),
            MessageBox::vbOKOnly | MessageBox::vbCritical);
        return true;
    }
    if (check.IsOrderOverloaded)
        MessageBox::show(helpers.GetMsgTextEx(
                             5080, language,
                             QStringLiteral("#Ordered qty is overloading the truck! ($QTY_FOR_COST$ $UOM$)"),
                             {{QStringLiteral("$QTY_FOR_COST$"), TransportLines::numberText(costQty)},
                              {QStringLiteral("$UOM$"), m_host.UomKey()}}),
                         MessageBox::vbOKOnly | MessageBox::vbInformation);
    return false;
}

// Works in three steps: fill the edited line of the group's table, check the group, then write one
// line to the panel, either transport or drop-off, deleting the other kind. False comes back only
// when stopsOn halts the calculation; quantityValidate turns that into a cancelled leave of the
// box.
bool DCTransportCost::GenerateTransportCost()
{
    ::KelDb& db = *m_host.Helpers().KelDb();
    // 0 means no cursor is open. It is set back to 0 after Close so that the catch block cannot
    // close the same cursor twice.
    int cursor = 0;
    try {
        // A reference into the group's table, not a copy: the assignments below change the table
        // itself, so the check, the totals and the choice of the most expensive line have to come
        // after them.
        DCTransportLine& edited = lineOf(m_host.EditedTransCode());
        const QString quantity = m_host.QuantityText();
        // SupportPriceList stands last because it is not const and is asked only once quantity,
        // post code, country and unit have all passed.
        const bool unpriced = quantity.isEmpty() || !Globals::IsDecimalString(quantity) ||
                              Globals::trimBlanks(m_host.PostCodeText()).isEmpty() ||
                              m_host.CountryKey().isEmpty() || m_host.UomKey().isEmpty() ||
                              !m_host.SupportPriceList();
        const QString priceList = m_host.UomValue(QStringLiteral("DCPL_Code"), {});
        bool result = true;
        TransportCheck check;
        if (unpriced) {
            m_host.DeleteCostLine(CostLines::DropOff);
            m_host.DeleteCostLine(CostLines::Transport);
            edited.DCPL_Code = qint32(ShipmentChecks::leadingNumber(priceList));
            edited.DCPLLI_Code = 0;
            edited.DCPLLI_Price = 0;
            edited.CURR_code = Euro;
            edited.UOM_code = m_host.UomKey();
            edited.IsReturn = m_host.ReturnTicked();
            edited.DCPLL_Full_Truck_Price = 0;
            // Without a price-list row the quantity band is made from the shipment itself. With 24
            // ordered and 22 loaded, min becomes 22 and max 24.
            edited.DCPLL_Full_Truck_min = GetCurrentQty(true);
            edited.DCPLL_Full_Truck_max = GetCurrentQty(false);
            edited.DCPLL_Trailer_min = 0;
            edited.PriceFormula = Price;
            edited.FullTruckPriceFormula = Price;
            if (!m_host.PriceListDC()) {
                // A centre without price lists: the total of the manual costs and surcharges alone.
                const double total = GetTotalCost(false, 0, m_host.TotalCostManual(), true);
                // Rounding happens here, and the rounded text is also the source of the cost base:
                // 10.126 is shown as 10.13 or 10,13, and PropagateTotalQty receives 10.13. The
                // separator is replaced in a copy, so the shown text keeps the user's own.
                const QString shown = TextFormat::formatNumber(total, QStringLiteral("###0.00"));
                m_host.SetTotalCostText(shown);
                // The cost base is the total as shown, read whatever the user's decimal separator.
                PropagateTotalQty(GetTotalQty(true), 0, GetTotalQty(false),
                                  ShipmentChecks::leadingNumber(QString(shown).replace(
                                      Globals::GetDecimalSeparator(), QStringLiteral("."))));
                return true;
            }
            // Counts only if stopsOn halts below. Past that point both ends return true, so
            // missing input alone does not make the method fail.
            result = false;
        } else {
            result = false;
            // Only the price list, quantity and return flag are filled here. The ship-to
            // placeholders stay in the text for ReplaceRecordPlaceholders, which must therefore
            // run before the statement is opened. The quantity is the larger of the two boxes: 10
            // ordered and 12 loaded looks up the price for 12.
            QString sql = Globals::fillTemplate(
                QStringLiteral(
                    "EXEC DC_PriceListPrice_sel $DCPL_Code$, $Ship_To_CT_Code$, $Ship_To_Zip_Code$, "
                    "$Quantity_for_cost$, $IsReturn$"),
                {{QStringLiteral("$DCPL_Code$"), Globals::SQLNumber(priceList)},
                 {QStringLiteral("$Quantity_for_cost$"),
                  Globals::SQLNumber(TransportLines::numberText(GetCurrentQty(false)))},
                 {QStringLiteral("$IsReturn$"),
                  Globals::SQLString(m_host.ReturnTicked() ? QStringLiteral("X") : QString(), 1)}},
                Qt::CaseSensitive);
            m_host.ReplaceRecordPlaceholders(sql);
            cursor = m_host.Helpers().OpenSQLSafe(sql);
            if (db.First(cursor) && !db.Eof(cursor)) {
                const auto field = [&](const char* name) {
                    return db.GetFields(cursor, Value(QString::fromLatin1(name)));
                };
                edited.DCPLLI_Code = qint32(number(field("DCPLLI_Code")));
                edited.DCPLLI_Price = number(field("DCPLLI_Price"));
                edited.CURR_code = field("DCPLLI_CURR_Code").toText();
                edited.DCPLL_Full_Truck_Price = number(field("DCPLL_Full_Truck_Price"));
                edited.DCPLL_Full_Truck_min = number(field("DCPLL_Full_Truck_min"));
                edited.DCPLL_Full_Truck_max = number(field("DCPLL_Full_Truck_max"));
                edited.DCPLL_Trailer_min = number(field("DCPLL_Trailer_min"));
                edited.PriceFormula = field("PriceFormula").toText();
                edited.FullTruckPriceFormula = field("FullTruckPriceFormula").toText();
                // The row decides whether this is a return price; the tick box counts only when
                // there is no row.
                edited.IsReturn = field("IsReturn").toText() == QLatin1String("X");
            } else {
                edited.DCPLLI_Code = 0;
                edited.DCPLLI_Price = 0;
                // The unit's own currency comes first, and the editor's currency is the default
                // when the unit has none.
                edited.CURR_code = m_host.UomValue(QStringLiteral("CURR_code"), m_host.CurrencyKey());
                edited.DCPLL_Full_Truck_Price = 0;
                edited.DCPLL_Full_Truck_min = GetCurrentQty(true);
                edited.DCPLL_Full_Truck_max = GetCurrentQty(false);
                edited.DCPLL_Trailer_min = 0;
                edited.PriceFormula = Price;
                edited.FullTruckPriceFormula = Price;
                edited.IsReturn = m_host.ReturnTicked();
                // Returns and manually priced shipments may lack a matching row without a warning.
                // The message does not stop anything: the line goes on with price 0 and no item.
                if (!m_host.ReturnTicked() && !m_host.ManualPriceTicked())
                    MessageBox::show(
                        m_host.Helpers().GetMsgTextEx(
                            5110, m_host.Language(),
                            QStringLiteral("#Qty not supported by price list!!! ($QTY_FOR_COST$)"),
                            {{QStringLiteral("$QTY_FOR_COST$"),
                              TransportLines::numberText(GetCurrentQty(false))}}),
                        MessageBox::vbOKOnly);
            }
            db.Close(cursor);
            cursor = 0;
            check = checkOfUnit();
        }

        // On the priced path, a stop here comes before any change to the panel, so its cost lines
        // stay as they were while the table already holds the new values.
        if (stopsOn(check, GetTotalQty(true), GetTotalQty(false)))
            return result;
        // Outside full-truck mode each transaction pays its own price, so a drop-off line has no
        // place beside the transport line.
        if (!check.IsFullTruckMode) {
            m_host.DeleteCostLine(CostLines::DropOff);
            m_host.UpdateCostLine(CostLines::Transport, edited.DCPLLI_Code,
                                  PriceFormulas::GetPrice(m_host.Evaluator(), edited), edited.CURR_code);
            return true;
        }
        // In full-truck mode one transaction pays the truck for the whole group and the others pay
        // a drop-off. With quantities 5, 8 and 12, the most expensive line is priced for 25 and
        // the other two get the unit's drop-off cost.
        const int most = GetMostExpensiveTransportLine();
        const double costQty = GetTotalQty(false);
        if (check.IsTrailer)
            UpdatePriceTrailer(most, costQty, m_host.CountryKey(), m_host.PostCodeText());
        // A trailer row of the edited line replaced its item, full-truck price and formula in place.
        const DCTransportLine& line = edited;
        // Both sides are positions in the group's table, so this asks whether the edited
        // transaction is the one that pays for the truck.
        if (most == GetDCTransportLine(m_host.EditedTransCode())) {
            m_host.DeleteCostLine(CostLines::DropOff);
            m_host.UpdateCostLine(CostLines::Transport, line.DCPLLI_Code,
                                  PriceFormulas::GetPriceFullTruck(m_host.Evaluator(), line, costQty),
                                  line.CURR_code);
        } else {
            m_host.DeleteCostLine(CostLines::Transport);
            m_host.UpdateCostLine(
                CostLines::DropOff, line.DCPLLI_Code,
                ShipmentChecks::leadingNumber(m_host.UomValue(QStringLiteral("DropOff_Cost"), {})),
                line.CURR_code);
        }
        return true;
    } catch (...) {
        // The cursor is closed before raise, which never returns; that is also why no return value
        // follows it.
        if (cursor != 0)
            db.Close(cursor);
        raise("GenerateTransportCost");
    }
}

// Must run after GenerateTransportCost, since it takes the transport cost from the panel as its
// base and the currency from the edited line. It returns true on both normal ends; trouble shows
// only as an exception.
bool DCTransportCost::GenerateSurchargeCost()
{
    ::KelDb& db = *m_host.Helpers().KelDb();
    int cursor = 0;
    try {
        // Deleting first means that the early return below leaves no surcharge from an earlier
        // choice in the panel.
        m_host.DeleteCostLine(CostLines::Surcharge);
        DCTransportLine& edited = lineOf(m_host.EditedTransCode());
        if (m_host.SurchargeKey().isEmpty() || Globals::trimBlanks(m_host.PostCodeText()).isEmpty() ||
            m_host.CountryKey().isEmpty() || m_host.UomKey().isEmpty() || !m_host.SupportPriceList()) {
            edited.Surcharge_Cost = 0;
            edited.SurchargeFormula = Price;
            return true;
        }
        // Only the price list is filled here; the ship-to and surcharge placeholders are left for
        // ReplaceRecordPlaceholders.
        QString sql = Globals::fillTemplate(
            QStringLiteral(
                "EXEC DC_PriceListSurcharge_sel $DCPL_Code$, $Ship_To_CT_Code$, $Ship_To_Zip_Code$, "
                "$DCS_Code$"),
            {{QStringLiteral("$DCPL_Code$"),
              Globals::SQLNumber(m_host.UomValue(QStringLiteral("DCPL_Code"), {}))}});
        m_host.ReplaceRecordPlaceholders(sql);
        cursor = m_host.Helpers().OpenSQLSafe(sql);
        if (db.First(cursor) && !db.Eof(cursor)) {
            edited.DCS_Price = number(db.GetFields(cursor, Value(QStringLiteral("DCS_Price"))));
            edited.SurchargeFormula = db.GetFields(cursor, Value(QStringLiteral("DCS_Formula"))).toText();
        } else {
            // Unlike the early return, a surcharge without a row goes on to the formula with price
            // 0 and still gets its line in the panel.
            edited.DCS_Price = 0;
            edited.SurchargeFormula = Price;
        }
        db.Close(cursor);
        cursor = 0;
        edited.Surcharge_Cost =
            PriceFormulas::GetSurchargePrice(m_host.Evaluator(), edited, m_host.TransportCost());
        // A surcharge has no price-list item, hence item 0.
        m_host.UpdateCostLine(CostLines::Surcharge, 0, edited.Surcharge_Cost, edited.CURR_code);
        return true;
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        raise("GenerateSurchargeCost");
    }
}
