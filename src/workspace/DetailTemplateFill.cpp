/*
 * The sheet is walked row by row, left to right, and each field cell is either filled in place
 * from the header fields or written once per sample line. Writing the lines can lengthen the walk
 * while it runs, because the row and column limits are passed on by reference. Both kinds of cell
 * look their names up through one bracket scanner, which differs only in the lookup it is given.
 * The header fields and lines have to be set before the fill, which changes nothing but the sheet.
 */
#include "workspace/DetailTemplateFill.h"

#include "platform/office/XlsxTemplate.h"

#include <algorithm>

namespace {

// Calls `take` for every bracketed name in the text, innermost brackets first: "[[a]]" holds the
// name "a". `take` gives the replacement, or false to keep the brackets and the name.
template <typename Take> QString replaceNames(const QString& text, Take take)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'[') {
            out += text[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && text[end] != u']' && text[end] != u'[')
            ++end;
        // A second opening bracket or the end of the text means this bracket closes no name, so
        // the piece is copied as it stands: "[a[b]" puts out "[a" and goes on at "[b]".
        if (end >= text.size() || text[end] == u'[') {
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        QString value;
        if (take(QStringView(text).mid(i + 1, end - i - 1), value))
            out += value;
        else
            out += QStringView(text).mid(i, end - i + 1);
        i = end + 1;
    }
    return out;
}

} // namespace

QString DetailTemplateFill::fillHeader(const QString& text) const
{
    return replaceNames(text, [this](QStringView name, QString& value) {
        for (const Field& f : m_header) {
            // A field without a name is passed over, so "[]" in a header cell keeps its brackets.
            if (!f.name.isEmpty() && name.compare(f.name, Qt::CaseInsensitive) == 0) {
                value = f.text;
                return true;
            }
        }
        return false;
    });
}

QString DetailTemplateFill::fillLine(const QString& text, int line) const
{
    // The index must be that of a line given to setLines; `at` throws for any other.
    const QStringList& values = m_lines.at(size_t(line));
    return replaceNames(text, [&](QStringView name, QString& value) {
        if (name.isEmpty()) {
            value.clear();
            return true;
        }
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            if (name.compare(m_columns[c], Qt::CaseInsensitive) == 0) {
                // A line with fewer texts than there are columns gives an empty text here.
                value = values.value(c);
                return true;
            }
        }
        return false;
    });
}

void DetailTemplateFill::fill(XlsxTemplate& sheet) const
{
    const XlsxTemplate::Area used = sheet.usedRange();
    if (used.isEmpty())
        return;
    int rowLimit = used.bottom;
    int columnLimit = used.right;
    for (int row = 1; row <= rowLimit; ++row) {
        const int lastColumn = columnLimit;
        for (int column = sheet.nextCellInRow(row, 1, lastColumn); column != 0;
             column = column < lastColumn ? sheet.nextCellInRow(row, column + 1, lastColumn) : 0) {
            // Read only now, since a table block further left in this row may have rewritten the
            // cell.
            const QString t = sheet.text(row, column);
            if (!t.startsWith(u'[') || !t.endsWith(u']'))
                continue;
            const QChar second = t.size() > 1 ? t[1] : QChar();
            if (second == u'<' || second == u'>' || second == u'^' || second == u'_')
                repeatLineCell(sheet, row, column, t, rowLimit, columnLimit);
            else
                fillHeaderCell(sheet, row, column, t);
        }
    }
}

void DetailTemplateFill::fillHeaderCell(XlsxTemplate& sheet, int row, int column, const QString& text) const
{
    const QString filled = fillHeader(text);
    sheet.setText(row, column, filled.trimmed());
    // The row grows with the line breaks of the text: a 15 point row and two breaks give 45
    // points.
    if (sheet.mergeCount(row, column) >= 2) {
        const double height = sheet.rowHeight(row) * double(filled.count(u'\n') + 1);
        // A long text in a merged cell gets the tallest row the sheet has rather than no print.
        sheet.setRowHeight(row, std::min(height, MaxRowHeight));
    }
}

void DetailTemplateFill::repeatLineCell(XlsxTemplate& sheet, int row, int column, QString t, int& rowLimit,
                                        int& columnLimit) const
{
    int span = 0;
    if (t.contains(QLatin1String("[<"))) {
        t.replace(QLatin1String("[<"), QLatin1String("["));
    } else if (t.contains(QLatin1String("[>"))) {
        t.replace(QLatin1String("[>"), QLatin1String("["));
        ++columnLimit;
    } else if (t.contains(QLatin1String("[^"))) {
        t.replace(QLatin1String("[^"), QLatin1String("["));
    } else {
        ++rowLimit;
        // Only "[_]" is this short. It names no field, so it writes empty texts.
        if (t.size() <= 3) {
            t.clear();
        } else if (t[2] == u'x') {
            // The letter becomes a column number, 'E' being 69 - 64 = 5; from column 2 the span is
            // 3, the block's columns to the right of this cell.
            span = (t[3].unicode() - 64) - column;
            t.replace(QStringLiteral("[_") + t[2] + t[3], QStringLiteral("["), Qt::CaseInsensitive);
        } else {
            t.replace(QLatin1String("[_"), QLatin1String("["));
        }
    }
    const int lines = int(m_lines.size());
    for (int k = lines - 1; k >= 0; --k) {
        const QString u = fillLine(t, k).trimmed();
        if (k > 0 && span > 0) {
            sheet.setText(row, column, u);
            sheet.insertCellsDown(XlsxTemplate::Area::cells(row, column, row, column + span));
            // Every inserted row pushes the rows under the table down: the scan follows them.
            ++rowLimit;
            // The insertion also moved the block's other cells down; their texts are copied back
            // so that the scan still finds their markers in this row.
            for (int j = 1; j <= span; ++j)
                sheet.copyValue(row + 1, column + j, row, column + j);
        } else {
            sheet.setText(row + k, column, u);
        }
    }
}
