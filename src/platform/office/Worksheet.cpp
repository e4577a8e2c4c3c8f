/*
 * Holds a sheet as rows of cells that grow on demand, with each look kept once in m_styles and
 * named by its index from cells and rows. Changing methods check the workbook's state and the cell
 * range before they touch the grid, which cellAt and ensureRows enlarge; value() and text() read
 * through findCell, which does not. Values enter through cellOf, and what text() shows also
 * decides the fitted column widths. Once the workbook is shown, release() empties the sheet.
 */
#include "platform/office/Worksheet.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/text/LocaleText.h"

#include <algorithm>
#include <cmath>

namespace {

KelError sheetError(const QString& description)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError, description, QStringLiteral("Worksheet"));
}

// The text cut to the length a cell holds, never between the two halves of a surrogate pair.
QString cellText(const QString& text)
{
    if (text.size() <= Worksheet::MaxTextLength)
        return text;
    // A pair takes two units, so when its first half would be the last unit kept, the cut falls
    // one earlier, at 32,766.
    qsizetype length = Worksheet::MaxTextLength;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString numberText(double number)
{
    // Whole numbers below 1e15 fit a qint64 and show all their digits: 1234567890123 stays as it
    // is, where ten digits would give 1.23456789e+12. Infinity and NaN fail isfinite and so never
    // reach the cast.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    // Ten significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, with the locale's
    // separator.
    QString text = QString::number(number, 'g', 10);
    return text.replace(QLatin1Char('.'), LocaleText::decimalSeparator());
}

QString dateText(double serial)
{
    const QDateTime dt = Value::fromOleDate(serial);
    QString text = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight counts as a date without a time: a serial ending in .5 shows 12:00:00, a whole one
    // the day alone.
    if (dt.time() != QTime(0, 0))
        text += dt.time().toString(QStringLiteral(" hh:mm:ss"));
    return text;
}

// Width in characters of the widest line of a shown text, in a font of that size and weight.
double fittedWidth(const QString& text, const CellStyle& style)
{
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    // Scaled against 11 points, bold a tenth wider, plus one character of room: ten characters in
    // bold 14 give 10 * 14/11 * 1.1 + 1 = 15.
    const double scale = style.fontSize.value_or(11.0) / 11.0 * (style.bold.value_or(false) ? 1.1 : 1.0);
    return longest * scale + 1.0;
}

} // namespace

Worksheet::Worksheet(Workbook* workbook, const QString& name) : m_workbook(workbook), m_name(name) {}

SpreadsheetApp* Worksheet::application() const
{
    return m_workbook ? m_workbook->application() : nullptr;
}

void Worksheet::activate()
{
    if (m_workbook)
        m_workbook->activateSheet(this);
}

void Worksheet::checkWritable() const
{
    if (m_workbook && m_workbook->isShown())
        throw sheetError(QStringLiteral("The workbook %1 is already with the user's spreadsheet application")
                             .arg(m_workbook->name()));
}

void Worksheet::checkCell(int row, int column)
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        throw sheetError(QStringLiteral("There is no cell at row %1, column %2").arg(row).arg(column));
}

// m_rows and m_rowStyles grow together so that one index serves both; new rows start with look 0,
// the default.
void Worksheet::ensureRows(int count)
{
    if (int(m_rows.size()) < count) {
        m_rows.resize(size_t(count));
        m_rowStyles.resize(size_t(count), 0);
    }
}

// Grows the grid up to the cell and returns a reference that holds only until rows or cells are
// next added. Callers check the range first; nothing here does.
SheetCell& Worksheet::cellAt(int row, int column)
{
    ensureRows(row);
    std::vector<SheetCell>& cells = m_rows[size_t(row - 1)];
    // Cells added here, those in between included, take the row's look. This is how a format for
    // whole rows reaches cells made later.
    if (int(cells.size()) < column)
        cells.resize(size_t(column),
                     SheetCell{SheetCell::Kind::Blank, m_rowStyles[size_t(row - 1)], 0.0, {}});
    return cells[size_t(column - 1)];
}

