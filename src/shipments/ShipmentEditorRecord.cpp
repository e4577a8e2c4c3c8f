// The shipment editor's record: loading a stored or a new transaction into the controls, emptying
// them, and writing them into a statement template.

#include "shipments/ShipmentEditor.h"

#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shipments/DCCost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Moves one shipment between the database, the editor's controls and an SQL template. Loading
// starts at Item_load, which fills the controls from a stored row or from the defaults of a new
// transaction and then sets up the cost engine in loadEnd. The simple boxes are driven by the
// table m_fields, which both loaders and Item_ReplacePlaceholders read; linked combo boxes are
// filled one by one, in an order where a choice comes before the lists that depend on it. Members
// such as ml_Concurrency and ml_MasterTransCode keep what was loaded, for a later save to check
// against.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
}

QString boxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return QString();
}

} // namespace

// Code 0 stands for a new transaction. A failure in a loader or in loadEnd reaches the one handler
// here, and the controls filled up to then keep their values.
void ShipmentEditor::Item_load(qint64 al_TransCode)
{
    try {
        ml_TransCode = al_TransCode;
        // Set before loading because loadStored can turn it off but does not turn it on; without
        // this line the previous record's answer would carry over.
        mb_RealQtyFollows = true;
        if (al_TransCode != 0)
            loadStored(al_TransCode);
        else
            loadNew();
        loadEnd();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_load"));
    }
}

// Fields without a load column are skipped, which leaves their controls to the caller. A field
// whose control this editor lacks is passed over too, so the table may name more controls than the
// editor has.
void ShipmentEditor::setPlainBoxes(const std::function<QString(const ShipmentRecord::Field&)>& value)
{
    for (const ShipmentRecord::Field& f : m_fields) {
        if (f.loadColumn.isEmpty())
            continue;
        if (QWidget* box = control(f.control))
            setBoxText(box, value(f));
    }
}

void ShipmentEditor::selectStandTrailer(const QString& as_Value)
{
    if (as_Value == QLatin1String("Y"))
        Opt_Yes->setChecked(true);
    else
        Opt_No->setChecked(true);
}

// Fills the controls from one detail row. The cursor stays open across the list refreshes and
// message boxes, because columns are still read from it after them.
void ShipmentEditor::loadStored(qint64 al_TransCode)
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        cursor =
            m_helpers.OpenSQLSafe(QStringLiteral("EXEC Dc_Customer_dtl ") + QString::number(al_TransCode));
        // The detail request returns one row, read without an end-of-data test.
        const auto column = [&](const char* name) {
            return db.GetFields(cursor, Value(QLatin1String(name)));
        };
        const auto text = [&](const char* name) { return column(name).toText(); };

        ms_DCCode = text("DC_Code");
        ms_DCName = text("Supplier_Name");
        md_ShippingDay = column("TRANS_Date").datePart();
        // Sent back as $iConc$ by update and delete, so that a row changed since this load is
        // noticed.
        ml_Concurrency = column("iConcurrency").toLong();
        const Value storedMaster = column("Master_TRANS_Code");
        // Kept as the group at load time: Upd_Table compares it with the selected master to see
        // whether the shipment changed groups. A null master becomes 0, meaning no group.
        ml_MasterTransCode = storedMaster.isNull() ? 0 : storedMaster.toLong();

        txt_ShipFromDC->setText(ms_DCName);
        txt_ShipDate->setText(Globals::FormatDateDMY(QDateTime(md_ShippingDay, QTime(0, 0))));
        SetComboItemValue(cbo_carrier, text("CARRIER_Code"));

        chk_manualPrice->setChecked(false);
        // A group whose first is a sample shipment has a master of another type than the day's list
        // holds: it is listed all the same, so that the shipment opens, is priced and saved in its group.
        RefreshMasterTran(false, storedMaster.isNull() ? QString() : Value(storedMaster).toText());
        RefreshCTInfo(false);

        // A country the carrier's price lists do not serve is looked for among every country.
        const QString country = text("Ship_To_CT_Code");
        // Ticking chk_manualPrice makes RefreshCTInfo offer the wider list, and the same code is
        // tried again. The box stays ticked afterwards. If the second try fails too, the user is
        // told and loading goes on.
        if (!country.isEmpty() && !SetComboItemValue(cbo_country, country)) {
            chk_manualPrice->setChecked(true);
            RefreshCTInfo(false);
            if (!SetComboItemValue(cbo_country, country))
                MessageBox::show(m_helpers.GetMsgTextEx(5100, ms_Language,
                                                        QStringLiteral("#Difficulties to load the country!")),
                                 MessageBox::vbOKOnly | MessageBox::vbInformation);
        }

        SetComboItemValue(cbo_Equipement, text("EQ_code"));

        const QString unit = text("UOM_Code");
        if (!SetComboItemValue(cbo_UOM, unit) && !chk_manualPrice->isChecked()) {
            chk_manualPrice->setChecked(true);
            RefreshCTInfo(true);
            if (!SetComboItemValue(cbo_UOM, unit))
                MessageBox::show(m_helpers.GetMsgTextEx(5101, ms_Language,
                                                        QStringLiteral("#Difficulties to load the UOM!")),
                                 MessageBox::vbOKOnly | MessageBox::vbInformation);
        }

        SetComboItemValue(cbo_currency, text("CUST_FC_Currency"));
        RefreshZIPInfo(false);
        cbo_postCode->setEditText(text("Ship_To_Zip_Code"));
        SetComboItemValue(cbo_masterTran, storedMaster.isNull() ? QString() : Value(storedMaster).toText());

        setPlainBoxes([&](const ShipmentRecord::Field& f) {
            return ShipmentRecord::loadedText(f, db.GetFields(cursor, f.loadColumn));
        });
        chk_isReturn->setChecked(!text("Receiving_DC").isEmpty());
        if (cbo_surcharges) {
            RefreshSurchargeInfo(false);
            SetComboItemValue(cbo_surcharges, text("DCS_Code"));
        }
        selectStandTrailer(text("Stand_Trailer"));
        if (txt_totalCost) {
            const Value total = column("Total_Cost");
            txt_totalCost->setText(
                total.isNull() ? QString()
                               : TextFormat::formatNumber(total.toDouble(), QStringLiteral("###0.00")));
        }
        const Value manual = column("Total_Cost_Manual");
        md_TotalCostManual = manual.isNull() ? 0 : manual.toDouble();

        // The master of a group others have joined keeps its place in it.
        const double inUse =
            ShipmentChecks::leadingNumber(GetCboValue(cbo_masterTran, QStringLiteral("InUse"), {}));
        // Concerns a shipment that is its own master: with code 120, master 120 and InUse 2 the
        // master box is disabled, with InUse 0 it is left as it was.
        if (ml_MasterTransCode == al_TransCode && inUse > 0)
            m_helpers.EnableControl(cbo_masterTran, false);

        // Both quantities get the same formatting and are compared as text. With Quantity 12 and
        // Quantity_loaded 10 the texts differ and the flag goes off, so the loaded quantity no
        // longer follows the other.
        if (ShipmentRecord::numberText(column("Quantity_loaded")) !=
            ShipmentRecord::numberText(column("Quantity")))
            mb_RealQtyFollows = false;

        db.Close(cursor);
        // Zero marks the cursor as closed: if setTransCode throws after this, the handler below
        // does not close it a second time.
        cursor = 0;
        if (DCCost1)
            DCCost1->setTransCode(al_TransCode);
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        throw;
    }
}

