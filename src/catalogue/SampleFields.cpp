/*
 * Holds the table that ties each sample field to its control, and the conversions in both
 * directions. Loading goes from a record value through shownText or ticked to the control; saving
 * goes from the control's raw content through literal to the text that replaces the field's
 * placeholder. The tables are function-local statics, built on first use and never changed, so
 * references and pointers into them stay valid.
 */
#include "catalogue/SampleFields.h"

#include "platform/text/TextFormat.h"
#include "shared/Globals.h"

namespace SampleFields {

namespace {

constexpr int LiteralWidth = 8000;

} // namespace

const std::vector<Field>& fields()
{
    // Initialisers follow the member order of Field: field, display, control, kind, placeholder,
    // literal, blank, maxLength.
    static const std::vector<Field> table = {
        {"SD_desc", {}, "txt_sample", Kind::Text, "txt_sample", Literal::Quoted, {}, 150},
        {"drop_date", {}, "txt_dropDate", Kind::Date, "DROPDATE", Literal::Empty, {}, 0},
        {"spare1_varchar", {}, "txt_spare1", Kind::Text, "txt_spare1", Literal::Quoted, {}, 1},
        {"spare2_varchar", {}, "txt_spare2", Kind::Text, "txt_spare2", Literal::Quoted, {}, 1},
        {"spare3_real", {}, "txt_spare3", Kind::Text, "txt_spare3", Literal::Number, "0", 1},
        {"spare4_real", {}, "txt_spare4", Kind::Text, "txt_spare4", Literal::Number, "0", 1},
        {"internet_flag", {}, "chk_internet", Kind::Flag, "INTERNET", Literal::FlagText, {}, 0},
        {"drop_flag", {}, "chk_dropFlag", Kind::Flag, "DROP", Literal::FlagText, {}, 0},
        {"SD_Price", {}, "txt_price", Kind::Text, "txt_price", Literal::Number, {}, 10},
        {"Ovix_Product", {}, "chk_OvixProduct", Kind::Flag, "OVIX_PRD", Literal::FlagText, {}, 0},
        {"SDG_code", "SDG_desc", "cbo_group", Kind::Combo, "SDG_CODE", Literal::AsText, {}, 0},
        {"SDC_Code", "SDC_Desc", "cbo_category", Kind::Combo, "SDC_CODE", Literal::AsText, {}, 0},
        {"SD_CURR_Code", "CURR_Desc", "cbo_currency", Kind::Combo, "CURR_CODE", Literal::Quoted, "EUR", 0},
    };
    return table;
}

// Compares names exactly, case included. The unit box is not in the table, so "cbo_UOM" gives
// nullptr here.
const Field* byControl(const QString& control)
{
    for (const Field& f : fields()) {
        if (f.control == control)
            return &f;
    }
    return nullptr;
}

const Field& unit()
{
    static const Field f{"SD_UM_Code", "UM_Desc", "cbo_UOM", Kind::Combo, {}, Literal::Empty, "PC", 0};
    return f;
}

QString shownText(const Field& f, const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    if (f.kind == Kind::Date) {
        // A date stored as 0 means no date and leaves the box blank.
        if (value.toText().isEmpty() || value.toText() == QLatin1String("0"))
            return {};
        return TextFormat::format(value, QStringLiteral("d/m/yyyy"));
    }
    return value.toText();
}

bool ticked(const Value& value)
{
    // A lower-case "x" or a padded "X " counts as not ticked.
    return !value.isNull() && value.toText() == QLatin1String("X");
}

QString literal(const Field& f, const QString& raw)
{
    switch (f.literal) {
    case Literal::Quoted:
        return Globals::SQLString(raw, LiteralWidth);
    case Literal::AsText:
    case Literal::FlagText:
        return raw;
    case Literal::Number:
        return Globals::SQLDouble(raw, QStringLiteral("0"));
    case Literal::Empty:
        return {};
    }
    // The switch handles each Literal, so only a value outside the enum gets here.
    return {};
}

} // namespace SampleFields
