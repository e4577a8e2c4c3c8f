/*
 * One table describes the grid's columns, and its order has to match the Column enumeration,
 * because names are looked up by that number. An edit takes a clicked column to the one it edits,
 * checks the typed answer by that column's name and then works out the line's new mark. The
 * functions keep no state between calls, so the caller holds the lines and stores the results. The
 * stock department is a separate lookup in a packed text.
 */
#include "workspace/SampleLines.h"

#include <QStringList>
#include <limits>

namespace {

const QString Separator = QStringLiteral("\u00AE\u00A9");
const QString FieldMark = QStringLiteral("\u00AE");

struct LineColumn
{
    const char* name;
    int width;
    bool key;
    const char* type;
};

// Name and database field are the same; the code and the mark are hidden.
const LineColumn LineColumns[SampleLines::ColumnCount] = {
    {"SD_Code", 0, true, "String"},
    {"SDG_Desc", 1000, false, "String"},
    {"SD_Desc", 1900, false, "String"},
    {"ASD_qty", 500, false, "int"},
    {"handorfullflag", 500, false, "String"},
    {"PE_Desc", 500, false, "String"},
    {"ASD_comment", 2500, false, "String"},
    {"ASD_qty_sent", 700, false, "INT"},
    {"SD_Qty", 700, false, "INT"},
    {"MTNC", 0, false, "STRING"},
};

// A whole number of 0 or more in decimal digits, within the grid's whole numbers.
std::optional<qint64> wholeQuantity(const QString& text)
{
    const QString digits = text.trimmed();
    // Ten characters hold the largest int, 2147483647, and cannot overflow the 64-bit conversion
    // below; 9999999999 passes here and is refused by the range check. Leading zeros count towards
    // the ten.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const QChar c : digits) {
        // Compared with '0' and '9' directly, so digits of other scripts are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 value = digits.toLongLong();
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

// A whole number, with a sign allowed: the department codes of the configuration.
std::optional<int> wholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // toInt takes "+5" as 5, but only a minus sign is allowed here.
    if (!ok || trimmed.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

} // namespace

const QString SampleLines::Added = QStringLiteral("A");
const QString SampleLines::Changed = QStringLiteral("U");

QString SampleLines::name(int column)
{
    if (column < 0 || column >= ColumnCount)
        return {};
    return QString::fromLatin1(LineColumns[column].name);
}

Value SampleLines::definitions()
{
    ValueList definitions;
    for (const LineColumn& c : LineColumns) {
        const QString name = QString::fromLatin1(c.name);
        // The order of the eight parts is the format, and the empty ones must stay to hold their
        // places: "SD_Code®©0®©1®©SD_Code®©®©String®©®©Left".
        const QStringList fields{name,
                                 QString::number(c.width),
                                 c.key ? QStringLiteral("1") : QStringLiteral("0"),
                                 name,
                                 QString(),
                                 QString::fromLatin1(c.type),
                                 QString(),
                                 QStringLiteral("Left")};
        definitions.push_back(Value(fields.join(Separator)));
    }
    return Value(definitions);
}

std::vector<Value> SampleLines::titleKeys()
{
    // One key per column, in the order of the enumeration; the first and last belong to the hidden
    // columns and stay Empty.
    return {Value(),   Value(50), Value(QStringLiteral("QEL40")),
            Value(51), Value(52), Value(53),
            Value(54), Value(55), Value(56),
            Value()};
}

int SampleLines::editedColumn(bool savedAction, int clicked)
{
    if (clicked < 0 || clicked >= ColumnCount)
        return -1;
    // On a saved action even a click on a hidden or descriptive column leads to the quantity sent.
    if (savedAction)
        return clicked == ASD_comment ? ASD_comment : ASD_qty_sent;
    switch (clicked) {
    case SD_Code:
    case SDG_Desc:
    case SD_Desc:
        return -1;
    case PE_Desc:
    case ASD_qty_sent:
        return ASD_qty;
    case SD_Qty:
    case MTNC:
        return ASD_comment;
    default:
        return clicked;
    }
}

std::optional<QString> SampleLines::accepted(const QString& columnName, const QString& answer)
{
    const auto is = [&](int column) { return columnName.compare(name(column), Qt::CaseInsensitive) == 0; };
    if (is(ASD_qty) || is(ASD_qty_sent)) {
        // Writing the number back normalises the answer: " 007" becomes "7".
        if (const std::optional<qint64> value = wholeQuantity(answer))
            return QString::number(*value);
        return std::nullopt;
    }
    if (is(handorfullflag)) {
        // Blanks are not trimmed here, so "h" gives "H" but " h" is refused.
        const QString flag = answer.toUpper();
        if (flag == QLatin1String("F") || flag == QLatin1String("H"))
            return flag;
        return std::nullopt;
    }
    if (is(ASD_comment))
        return answer;
    return std::nullopt;
}

QString SampleLines::markAfterChange(const QString& mark)
{
    return mark.isEmpty() ? Changed : mark;
}

SampleLines::Department SampleLines::stockDepartment(const QString& managers, int userCode)
{
    // The marks on both sides make the code match whole: in "®©12®4®©15®7®©" user 12 is found at
    // 0, while user 2 is not found at all.
    const QString sought = Separator + QString::number(userCode) + FieldMark;
    const qsizetype entry = managers.indexOf(sought);
    if (entry < 0)
        return {};
    const qsizetype start = entry + sought.size();
    // A department has at least one character: the end is sought from the one after it.
    const qsizetype end = managers.indexOf(Separator, start + 1);
    // The last entry needs its closing separator too; without one its department counts as
    // malformed.
    if (end < 0)
        return {0, true};
    if (const std::optional<int> code = wholeNumber(managers.mid(start, end - start)))
        return {*code, false};
    return {0, true};
}
