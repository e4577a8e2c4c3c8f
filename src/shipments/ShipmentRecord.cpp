/*
 * Describes the fields of a customer shipment in one table and uses it both to turn editor texts
 * into SQL literals and to turn stored values back into editor text. On the way out, fillFields
 * looks up each name, wraps its literal in a Replacement and hands the list to fill, which puts
 * the literals into the template's $name$ places. On the way in, loadedText picks the text form
 * from the same field description. The table is built once and shared, so changing an entry can
 * affect both directions.
 */
#include "shipments/ShipmentRecord.h"

#include "platform/error/KelError.h"
#include "shared/Globals.h"
#include "shared/SqlTemplate.h"

#include <QDateTime>
#include <optional>

namespace ShipmentRecord {

namespace {

// Builds a field whose raw value is its control's text, with the column it is loaded from and the
// text a new record starts with.
Field plain(const char* name, const char* control, Literal literal, int width, const char* loadColumn,
            const char* newValue = "")
{
    Field f;
    f.name = QLatin1String(name);
    f.control = QLatin1String(control);
    f.source = Source::Text;
    f.literal = literal;
    f.width = width;
    f.loadColumn = QLatin1String(loadColumn);
    f.newValue = QString::fromUtf8(newValue);
    return f;
}

// Builds a field whose raw value may come from somewhere other than the control's text. It sets
// neither loadColumn nor newValue, so both keep their defaults; `column` is a separate member.
Field special(const char* name, const char* control, Source source, Literal literal, int width = 0,
              const char* column = "")
{
    Field f;
    f.name = QLatin1String(name);
    f.control = QLatin1String(control);
    f.source = source;
    f.column = QLatin1String(column);
    f.literal = literal;
    f.width = width;
    return f;
}

std::vector<Field> makeCustomerFields()
{
    std::vector<Field> fields;
    Field carrier =
        special("DC_CARRIER_Code", "cbo_carrier", Source::Column, Literal::Number, 0, "DC_CARRIER_Code");
    // Marks a field whose placeholder may occur several times in a template and in any letter
    // case; fill replaces the others once per entry and by exact case.
    carrier.everywhere = true;
    fields.push_back(carrier);
    // The shipping day is shown by the editor's own rule (its member, or the stored day).
    Field day = special("TRANS_Date", "txt_ShipDate", Source::Text, Literal::Date);
    day.everywhere = true;
    fields.push_back(day);
    fields.push_back(special("MASTER_TRANS_code", "cbo_masterTran", Source::Key, Literal::Number));
    fields.push_back(plain("TRANS_Order", "txt_tranOrder", Literal::Number, 0, "TRANS_Order", "1"));
    fields.push_back(special("Supplier_Name", "txt_ShipFromDC", Source::Text, Literal::Text, 80));
    fields.push_back(special("EQ_code", "cbo_Equipement", Source::Shown, Literal::TextOrNull, 30));
    fields.push_back(plain("CUSTN1", "txt_CustName", Literal::Text, 80, "CUSTN1"));
    fields.push_back(special("Ship_To_CT_Code", "cbo_country", Source::Key, Literal::TextOrNull, 4));
    fields.push_back(
        special("Ship_To_Zip_Code", "cbo_postCode", Source::TrimmedText, Literal::TextOrNull, 20));
    fields.push_back(plain("Ship_To_Address", "txt_ShipAdd", Literal::Text, 80, "Ship_To_Address"));
    fields.push_back(plain("Order_Number", "txt_VeskOrderNb", Literal::Text, 20, "Order_Number"));
    fields.push_back(plain("Shipment_Number", "txt_VeskShipNb", Literal::Text, 20, "Shipment_Number"));
    Field delivery = plain("Delivery_Number", "cbo_delivery", Literal::Text, 20, "Delivery_Number");
    // Overrides just the source that plain set, so the load column is kept.
    delivery.source = Source::ComboText;
    fields.push_back(delivery);
    fields.push_back(plain("Delivery_Date", "txt_DeliveryDate", Literal::Date, 0, "Delivery_Date"));
    fields.push_back(plain("Quantity", "txt_QuantityWeight", Literal::Number, 0, "Quantity"));
    fields.push_back(
        plain("Quantity_loaded", "txt_RealQuantity", Literal::Number, 0, "Quantity_loaded", "0"));
    // No control feeds this field: literal works it out from the unit and quantity in the Context.
    fields.push_back(special("Palletes", "", Source::Fixed, Literal::Pallets));
    fields.push_back(special("UOM_code", "cbo_UOM", Source::Shown, Literal::TextOrNull, 4));
    fields.push_back(special("Stand_Trailer", "Opt_Yes", Source::Options, Literal::StandTrailer, 1));
    fields.push_back(plain("COS_Contact", "txt_COSContact", Literal::Text, 15, "COS_Contact"));
    fields.push_back(plain("Remark", "txt_RSRequire", Literal::Text, 240, "remark"));
    fields.push_back(
        plain("Haulier_Booking_Number", "txt_HaulierBookNb", Literal::Text, 15, "Haulier_Booking_Number"));
    // The time defaults are stored as four digits without a colon, the form FormatTime turns into
    // "00:00".
    fields.push_back(plain("Load_Planned_Starting_Time", "txt_LoadPlanStartTime", Literal::Time, 4,
                           "Load_Planned_Starting_Time", "0000"));
    fields.push_back(plain("Load_Planned_Ending_Time", "txt_LoadPlanEndTime", Literal::Time, 4,
                           "Load_Planned_Ending_Time", "0000"));
    fields.push_back(
        plain("Load_Arrival_Time", "txt_ArrivalTime", Literal::Time, 4, "Load_Arrival_Time", "0000"));
    fields.push_back(plain("Trailer_Number", "txt_TrailerNb", Literal::Text, 15, "Trailer_Number"));
    fields.push_back(
        plain("Load_Starting_Time", "txt_LoadStartTime", Literal::Time, 4, "Load_Starting_Time", "0000"));
    fields.push_back(
        plain("Load_Ending_Time", "txt_LoadEndTime", Literal::Time, 4, "Load_Ending_Time", "0000"));
    fields.push_back(plain("Load_By", "txt_LoadBy", Literal::Text, 15, "Load_By"));
    Field freight =
        plain("CUST_Freight_Cost", "txt_paidByCustomer", Literal::Number, 0, "CUST_Freight_Cost", "0");
    freight.everywhere = true;
    fields.push_back(freight);
    fields.push_back(special("CUST_FC_Currency", "cbo_currency", Source::Key, Literal::TextOrNull, 5));
    fields.push_back(special("Receiving_DC", "chk_isReturn", Source::Check, Literal::Return, 4));
    fields.push_back(special("DCS_Code", "cbo_surcharges", Source::Key, Literal::TextOrNull, 4));
    // Second field fed by cbo_surcharges: DCS_Code takes the key of the choice, this one its
    // DCPLL_Code column.
    fields.push_back(
        special("DCS_DCPLL_Code", "cbo_surcharges", Source::Column, Literal::Number, 0, "DCPLL_Code"));
    fields.push_back(special("DCS_quantity", "", Source::Fixed, Literal::One));
    return fields;
}

} // namespace

// The vector is built on the first call and never changed afterwards, so the pointers that field
// returns stay valid for later use.
const std::vector<Field>& customerFields()
{
    static const std::vector<Field> fields = makeCustomerFields();
    return fields;
}

// Names are matched by exact case, unlike the placeholders of `everywhere` fields. An unknown name
// gives nullptr, which the caller must check.
const Field* field(const QString& name)
{
    for (const Field& f : customerFields()) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// The field's literal kind decides the SQL form. Some kinds take their value from the context and
// use `raw` merely as a flag or not at all.
QString literal(const Field& f, const QString& raw, const Context& context)
{
    switch (f.literal) {
    case Literal::Text:
        return Globals::SQLString(raw, f.width);
    case Literal::TextOrNull:
        return Globals::SQLString(raw, f.width, true);
    case Literal::Number:
        return Globals::SQLNumber(raw);
    case Literal::Date:
        return Globals::SqlDate(Value(Globals::StringToDate(raw)));
    case Literal::Time:
        // The colon is removed first, so "08:30" becomes "0830" and fits the width of 4.
        return Globals::SQLString(UnformatTime(raw), 4);
    case Literal::Pallets:
        // The quantity counts as pallets only when the unit shown is exactly "PAL"; with any other
        // unit the result is 0, whatever the quantity.
        return context.unitShown == QLatin1String("PAL") ? Globals::SQLNumber(context.quantityText)
                                                         : QStringLiteral("0");
    case Literal::StandTrailer:
        // Anything but an exact "Y", including an empty text or "y", is written as N.
        return Globals::SQLString(raw == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"), 1);
    case Literal::Return:
        // Here `raw` only says whether the shipment is a return; the code written is the context's
        // dcCode.
        return raw.isEmpty() ? QStringLiteral("NULL") : Globals::SQLString(context.dcCode, 4, true);
    case Literal::One:
        return QStringLiteral("1");
    }
    return QStringLiteral("NULL");
}

// Only the length is tested: a five-character text loses its third character, whatever that is,
// and other lengths, such as "0830", pass through unchanged.
QString UnformatTime(const QString& as_Text)
{
    if (as_Text.size() != 5)
        return as_Text;
    return as_Text.left(2) + as_Text.mid(3, 2);
}

// Reverse of UnformatTime for four-character texts: "0830" becomes "08:30". An empty or already
// formatted text is returned as it is.
QString FormatTime(const QString& as_Text)
{
    if (as_Text.size() != 4)
        return as_Text;
    return as_Text.left(2) + QLatin1Char(':') + as_Text.right(2);
}

QString numberText(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
        return QString();
    case Value::Type::Long:
        return QString::number(value.toLong());
    case Value::Type::Double:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3". The decimal
        // sign is a point in every locale, and from 1e15 up the text takes exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toText();
    }
}

QString loadedText(const Field& f, const Value& value)
{
    // Null and empty are caught before the switch, so the date conversion never sees them.
    if (value.isNull() || value.isEmpty())
        return QString();
    switch (f.literal) {
    case Literal::Number:
        return numberText(value);
    case Literal::Date:
        return Globals::FormatDateDMY(value.toDateTime());
    default:
        return value.toText();
    }
}

// Gives the filler a callback that it asks what stands at a "$". The callback tries the
// replacements in list order and answers with the first match, or with nothing when none fits.
QString fill(const QString& sqlTemplate, const std::vector<Replacement>& replacements)
{
    // The values are literals made here; the one pass never searches what it put in.
    const SqlTemplate filler(SqlTemplate::Rules{SqlTemplate::Bare::AsGiven, QString()});
    // Both vectors run parallel to `replacements`: `used` retires single-use entries, and `made`
    // keeps each literal once it has been produced.
    std::vector<bool> used(replacements.size(), false);
    std::vector<std::optional<QString>> made(replacements.size());
    return filler.fill(
        sqlTemplate, QLatin1Char('$'), [&](QStringView rest) -> std::optional<SqlTemplate::Found> {
            for (std::size_t k = 0; k < replacements.size(); ++k) {
                const Replacement& r = replacements[k];
                // Because a used entry is passed over, two single-use entries of the same name
                // fill the first and second occurrences in turn.
                if (!r.everywhere && used[k])
                    continue;
                // The closing "$" is part of the match, which keeps "$Quantity$" from matching the
                // start of "$Quantity_loaded$".
                const QString placeholder = QLatin1Char('$') + r.name + QLatin1Char('$');
                if (!rest.startsWith(placeholder, r.everywhere ? Qt::CaseInsensitive : Qt::CaseSensitive))
                    continue;
                used[k] = true;
                // Literals are made on first match, so an entry whose placeholder is absent is
                // never converted, and one that repeats is converted once.
                if (!made[k])
                    made[k] = r.literal();
                return SqlTemplate::Found{placeholder.size(), Value(*made[k])};
            }
            return std::nullopt;
        });
}

// Every name must be in the field table; an unknown one throws before any part of the template is
// filled.
QString fillFields(const QString& sqlTemplate, const std::vector<std::pair<QString, QString>>& rawByName,
                   const Context& context)
{
    std::vector<Replacement> replacements;
    replacements.reserve(rawByName.size());
    for (const auto& entry : rawByName) {
        const Field* f = field(entry.first);
        if (!f)
            throw KelError::runtime(KelErrors::InvalidProcedureCall,
                                    QStringLiteral("ShipmentRecord.fillFields ") + entry.first);
        const QString& raw = entry.second;
        // The lambda holds references to `raw` and `context`, so the replacements must not outlive
        // this call. They do not, since fill runs before the return; `f` points into the static
        // table.
        replacements.push_back(
            {f->name, [f, &raw, &context] { return literal(*f, raw, context); }, f->everywhere});
    }
    return fill(sqlTemplate, replacements);
}

} // namespace ShipmentRecord
