#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <vector>

// The rules of the cost lines of one DC transaction, apart from any widget: the columns of the
// cost grid as one table (which also says where the edit frame's values go and how a row goes into
// a statement), the pending marks and their colours, the amount rule, the totals, and the
// statements that write a row.
namespace CostLines {

// Cost types.
inline const QString Manual = QStringLiteral("M");
inline const QString Transport = QStringLiteral("T");
inline const QString DropOff = QStringLiteral("D");
inline const QString Surcharge = QStringLiteral("S");

// Pending marks and the colours of their rows (Windows colour values).
inline const QString Added = QStringLiteral("A");
inline const QString Updated = QStringLiteral("U");
inline const QString Deleted = QStringLiteral("D");
constexpr int AddedColour = 65280;
constexpr int UpdatedColour = 16776960;
constexpr int DeletedColour = 255;
constexpr int RestoredColour = 16777215;

// The largest amount the edit frame takes.
constexpr double AmountLimit = 555555;

// Where a column's value comes from when the edit frame writes a row.
enum class Source
{
    Key,            // the row key: the cost type
    CostTypeColumn, // the selected cost type's value in the column of that name
    PriceListLine,  // the price-list line of the next line, "" for none
    Amount,
    Comment,
    CurrencyKey,
    Nothing,
    Version, // "0" for a new row, kept on a change
    Mark,
};

struct Column
{
    const char* name;
    int width;
    bool key;
    const char* field;
    const char* title;
    const char* type; // empty: the definition ends after the title
    const char* format;
    const char* alignment;
    Source source;
};

// The columns of the cost grid, in order.
const std::array<Column, 11>& columns();
// The column definition of the grid: its parts joined by "®©", as many as the column gives.
QString definition(const Column& column);

// The amount rule: digits, at most one "." and a "-" only in the first place; the empty text
// passes. A text without a single digit ("-", ".", "-.") is no amount a statement can carry and
// is refused.
bool CheckNumericValue(const QString& text);
// The leading number of the text read with "." as the decimal point; 0 when there is none.
double numericValue(const QString& text);

// One row of the grid as the totals read it.
struct Line
{
    QString type;
    QString mark;
    double cost = 0;
    QString comment;
};

// Rows marked for deletion count in none of the totals.
double manualCost(const std::vector<Line>& lines);
double surchargeCost(const std::vector<Line>& lines);
double transportCost(const std::vector<Line>& lines);
QString costComment(const std::vector<Line>& lines);

// The mark of a row the frame or the host changes: an unmarked or deleted row becomes changed; a
// new row stays new.
QString markAfterUpdate(const QString& mark);

// The statement template of a mark; empty for a row without a pending change. A deletion is one
// batch: the linked files first, then the line.
QString statementTemplate(const QString& mark);
// Fills the template from the row's cells (by column name), the transaction and the user; each
// placeholder is replaced where it stands in the template only, without regard to case.
QString fillStatement(const QString& statementTemplate, const QHash<QString, QString>& cells,
                      qint64 transCode, const QString& user);

} // namespace CostLines