// Null stands for a cell not stored, outside the sheet or simply never filled; value() and text()
// treat it as blank.
const SheetCell* Worksheet::findCell(int row, int column) const
{
    if (row < 1 || row > int(m_rows.size()) || column < 1)
        return nullptr;
    const std::vector<SheetCell>& cells = m_rows[size_t(row - 1)];
    return column <= int(cells.size()) ? &cells[size_t(column - 1)] : nullptr;
}

// Works without touching the sheet, so a refused array raises before anything changes.
SheetCell Worksheet::cellOf(const Value& value)
{
    SheetCell cell;
    switch (value.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
        break;
    case Value::Type::Long:
    case Value::Type::Double:
        cell.kind = SheetCell::Kind::Number;
        cell.number = value.toDouble();
        break;
    case Value::Type::Date:
        cell.kind = SheetCell::Kind::Date;
        cell.number = value.toOleDate();
        break;
    case Value::Type::Bool:
        cell.kind = SheetCell::Kind::Flag;
        cell.number = value.toBool() ? 1.0 : 0.0;
        break;
    case Value::Type::String: {
        const QString& text = value.toString();
        cell.kind = SheetCell::Kind::Text;
        // One apostrophe goes before the cut, so ''a is kept as 'a, and a marked text can still
        // fill all 32,767 characters.
        cell.text = cellText(text.startsWith(QLatin1Char('\'')) ? text.mid(1) : text);
        break;
    }
    case Value::Type::Array:
        throw KelError::runtime(KelErrors::TypeMismatch, QStringLiteral("Worksheet"));
    }
    return cell;
}

// Not every type returns as it was given: a Long comes back as a double and a Null as Empty,
// because the cell keeps only its kind and content.
Value Worksheet::value(int row, int column) const
{
    const SheetCell* cell = findCell(row, column);
    if (!cell)
        return Value();
    switch (cell->kind) {
    case SheetCell::Kind::Blank:
        return Value();
    case SheetCell::Kind::Number:
        return Value(cell->number);
    case SheetCell::Kind::Date:
        return Value(Value::fromOleDate(cell->number));
    case SheetCell::Kind::Flag:
        return Value(cell->number != 0.0);
    case SheetCell::Kind::Text:
        return Value(cell->text);
    }
    return Value();
}

void Worksheet::setValue(int row, int column, const Value& value)
{
    checkWritable();
    checkCell(row, column);
    // Converted before cellAt may enlarge the grid. The old look is then carried over, since only
    // the value is replaced.
    SheetCell cell = cellOf(value);
    SheetCell& target = cellAt(row, column);
    cell.style = target.style;
    target = std::move(cell);
}

QString Worksheet::text(int row, int column) const
{
    const SheetCell* cell = findCell(row, column);
    if (!cell)
        return QString();
    switch (cell->kind) {
    case SheetCell::Kind::Blank:
        return QString();
    case SheetCell::Kind::Number:
        return numberText(cell->number);
    case SheetCell::Kind::Date:
        return dateText(cell->number);
    case SheetCell::Kind::Flag:
        return cell->number != 0.0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SheetCell::Kind::Text:
        return cell->text;
    }
    return QString();
}

void Worksheet::setRowValues(int row, int column, const ValueList& values)
{
    checkWritable();
    if (values.empty())
        return;
    checkCell(row, column);
    // With both ends inside the sheet, the columns between them are too.
    checkCell(row, column + int(values.size()) - 1);
    std::vector<SheetCell> cells;
    cells.reserve(values.size());
    for (const Value& v : values)
        cells.push_back(cellOf(v));
    // The row is taken as a whole once every value is known to fit.
    cellAt(row, column + int(values.size()) - 1);
    // Taken after cellAt, which may move the rows in memory and has made this one long enough for
    // the last value.
    std::vector<SheetCell>& target = m_rows[size_t(row - 1)];
    for (size_t i = 0; i < cells.size(); ++i) {
        SheetCell& t = target[size_t(column - 1) + i];
        cells[i].style = t.style;
        t = std::move(cells[i]);
    }
}