// Reads no shipment row: ms_DCName and md_ShippingDay are used as they already stand, and the
// other start values come from m_fields, AddDay and the currency query.
void ShipmentEditor::loadNew()
{
    // May still hold the previous record's figure, which loadEnd would otherwise pass on into the
    // new shipment's total.
    md_TotalCostManual = 0;
    ml_MasterTransCode = 0;
    chk_manualPrice->setChecked(false);
    txt_ShipFromDC->setText(ms_DCName);
    txt_ShipDate->setText(Globals::FormatDateDMY(QDateTime(md_ShippingDay, QTime(0, 0))));
    // The emptied boxes that a new transaction starts with a value.
    for (const ShipmentRecord::Field& f : m_fields) {
        if (!f.newValue.isEmpty())
            setBoxText(control(f.control), f.newValue);
    }
    AddDay();

    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC currencies_sel1 ") +
                                       Globals::SQLString(ms_LoginName, int(ms_LoginName.size())) +
                                       QStringLiteral(", ") +
                                       Globals::SQLString(ms_Language, int(ms_Language.size())));
        const QString currency = db.First(cursor) && !db.Eof(cursor)
                                     ? db.GetFields(cursor, QStringLiteral("curr_code")).toText()
                                     : QString();
        db.Close(cursor);
        cursor = 0;
        SetComboItemValue(cbo_currency, currency);
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        throw;
    }
    // The shipment has no number yet, so the cost rows go under 0 until Add_Table sets the real
    // code before GridSave.
    if (DCCost1)
        DCCost1->setTransCode(0);
    RefreshMasterTran(false);
    RefreshCTInfo(false);
}

