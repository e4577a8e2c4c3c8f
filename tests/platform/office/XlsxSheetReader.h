#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <ostream>

// Texts in failure messages as texts.
#ifndef KEL_TEST_QSTRING_PRINTTO
#define KEL_TEST_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
#endif

// Reads a written .xlsx back for tests: the XML parts come out of the zip through `unzip -p`, the
// cells, columns and rows of one sheet and the looks they name are read from them.
class XlsxSheetReader
{
public:
    // The look a cell's style names.
    struct Look
    {
        QString numberFormat;
        bool bold = false;
        bool italic = false;
        double fontSize = 11.0;
        QString fillRgb;
        QString bottomBorder;
    };

    struct Cell : Look
    {
        // The cell's type attribute: "inlineStr", "s", "b", "str" or empty for a number.
        QString type;
        // The number as written, or the text of a text cell.
        QString value;
        bool isFormula = false;
    };

    struct Column
    {
        double width = 0.0;
        bool hidden = false;
    };

    // Reads sheet `index` (from 1) of the file; ok() is false when the file or part is missing.
    explicit XlsxSheetReader(const QString& path, int index = 1);

    bool ok() const { return m_ok; }
    // A cell by its reference ("B3"); none when the sheet holds no such cell.
    std::optional<Cell> cell(const QString& reference) const;
    // The same, with the type "none" when there is no such cell, for reading one value.
    Cell at(const QString& reference) const
    {
        Cell none;
        none.type = QStringLiteral("none");
        return cell(reference).value_or(none);
    }
    std::optional<Column> column(int number) const;
    // The number of the last row that holds a cell.
    int lastRow() const { return m_lastRow; }
    int cellCount() const { return int(m_cells.size()); }
    // The raw XML of a part, for the cases the reader does not cover.
    static QByteArray part(const QString& path, const QString& name);

private:
    void readStyles(const QByteArray& xml);
    void readSheet(const QByteArray& xml);

    bool m_ok = false;
    QMap<QString, Cell> m_cells;
    QMap<int, Column> m_columns;
    QList<Look> m_looks;
    int m_lastRow = 0;
};