Worksheet::Area Worksheet::usedRange() const
{
    // Empty, with bottom above top, until the first row with content sets all four sides.
    Area area{0, 0, -1, -1};
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        const std::vector<SheetCell>& cells = m_rows[size_t(r - 1)];
        int first = 0;
        int last = 0;
        for (int c = 1; c <= int(cells.size()); ++c) {
            const SheetCell& cell = cells[size_t(c - 1)];
            // A blank cell counts once it has a look other than the default; a look held only in
            // m_rowStyles does not.
            if (cell.kind == SheetCell::Kind::Blank && cell.style == 0)
                continue;
            if (first == 0)
                first = c;
            last = c;
        }
        if (first == 0)
            continue;
        if (area.isEmpty()) {
            area = Area{r, first, r, last};
        } else {
            area.left = std::min(area.left, first);
            area.right = std::max(area.right, last);
            area.bottom = r;
        }
    }
    return area;
}

void Worksheet::insertRows(int row, int count)
{
    checkWritable();
    checkCell(row, 1);
    if (count < 1)
        return;
    // Below the last stored row there is nothing to push down, so nothing is stored.
    if (row > int(m_rows.size()))
        return;
    // The new rows look like the row above them, as the spreadsheet's "format from above".
    std::vector<SheetCell> look;
    // The look is copied before the insert moves the rows. Row 1 has no row above it and gets the
    // default look 0.
    std::uint16_t lookRow = 0;
    if (row > 1) {
        lookRow = m_rowStyles[size_t(row - 2)];
        for (const SheetCell& c : m_rows[size_t(row - 2)])
            look.push_back(SheetCell{SheetCell::Kind::Blank, c.style, 0.0, {}});
    }
    // insertRows(3, 2) puts the copies at indexes 2 and 3, and the old row 3 becomes row 5. The
    // row looks shift by the same step to stay in line.
    m_rows.insert(m_rows.begin() + (row - 1), size_t(count), look);
    m_rowStyles.insert(m_rowStyles.begin() + (row - 1), size_t(count), lookRow);
    // Rows pushed past the sheet's last possible row are dropped.
    if (int(m_rows.size()) > MaxRows) {
        m_rows.resize(MaxRows);
        m_rowStyles.resize(MaxRows);
    }
}

void Worksheet::deleteColumns(int column, int count)
{
    checkWritable();
    checkCell(1, column);
    if (count < 1)
        return;
    for (std::vector<SheetCell>& cells : m_rows) {
        if (int(cells.size()) < column)
            continue;
        const auto first = cells.begin() + (column - 1);
        // A row may end inside the removed block: with column 2 and count 3, a row of three cells
        // is shorter than 5 and loses everything from cell 2 on.
        const auto last = int(cells.size()) < column + count ? cells.end() : first + count;
        cells.erase(first, last);
    }
    // Widths follow their columns: in that same call those of columns 2 to 4 go, and that of
    // column 5 becomes that of column 2.
    std::map<int, double> widths;
    for (const auto& [c, w] : m_widths) {
        if (c < column)
            widths.emplace(c, w);
        else if (c >= column + count)
            widths.emplace(c - count, w);
    }
    m_widths = std::move(widths);
}

void Worksheet::autoFitColumns(int first, int last)
{
    checkWritable();
    checkCell(1, first);
    checkCell(1, last);
    for (int c = first; c <= last; ++c) {
        double width = 0.0;
        for (int r = 1; r <= int(m_rows.size()); ++r) {
            const SheetCell* cell = findCell(r, c);
            if (cell && cell->kind != SheetCell::Kind::Blank)
                width = std::max(width, fittedWidth(text(r, c), m_styles[cell->style]));
        }
        // A column without values keeps its width. The ceiling of 255 is the one setColumnWidth
        // accepts; there is no lower bound here, unlike in writtenWidths.
        if (width > 0.0)
            m_widths[c] = std::min(width, 255.0);
    }
}

// Gathers the widest text of every column in a single walk over the rows and leaves m_widths
// unchanged.
std::map<int, double> Worksheet::writtenWidths() const
{
    std::vector<double> fitted;
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        const std::vector<SheetCell>& cells = m_rows[r - 1];
        if (fitted.size() < cells.size())
            fitted.resize(cells.size(), 0.0);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].kind != SheetCell::Kind::Blank)
                fitted[c] = std::max(fitted[c], fittedWidth(text(r, int(c) + 1), m_styles[cells[c].style]));
        }
    }
    std::map<int, double> widths = m_widths;
    for (size_t c = 0; c < fitted.size(); ++c) {
        // emplace keeps a width already in the map, so set and auto-fitted ones win. Otherwise a
        // fitted 5 is written as 8.43 and a fitted 120 as 80.
        if (fitted[c] > 0.0)
            widths.emplace(int(c) + 1, std::clamp(fitted[c], DefaultColumnWidth, MaxFittedWidth));
    }
    return widths;
}

