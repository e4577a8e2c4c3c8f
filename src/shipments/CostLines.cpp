/*
 * Turns the cost lines of a transaction into grid column definitions, totals and the SQL text that
 * stores a change, without touching a widget or the database. For a save, statementTemplate
 * chooses the statements by the row's mark and fillStatement puts the row's cells into them
 * through a private placeholder table. The functions work from their arguments and constant tables
 * alone, so none needs an earlier call. The column names in both tables must agree with each other
 * and with the cells the caller passes.
 */
#include "shipments/CostLines.h"

#include "shared/Globals.h"

namespace CostLines {

namespace {

const QString PartSeparator = QStringLiteral("\u00AE\u00A9");

// How a cell goes into a statement.
enum class Literal
{
    Number,
    Text
};

// Ties a name in the statement templates to the grid column that feeds it. The two can differ:
// $DC_Comment$ is fed from Cost_Comment. The width goes to SQLString for text only; Number entries
// carry 0, which is not read.
struct Placeholder
{
    const char* placeholder;
    const char* column;
    Literal literal;
    int width;
};

// The cells the save statements carry; the transaction and the user are added by fillStatement.
const std::array<Placeholder, 6>& placeholders()
{
    static const std::array<Placeholder, 6> table = {{
        {"$DCC_type$", "DCC_type", Literal::Text, 1},
        {"$DCPLLI_Code$", "DCPLLI_Code", Literal::Number, 0},
        {"$CURR_code$", "CURR_code", Literal::Text, 5},
        {"$DC_Cost$", "DC_Cost", Literal::Number, 0},
        {"$DC_Comment$", "Cost_Comment", Literal::Text, 255},
        {"$iConcurrency$", "iConcurrency", Literal::Number, 0},
    }};
    return table;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// The array size must match the rows written here: a missing row would leave null texts, which
// definition dereferences. A column that placeholders() names has to be renamed there too.
const std::array<Column, 11>& columns()
{
    static const std::array<Column, 11> table = {{
        {"DCC_type", 0, true, "DCC_type", "#Cost type code", "String", "", "", Source::Key},
        {"DCC_Desc", 1300, false, "DCC_Desc", "#Cost type", "String", "", "", Source::CostTypeColumn},
        {"DCPLLI_Code", 0, false, "DCPLLI_Code", "#Price list line", "", "", "", Source::PriceListLine},
        {"DC_Cost", 800, false, "DC_Cost", "#Price", "Float", "###0.00", "Left", Source::Amount},
        {"CURR_code", 0, false, "CURR_code", "CURR_code", "String", "", "", Source::CurrencyKey},
        // A line the panel adds or changes holds its currency code here too.
        {"CURR_Desc", 500, false, "CURR_Desc", "#CURR_Desc", "String", "", "", Source::CurrencyKey},
        {"TheoreticalCost", 800, false, "TheoreticalCost", "#TheoreticalCost", "Float", "###0.00", "Left",
         Source::Amount},
        {"Cost_Comment", 1500, false, "Cost_Comment", "Cost_Comment", "String", "", "", Source::Comment},
        {"LinkedEmailIcon", 250, false, "LinkedEmailIcon", "", "BITMAP", "", "", Source::Nothing},
        {"iConcurrency", 0, false, "iConcurrency", "iConcurrency", "INT", "", "", Source::Version},
        {"Action", 0, false, "", "Action", "String", "", "", Source::Mark},
    }};
    return table;
}

// DC_Cost gives eight parts, ending in Float, ###0.00 and Left, while DCPLLI_Code gives five and
// stops after its title.
QString definition(const Column& column)
{
    QStringList parts = {QString::fromUtf8(column.name), QString::number(column.width),
                         column.key ? QStringLiteral("1") : QStringLiteral("0"),
                         QString::fromUtf8(column.field), QString::fromUtf8(column.title)};
    if (*column.type)
        parts << QString::fromUtf8(column.type);
    // Format and alignment go in as a pair, and only a column with a type should have them;
    // without one the format would land in the type's position.
    if (*column.format)
        parts << QString::fromUtf8(column.format) << QString::fromUtf8(column.alignment);
    return parts.join(PartSeparator);
}

bool CheckNumericValue(const QString& text)
{
    bool point = false;
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (!(c == QLatin1Char('-') && i == 0)) {
            return false;
        }
    }
    return text.isEmpty() || digit;
}

// More lenient than CheckNumericValue: it skips leading spaces, takes a plus sign and stops at the
// first character that does not fit. " -12.5 EUR" gives -12.5, "1.2.3" gives 1.2 and "1e5" gives
// 1.
double numericValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    while (i < text.size() && (isDigit(text.at(i)) || (text.at(i) == QLatin1Char('.') && !point))) {
        point = point || text.at(i) == QLatin1Char('.');
        ++i;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    // A lone sign or point, or an empty text, fails the conversion and counts as 0.
    return ok ? value : 0;
}

// The first manual line not marked for deletion decides, so a deleted line of 100 followed by a
// new one of 80 gives 80.
double manualCost(const std::vector<Line>& lines)
{
    for (const Line& l : lines) {
        if (l.type == Manual && l.mark != Deleted)
            return l.cost;
    }
    return 0;
}

double surchargeCost(const std::vector<Line>& lines)
{
    for (const Line& l : lines) {
        if (l.type == Surcharge && l.mark != Deleted)
            return l.cost;
    }
    return 0;
}

// Adds up the matching lines, where manualCost and surchargeCost stop at the first. DropOff and
// Deleted are both "D", but one is compared with the type and the other with the mark: T 100, D 40
// and a T 25 marked "D" give 140.
double transportCost(const std::vector<Line>& lines)
{
    double sum = 0;
    for (const Line& l : lines) {
        if ((l.type == Transport || l.type == DropOff) && l.mark != Deleted)
            sum += l.cost;
    }
    return sum;
}

QString costComment(const std::vector<Line>& lines)
{
    for (const Line& l : lines) {
        if (!l.comment.isEmpty() && l.mark != Deleted)
            return l.comment;
    }
    return QString();
}

// A new row must keep "A", because only that mark selects the insert; a "D" turns into "U", which
// drops the pending deletion.
QString markAfterUpdate(const QString& mark)
{
    return mark == Added || mark == Updated ? mark : Updated;
}

QString statementTemplate(const QString& mark)
{
    if (mark == Added)
        return QStringLiteral("EXEC DC_Cost_ins $Trans_code$,$DCC_type$,$DCPLLI_Code$,$CURR_code$,$DC_Cost$,"
                              "$DC_Comment$,$Z_Creator$");
    if (mark == Updated)
        return QStringLiteral("EXEC DC_Cost_upd $Trans_code$,$DCC_type$,$DCPLLI_Code$,$CURR_code$,$DC_Cost$,"
                              "$DC_Comment$,$Z_Creator$,$iConcurrency$");
    // Both statements name the transaction and the cost type, so those placeholders occur twice in
    // this template.
    if (mark == Deleted)
        return QStringLiteral("EXEC DC_Cost_LinkedEmailZip_del $Trans_code$, $DCC_type$") +
               QStringLiteral(";\r\n") +
               QStringLiteral("EXEC DC_Cost_del $Trans_code$,$DCC_type$,$iConcurrency$");
    return QString();
}

QString fillStatement(const QString& statementTemplate, const QHash<QString, QString>& cells,
                      qint64 transCode, const QString& user)
{
    Globals::Placeholders values;
    values.emplace_back(QStringLiteral("$Trans_code$"), Globals::SQLNumber(QString::number(transCode)));
    for (const Placeholder& p : placeholders()) {
        const QString placeholder = QString::fromUtf8(p.placeholder);
        // Only what the template names is made: a number literal of a cell it does not carry
        // must not stop the statement.
        if (!statementTemplate.contains(placeholder, Qt::CaseInsensitive))
            continue;
        // A column absent from the cells yields an empty text, which is then made into a literal
        // like any other cell.
        const QString cell = cells.value(QString::fromUtf8(p.column));
        values.emplace_back(placeholder, p.literal == Literal::Number ? Globals::SQLNumber(cell)
                                                                      : Globals::SQLString(cell, p.width));
    }
    values.emplace_back(QStringLiteral("$Z_Creator$"), Globals::SQLString(user, 15));
    return Globals::fillTemplate(statementTemplate, values);
}

} // namespace CostLines
