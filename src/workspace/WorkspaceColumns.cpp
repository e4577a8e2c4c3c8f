/*
 * Packs two fixed column tables into the texts the grids take, one text per column with its fields
 * joined by Separator. Table order is column order, and the title numbers belong to the action
 * columns by position alone. The type fields are appended only where a row has a type, so the
 * definitions differ in length.
 */
#include "workspace/WorkspaceColumns.h"

#include <QStringList>

namespace {

const QString Separator = QStringLiteral("\u00AE\u00A9");
// The text itself reads dd\/mm\/yyyy. In Visual Basic's format notation a backslash keeps the next
// character as it stands, so the slash does not turn into the local date separator.
const char* const DateFormat = "dd\\/mm\\/yyyy";

struct ActionColumn
{
    const char* name;
    int width;
    bool key;
    const char* type; // nullptr: the definition ends after the title
    // Format and alignment are packed only together with a type. An empty format still takes its
    // place, which keeps the alignment the eighth field.
    const char* format;
    const char* alignment;
    int titleText;
};

// Name and database field are the same; titles come from the screen texts.
const ActionColumn ActionColumns[] = {
    {"AC_code", 1650, true, nullptr, "", "", 25},
    {"ACT_dueDate", 1300, false, "Date", DateFormat, "Center", 26},
    {"ACT_raisedBy", 1000, false, "String", "", "Left", 28},
    {"CNT_name", 1500, false, "String", "", "Left", 29},
    {"CCU_Desc", 1500, false, "String", "", "Left", 30},
    {"CCU_Addr1", 1500, false, "String", "", "Left", 31},
    {"CCU_Addr2", 1500, false, "String", "", "Left", 32},
    {"CCU_Town", 1000, false, "String", "", "Left", 33},
    {"CCU_zip", 800, false, "String", "", "Left", 34},
    {"CTY_Desc", 800, false, "String", "", "Left", 35},
    {"CT_Desc", 800, false, "String", "", "Left", 36},
    {"Z_creator", 1000, false, "String", "", "Left", 44},
    {"Z_creation", 1500, false, "Date", DateFormat, "Center", 45},
    {"SR_Name", 1000, false, "String", "", "Left", 46},
    {"ACT_raisedFor", 0, false, "String", "", "Left", 0},
    {"iConcurrency", 0, false, "String", "", "Left", 0},
};

struct ShipmentColumn
{
    const char* name;
    int width;
    const char* title;
    const char* type; // nullptr: the definition ends after the title
};

// Only TRANS_Code is a key column; width 0 hides a column.
const ShipmentColumn ShipmentColumns[] = {
    {"TRANS_Code", 0, "#TRANS_Code", nullptr},
    {"TRUCK_ID", 0, "#TRUCK_ID", "String"},
    {"MasterDetail", 250, "", "BITMAP"},
    {"IsMaster", 0, "", "INT"},
    {"SubCount", 0, "", "INT"},
    {"iConcurrency", 0, "#iConcurrency", "INT"},
    {"Load_Planned_Starting_Time", 600, "#Time", "String"},
    {"CUSTN1", 2400, "#ShipToPartnerName", "String"},
    {"Delivery_Date", 1000, "#Delivery_Date", "DATE"},
    {"Ship_To_CT_Code", 450, "#Ship_To_CT_Code", nullptr},
    {"Ship_To_Address", 3100, "#Ship_To_Address", nullptr},
    {"Ship_To_Zip_Code", 1000, "#Ship_To_Zip_Code", nullptr},
    {"Quantity", 800, "#Quantity", nullptr},
    {"Shipment_Number", 1100, "#Shipment_Number", nullptr},
    {"CARRIER_Code", 0, "#CARRIER_Code", "String"},
    {"CARRIER_Name", 0, "#CARRIER_Name", nullptr},
    {"Remark", 1500, "#R/S Requirements", nullptr},
    {"Cost_Comment", 850, "#Comment", nullptr},
    {"PrefLanguage", 0, "#PrefLanguage", "String"},
    {"TT_Code", 0, "#TT_Code", "String"},
    {"TT_Desc", 1500, "#Tran. type", "String"},
    {"Master_TRANS_Code", 0, "#Master_TRANS_Code", nullptr},
    {"IsSampleCarrier", 0, "IsSampleCarrier", "INT"},
};

QString text(const char* value)
{
    return QString::fromUtf8(value);
}

} // namespace

Value WorkspaceColumns::actionGrid()
{
    ValueList definitions;
    for (const ActionColumn& c : ActionColumns) {
        // The fifth field, the title, stays empty because the titles are handed over as numbers.
        // ACT_raisedBy becomes "ACT_raisedBy®©1000®©0®©ACT_raisedBy®©®©String®©®©Left", while
        // AC_code, without a type, ends after its empty title.
        QStringList fields{text(c.name), QString::number(c.width),
                           c.key ? QStringLiteral("1") : QStringLiteral("0"), text(c.name), QString()};
        // Without this test a null type would be packed as an empty field and not end the
        // definition early.
        if (c.type)
            fields << text(c.type) << text(c.format) << text(c.alignment);
        definitions.push_back(Value(fields.join(Separator)));
    }
    return Value(definitions);
}

// Walks the same table as actionGrid, so the numbers line up with its definitions: 25 stands first
// for AC_code, and the last two columns give 0.
std::vector<int> WorkspaceColumns::actionGridTitleTexts()
{
    std::vector<int> numbers;
    for (const ActionColumn& c : ActionColumns)
        numbers.push_back(c.titleText);
    return numbers;
}

Value WorkspaceColumns::shipmentList()
{
    ValueList definitions;
    // This table has no key member: the first row is made the key, so TRANS_Code must stay at the
    // top.
    bool first = true;
    for (const ShipmentColumn& c : ShipmentColumns) {
        // MasterDetail has an empty title and becomes
        // "MasterDetail®©250®©0®©MasterDetail®©®©BITMAP".
        QStringList fields{text(c.name), QString::number(c.width),
                           first ? QStringLiteral("1") : QStringLiteral("0"), text(c.name), text(c.title)};
        if (c.type)
            fields << text(c.type);
        definitions.push_back(Value(fields.join(Separator)));
        first = false;
    }
    return Value(definitions);
}
