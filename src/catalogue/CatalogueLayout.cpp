/*
 * Holds the fixed description of the sample catalogue screen as constant tables and gives it out
 * through look-up functions. The control table is read whole through design() or one entry at a
 * time through designOf(), while labels and combos get their tags from two smaller tables. Grid
 * columns, market roles and captions are put together anew on each call by packed(), which joins
 * their fields with one shared separator. The tables never change, so the functions can be called
 * in any order once static initialisation is over.
 */
#include "catalogue/CatalogueLayout.h"

#include <QLatin1String>
#include <array>
#include <utility>

namespace CatalogueLayout {

namespace {

// Two characters together part the fields, whereas the combo tags below use the first of them
// alone, so splitting a tag by this pair would leave it in one piece. It is set during static
// initialisation: a static object in another source file must not call the packing functions, as
// it may be built earlier.
const QString Separator = QStringLiteral("\u00AE\u00A9");

using K = Kind;
using P = Place;

// Name and index together identify an entry and must stay unique: the labels share one name and
// differ by index 0 to 19, and -1 marks a control outside any indexed set. Positions count within
// the frame given by the place, so the same coordinates can recur in different frames.
const Design Controls[] = {
    // The list frame: the filters above the sample list.
    {"lbl_labels", 9, K::Label, P::ListFrame, 120, 390, 915, 255, "#Dropped", true},
    {"cbo_dropped", -1, K::Combo, P::ListFrame, 990, 300, 855, 345, "", true},
    {"lbl_labels", 10, K::Label, P::ListFrame, 1980, 390, 1275, 255, "#Year of activity", true},
    {"cbo_yearFoAct", -1, K::Combo, P::ListFrame, 3360, 300, 915, 345, "", true},
    {"lbl_labels", 0, K::Label, P::ListFrame, 4440, 420, 1770, 225, "#Sample type/ category", true},
    {"cbo_SmpType", -1, K::Combo, P::ListFrame, 6255, 300, 1605, 345, "", true},
    {"cbo_SmpCategory", -1, K::Combo, P::ListFrame, 7995, 300, 1275, 345, "", true},
    {"lbl_labels", 1, K::Label, P::ListFrame, 9450, 390, 915, 255, "#Market", true},
    {"cbo_market", -1, K::Combo, P::ListFrame, 10410, 300, 1935, 345, "", true},
    {"lbl_labels", 13, K::Label, P::ListFrame, 12390, 390, 1185, 255, "#Department", true, "lbl_department"},
    {"cbo_sampleDepartment", -1, K::Combo, P::ListFrame, 13650, 300, 1230, 345, "", true},
    {"grd_samples", -1, K::Grid, P::ListFrame, 150, 810, 10215, 4155, "", true},
    // The detail frame: one sample document.
    {"lbl_labels", 2, K::Label, P::DetailFrame, 150, 390, 945, 225, "#Sample", true},
    {"txt_sample", -1, K::TextBox, P::DetailFrame, 1200, 360, 7395, 315, "", true},
    {"lbl_labels", 3, K::Label, P::DetailFrame, 150, 840, 945, 225, "#Group", true},
    {"cbo_group", -1, K::Combo, P::DetailFrame, 1200, 750, 3285, 345, "", true},
    {"lbl_labels", 19, K::Label, P::DetailFrame, 150, 1215, 945, 225, "#Category", true},
    {"cbo_category", -1, K::Combo, P::DetailFrame, 1200, 1170, 3285, 345, "", true},
    {"lbl_labels", 4, K::Label, P::DetailFrame, 150, 1575, 945, 225, "#Markets", true},
    {"cvw_markets", -1, K::CheckView, P::DetailFrame, 1200, 1605, 3225, 2205, "", true},
    {"lbl_labels", 12, K::Label, P::DetailFrame, 5205, 795, 915, 255, "#Price", true},
    {"txt_price", -1, K::TextBox, P::DetailFrame, 6270, 735, 840, 315, "", true},
    {"cbo_currency", -1, K::Combo, P::DetailFrame, 7305, 705, 3990, 345, "", true},
    {"chk_OvixProduct", -1, K::CheckBox, P::DetailFrame, 5220, 1170, 2235, 195, "#Ovix product", true},
    {"chk_internet", -1, K::CheckBox, P::DetailFrame, 5220, 1440, 2235, 195, "#Internet flag", true},
    {"chk_dropFlag", -1, K::CheckBox, P::DetailFrame, 5220, 1725, 2235, 195, "#Dropped flag", true},
    {"lbl_labels", 11, K::Label, P::DetailFrame, 5220, 2085, 915, 255, "#Drop date", true},
    {"txt_dropDate", -1, K::TextBox, P::DetailFrame, 6240, 1995, 1455, 315, "", true},
    {"txt_spare1", -1, K::TextBox, P::DetailFrame, 9825, 1095, 1455, 315, "", false},
    {"txt_spare2", -1, K::TextBox, P::DetailFrame, 9825, 1395, 1455, 315, "", false},
    {"txt_spare3", -1, K::TextBox, P::DetailFrame, 9825, 1695, 1455, 315, "", false},
    {"txt_spare4", -1, K::TextBox, P::DetailFrame, 9825, 2025, 1455, 315, "", false},
    {"lbl_labels", 5, K::Label, P::DetailFrame, 9195, 1125, 975, 255, "#Spare 1", false},
    {"lbl_labels", 6, K::Label, P::DetailFrame, 9195, 1425, 975, 255, "#Spare 2", false},
    {"lbl_labels", 7, K::Label, P::DetailFrame, 9195, 1725, 975, 255, "#Spare 3", false},
    {"lbl_labels", 8, K::Label, P::DetailFrame, 9195, 2055, 975, 255, "#Spare 4", false},
    {"frm_stock", -1, K::Frame, P::DetailFrame, 5220, 2550, 6240, 2640, "#Stock", true, "frm_stock"},
    // The stock frame: the headings and the hidden template row the department rows are made from.
    {"lbl_labels", 14, K::BoldLabel, P::StockFrame, 180, 315, 1530, 255, "#Sample dept.", true, "lbl_smpDpt"},
    {"lbl_labels", 15, K::BoldLabel, P::StockFrame, 1770, 315, 735, 255, "#Qty", true, "lbl_smpQty"},
    {"lbl_labels", 16, K::BoldLabel, P::StockFrame, 2580, 315, 735, 255, "#Min", true, "lbl_smpMin"},
    {"lbl_labels", 17, K::BoldLabel, P::StockFrame, 3375, 315, 735, 255, "#Max", true, "lbl_smpMax"},
    {"lbl_labels", 18, K::BoldLabel, P::StockFrame, 5100, 315, 1005, 255, "#mtnc", true, "lbl_smpMtnc"},
    {"chk_smpDpt", 0, K::CheckBox, P::StockFrame, 180, 720, 1530, 225, "", false},
    {"txt_smpQty", 0, K::TextBox, P::StockFrame, 1770, 660, 735, 285, "", false},
    {"txt_smpMin", 0, K::TextBox, P::StockFrame, 2580, 660, 735, 285, "", false},
    {"txt_smpMax", 0, K::TextBox, P::StockFrame, 3375, 660, 735, 285, "", false},
    {"cbo_UOM", 0, K::Combo, P::StockFrame, 4200, 600, 780, 345, "", false},
    {"btn_qtyAddj", 0, K::Button, P::StockFrame, 5100, 600, 1005, 345, "#Qty add", false, "btn_qtyAddj"},
};

// The position in this list is the index of lbl_labels in the control table, so the order must
// follow it: entry 12 is lbl_price, and label 12 has the caption #Price. Inserting a tag in the
// middle would shift the tags of all later labels.
const char* const LabelTags[] = {
    "lbl_sampleType", "lbl_market",   "lbl_sample", "lbl_group",      "lbl_markets",
    "lbl_spare1",     "lbl_spare2",   "lbl_spare3", "lbl_spare4",     "lbl_dropped",
    "lbl_yearOfAct",  "lbl_dropDate", "lbl_price",  "lbl_department", "lbl_smpDpt",
    "lbl_smpQty",     "lbl_smpMin",   "lbl_smpMax", "lbl_smpMtnc",    "lbl_category",
};

// Each tag is a code field and a description field with one mark between them. The mark is outside
// ASCII, so these narrow literals must be compiled as UTF-8 for comboTag() to decode them.
const std::pair<const char*, const char*> ComboTags[] = {
    {"cbo_market", "LMK_code\u00AELMK_desc"},
    {"cbo_SmpType", "SDG_code\u00AESDG_desc"},
    {"cbo_SmpCategory", "SDC_Code\u00AESDC_Desc"},
    {"cbo_group", "SDG_code\u00AESDG_desc"},
    {"cbo_category", "SDC_Code\u00AESDC_Desc"},
    {"cbo_currency", "SD_CURR_Code\u00AECURR_Desc"},
    {"cbo_dropped", "RF_code\u00AERF_desc"},
    {"cbo_yearFoAct", "FROMDATE\u00AEYearDesc"},
    {"cbo_sampleDepartment", "SDP_Code\u00AESDP_Desc"},
    {"cbo_UOM", "SD_UM_Code\u00AEUM_Desc"},
};

// Fields are told apart by position alone, so an empty one still keeps its place and none may
// contain the separator. No separator follows the last field: two fields give one separator, and a
// single field comes back unchanged.
QString packed(std::initializer_list<QString> fields)
{
    return QStringList(fields).join(Separator);
}

} // namespace

std::span<const Design> design()
{
    // The span refers to the static table itself, so it stays valid for the whole run and keeps
    // the order of declaration.
    return Controls;
}

// Both parts must match, and the name is compared with case. For example, cbo_market with -1 finds
// its entry, but with 0 gives null; so does chk_smpDpt with 1, because only the template row,
// index 0, is listed. Callers must check for null.
const Design* designOf(const QString& name, int index)
{
    for (const Design& d : Controls) {
        if (name == QLatin1String(d.name) && d.index == index)
            return &d;
    }
    return nullptr;
}

int stockRowTop(int templateTop, int position)
{
    // Positions count from 1, so the first row lies exactly on the template and the third two
    // steps below it. Pass each control's own template top (720 for the check box, 660 for the
    // text boxes, 600 for the combo and button) to keep their offsets within a row.
    return templateTop + (position - 1) * StockRowStep;
}

QString labelTag(int index)
{
    // Both ends are checked before the table is read: 19 gives lbl_category, while -1 and 20 give
    // an empty string.
    return index >= 0 && index < int(std::size(LabelTags)) ? QString::fromLatin1(LabelTags[index])
                                                           : QString();
}

QString comboTag(const QString& combo)
{
    for (const auto& [name, tag] : ComboTags) {
        // Decoding as UTF-8 turns the mark's two bytes back into one character; Latin-1 would make
        // two of them.
        if (combo == QLatin1String(name))
            return QString::fromUtf8(tag);
    }
    return {};
}

QStringList sampleColumns()
{
    // The list order is the column order. Text columns have five fields, and the four number
    // columns add a kind and a display pattern at the end, so code that splits an entry must
    // accept five or seven.
    return {
        packed({"SDCODE", "0", "1", "SD_code", "#SD_code"}),
        packed({"SDDESCE", "3580", "0", "SD_descE", "#Description English"}),
        packed({"SDDESC", "3580", "0", "SD_desc", "#Description"}),
        packed({"SDGDESC", "1300", "0", "SDG_desc", "#Group"}),
        packed({"DROPFLAG", "1200", "0", "drop_flag", "#Drop flag"}),
        packed({"QTY", "1200", "0", "SD_QTY", "#Quantity", "Number", "###0"}),
        packed({"MIN", "1200", "0", "SD_MIN", "#Min", "Number", "###0"}),
        packed({"MAX", "1200", "0", "SD_Max", "#Max", "Number", "###0"}),
        packed({"PRICE", "1200", "0", "SD_Price", "#Price", "Number", "###0.00"}),
    };
}

Value marketRoleLists()
{
    // LMK_code is among the data fields but not the visible ones, so a row carries its code
    // without showing it. The two widths pair by position with the visible fields: 2540 for
    // LMK_desc and 800 for Used.
    const QString dataFields = packed({"LMK_code", "LMK_desc", "Used"});
    const QString visibleFields = packed({"LMK_desc", "Used"});
    const QString widths = packed({"2540", "800"});
    const QString check =
        QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_ins $SD_code$,'$LMK_Code$', $U_Code$");
    const QString uncheck = QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_del $SD_code$,'$LMK_Code$'");
    // Builds one role as a list of 18 values known only by position, so a value added or dropped
    // in the middle shifts all those after it. The parameters cover what differs between roles;
    // everything else, including the check and uncheck statements, is the same for both.
    auto role = [&](const char* name, const char* mode, const char* caption, const QString& load,
                    bool readOnly, int priority, int displayOrder) {
        return Value(ValueList{Value(name), Value(mode), Value(QString()), Value(QString()), Value(caption),
                               Value(dataFields), Value(visibleFields), Value(widths), Value("LMK_Code"),
                               Value(load), Value(check), Value(uncheck), Value(readOnly), Value(2),
                               Value(false), Value(true), Value(priority), Value(displayOrder)});
    };
    // Main is read-only and loads through a different procedure from Edit. Their last two numbers
    // run opposite ways: Main has priority 0 and display order 1, Edit has 1 and 0.
    return Value(ValueList{
        role("Main", "VIEW", "View",
             QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_lst $SD_code$,'$LANG_CODE$'"), true, 0, 1),
        role("Edit", "EDIT", "Edit",
             QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_lst2 $SD_code$, '$LANG_CODE$'"), false, 1,
             0),
    });
}

QString marketCaptions()
{
    // Field names and captions alternate, so the count must stay even; the names are those of the
    // visible fields in marketRoleLists().
    return packed({"LMK_desc", "#Markets", "Used", "#Used"});
}

} // namespace CatalogueLayout