// Runs after either loader, since the engine is set up from what the combo boxes now show. Without
// a cost engine it stops once the grid and the two UI states are refreshed.
void ShipmentEditor::loadEnd()
{
    if (DCCost1)
        DCCost1->Grid_Init();
    UpdatePriceListUI();
    UpdateMasterTransUI();
    TransportCostEngine* engine = mo_TransportCost.get();
    if (!engine)
        return;
    const auto number = [](const QString& text) { return qint64(ShipmentChecks::leadingNumber(text)); };
    engine->InitTransportCost(ml_TransCode, number(GetCboKey(cbo_masterTran)),
                              number(GetCboValue(cbo_UOM, QStringLiteral("DCPL_Code"), {})));
    const double dropOff = ShipmentChecks::leadingNumber(
        GetCboValue(cbo_UOM, QStringLiteral("DropOff_Cost"), QStringLiteral("0")));
    const TransportCheck check = engine->CheckTransportCost(
        dropOff, GetCboValue(cbo_UOM, QStringLiteral("FullTruckCalculation"), QStringLiteral("Y")));
    const QString country = GetCboKey(cbo_country);
    // The trailer price is asked for by country and post code, so both must be present; a post
    // code of blanks counts as missing. This precedes the totals below so that they are taken
    // after the price change.
    if (!country.isEmpty() && check.IsTrailer && !Globals::trimBlanks(cbo_postCode->currentText()).isEmpty())
        engine->UpdatePriceTrailer(engine->GetMostExpensiveTransportLine(), engine->GetTotalQty(false),
                                   country, cbo_postCode->currentText());
    if (txt_totalCost && !txt_totalCost->text().isEmpty()) {
        const double transportQty = engine->GetTotalQty(true);
        const DCTransportLine* edited = engine->line(engine->GetDCTransportLine(ml_TransCode));
        const double costQty = engine->GetTotalQty(false);
        const double total = engine->GetTotalCost(check.IsFullTruckMode, dropOff, md_TotalCostManual, false);
        // The trailer minimum counts once the transport quantity reaches it: a minimum of 10 gives
        // 10 at quantity 12 and 0 at quantity 8. With no line for this shipment it is 0.
        const double trailer =
            edited && edited->DCPLL_Trailer_min <= transportQty ? edited->DCPLL_Trailer_min : 0;
        engine->PropagateTotalQty(transportQty, trailer, costQty, total);
    }
}

// Walks the tagged controls instead of m_fields, so a box is emptied even if no field names it.
// The type name picks the cast, so it has to match the control's real class.
void ShipmentEditor::Item_Clear()
{
    try {
        for (QObject* child : ControlType::controls(this)) {
            if (ControlType::tag(child).isEmpty())
                continue;
            const QString type = ControlType::typeName(child).toUpper();
            if (type == QLatin1String("KELCOMBOBOX")) {
                auto* combo = static_cast<KelCombobox*>(child);
                combo->Clear();
                combo->setText(QString());
            } else if (type == QLatin1String("COMBOBOX")) {
                auto* combo = static_cast<QComboBox*>(child);
                combo->clear();
                combo->setEditText(QString());
            } else if (type == QLatin1String("TEXTBOX")) {
                setBoxText(static_cast<QWidget*>(child), QString());
            } else if (type == QLatin1String("CHECKBOX")) {
                static_cast<QCheckBox*>(child)->setChecked(false);
            }
        }
        Opt_No->setChecked(true);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_Clear()"));
    }
}

QString ShipmentEditor::fieldText(const ShipmentRecord::Field& f) const
{
    using ShipmentRecord::Source;
    QWidget* box = control(f.control);
    switch (f.source) {
    case Source::Text:
    case Source::ComboText:
        return boxText(box);
    case Source::TrimmedText:
        return Globals::trimBlanks(boxText(box));
    case Source::Key:
        return GetCboKey(qobject_cast<KelCombobox*>(box));
    case Source::Shown:
        return box ? static_cast<KelCombobox*>(box)->Text() : QString();
    case Source::Column:
        return GetCboValue(qobject_cast<KelCombobox*>(box), f.column, {});
    case Source::Options:
        return Opt_Yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    case Source::Check:
        // Loading ticks this box for any nonempty Receiving_DC, but what is returned here is 1 or
        // nothing, not the text that was loaded.
        return chk_isReturn->isChecked() ? QStringLiteral("1") : QString();
    case Source::Fixed:
        return QString();
    }
    return QString();
}

// Changes as_SQL in place and returns it as well, so the save code can ignore the result. That
// code fills $TRANS_code$ and $iConc$ itself before calling.
QString ShipmentEditor::Item_ReplacePlaceholders(QString& as_SQL)
{
    try {
        const ShipmentRecord::Context context{ms_DCCode, cbo_UOM->Text(), txt_QuantityWeight->text()};
        std::vector<ShipmentRecord::Replacement> replacements;
        replacements.reserve(m_fields.size());
        // The value is wrapped in a function and worked out when that is called. The functions
        // hold references to f and context, which must therefore outlive the call to fill.
        for (const ShipmentRecord::Field& f : m_fields)
            replacements.push_back(
                {f.name, [this, &f, &context] { return ShipmentRecord::literal(f, fieldText(f), context); },
                 f.everywhere});
        as_SQL = ShipmentRecord::fill(as_SQL, replacements);
        return as_SQL;
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".Item_ReplacePlaceholders"));
    }
}