double Worksheet::columnWidth(int column) const
{
    const auto it = m_widths.find(column);
    return it == m_widths.end() ? DefaultColumnWidth : it->second;
}

void Worksheet::setColumnWidth(int first, int last, double width)
{
    checkWritable();
    checkCell(1, first);
    checkCell(1, last);
    // Put as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(width >= 0.0 && width <= 255.0))
        throw sheetError(QStringLiteral("A column width is from 0 to 255"));
    for (int c = first; c <= last; ++c)
        m_widths[c] = width;
}

// Equal looks share one index. Until release() entries are only appended, because cells and rows
// hold their positions.
std::uint16_t Worksheet::styleIndex(const CellStyle& style)
{
    const auto it = std::find(m_styles.begin(), m_styles.end(), style);
    if (it != m_styles.end())
        return std::uint16_t(it - m_styles.begin());
    // The highest index a uint16_t holds is 65,535, so the list stops at 65,536 looks.
    if (m_styles.size() > 0xFFFF)
        throw sheetError(QStringLiteral("Too many different cell formats"));
    m_styles.push_back(style);
    return std::uint16_t(m_styles.size() - 1);
}

void Worksheet::format(const Area& area, const CellStyle& change)
{
    checkWritable();
    if (area.isEmpty())
        return;
    checkCell(area.top, area.left);
    checkCell(area.bottom, area.right);
    // Each look met is changed once, however many cells share it.
    std::map<std::uint16_t, std::uint16_t> changed;
    const auto restyle = [&](std::uint16_t from) {
        const auto it = changed.find(from);
        if (it != changed.end())
            return it->second;
        const std::uint16_t to = styleIndex(m_styles[from].mergedWith(change));
        changed.emplace(from, to);
        return to;
    };
    // Only the row's look and the cells already stored change. This avoids filling 16,384 cells
    // per row, as cellAt gives later cells the row's look.
    if (area.wholeRows()) {
        ensureRows(area.bottom);
        for (int r = area.top; r <= area.bottom; ++r) {
            m_rowStyles[size_t(r - 1)] = restyle(m_rowStyles[size_t(r - 1)]);
            for (SheetCell& cell : m_rows[size_t(r - 1)])
                cell.style = restyle(cell.style);
        }
        return;
    }
    for (int r = area.top; r <= area.bottom; ++r) {
        // Stretches the row to the area's right edge so that the loop can index it; added cells
        // start from the row's look and then take the change.
        cellAt(r, area.right);
        std::vector<SheetCell>& cells = m_rows[size_t(r - 1)];
        for (int c = area.left; c <= area.right; ++c)
            cells[size_t(c - 1)].style = restyle(cells[size_t(c - 1)].style);
    }
}

CellStyle Worksheet::style(int row, int column) const
{
    if (const SheetCell* cell = findCell(row, column))
        return m_styles[cell->style];
    // A cell not stored yet answers with the look it would get from its row.
    return rowStyle(row);
}

CellStyle Worksheet::rowStyle(int row) const
{
    return m_styles[rowStyleIndex(row)];
}

const std::vector<SheetCell>& Worksheet::rowCells(int row) const
{
    // at() raises std::out_of_range for a row outside 1 to rowCount().
    return m_rows.at(size_t(row - 1));
}

std::uint16_t Worksheet::rowStyleIndex(int row) const
{
    return row >= 1 && row <= int(m_rowStyles.size()) ? m_rowStyles[size_t(row - 1)] : 0;
}

void Worksheet::release()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::vector<SheetCell>>().swap(m_rows);
    std::vector<std::uint16_t>().swap(m_rowStyles);
    m_widths.clear();
    // The default look stays at index 0, so style() and rowStyle() still have an answer on an
    // emptied sheet.
    m_styles.assign(1, CellStyle{});
}
