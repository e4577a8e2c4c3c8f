#pragma once

#include "platform/flexgrid/FlexGridCodes.h"
#include "platform/value/Value.h"

#include <QString>
#include <memory>

class FlexGrid;
class KelGrid;
class QObject;

// One column of a KelGrid. Every value entering a cell goes through SetData, which turns it into
// display text by type and format; every typed value leaving a cell comes from GetData. A date
// column or a column with a format owns a hidden sort column holding a raw, sortable copy.
class KelColumn
{
public:
    // Codes of FieldType: those of the database component's field types, 8 for text that is
    // converted to the grid's code page, and the grid's own picture type. Another code a request
    // gives is shown as text.
    enum FieldTypes : int
    {
        TypeUnknown = 0, // taken from the first request
        TypeInt = 3,
        TypeFloat = 4,
        TypeDouble = 5,
        TypeDate = 7,
        TypeCodePageText = 8,
        TypeBool = 11,
        TypeString = 129,
        TypeBitmap = 999,
    };
    // Codes of Measure, what a total row shows of the column.
    enum Measures : int
    {
        MeasureUnknown = -1, // a word the grid does not know
        MeasureNone = 0,
        MeasureSum = 1,
        MeasureAverage = 2,
        MeasureCount = 3,
    };
    enum SortDirections : int
    {
        SortNone = 0,
        SortAscending = 1,
        SortDescending = 2,
    };
    // The pattern of a date column's hidden sort column, whose texts run in time order.
    static const QString SortDateFormat;

    QString Name;
    QString FieldName;
    int FieldType = TypeUnknown;
    QString FormatString;
    int Alignment = Flex::AlignGeneral;
    KelColumn* SortSystemColumn = nullptr;
    int SortOrder = -1;
    bool IsSortSystemColumn = false;
    short ColumnIndex = 0;
    int Measure = MeasureNone;
    bool Group = false;
    bool Subtotal = false;
    int PrintWidth = 0;
    int PrintLeft = 0;
    int PrintPage = 0;
    ::FlexGrid* FlexGrid = nullptr;
    KelGrid* Grid = nullptr;
    QObject* mo_Trace = nullptr;

    // Setting the key flag recounts the grid's key columns.
    bool Key() const { return m_key; }
    void setKey(bool key);

    // While one lives on a thread, the columns format with the locale's separators read once and
    // each number pattern read once, as for a block of rows that is copied in one go: reading
    // them for every cell would cost more than the rest of the cell's formatting.
    class FormattingBlock
    {
    public:
        FormattingBlock();
        ~FormattingBlock();
        FormattingBlock(const FormattingBlock&) = delete;
        FormattingBlock& operator=(const FormattingBlock&) = delete;

        struct Facts;

    private:
        std::unique_ptr<Facts> m_facts;
        Facts* m_outer;
    };

    // Typed value of a data row's cell; empty when it cannot be read.
    Value GetData(int al_row) const;
    // Formats and stores a value; false (cell unchanged) when the value does not fit the column.
    bool SetData(int al_row, const Value& av_Value);
    // Appends the texts SetData stores for the value to `out` without storing them: this column's
    // (ending at textEnd), then its sort column's when it has one. False when SetData would do
    // more than store two texts - a picture, a host's custom format - or would leave a cell
    // unchanged; `out` then holds a part.
    bool PlainTexts(const Value& av_Value, QString& out, qsizetype& textEnd);
    // Sorts every data row by this column in its SortDirection.
    bool Sort();

    // Width and title live on the surface.
    int Width() const;
    void setWidth(int twips);
    QString Title() const;
    void setTitle(const QString& title);

    int SortDirection() const { return m_sortDirection; }
    void setSortDirection(int direction);

    // Over every data row; with ab_DataRowsOnly the grid's subtotal and grand-total rows are left out.
    Value GetMax(int& al_RowIndex, bool ab_DataRowsOnly = false) const;
    Value GetMin(int& al_RowIndex, bool ab_DataRowsOnly = false) const;
    Value GetSum(bool ab_DataRowsOnly = false) const;
    Value CalculateMeasure(const Value& av_Sum, const Value& av_Count) const;

    void Merge();
    void DeleteRow(int al_row);

    // Code-page utilities offered to hosts; the work is done by CodePages.
    static long GetCharSetFromCodePage(long al_CodePage);
    static long GetCodePageFromLCID(long al_LCID);
    static long GetLCIDFromCodePage(long al_CodePage);
    static long DetectCodePageFromUnicode(const QString& av_String);
    static QString ConvertCodePageFromUnicode(const QString& av_Text, long al_CodePage);
    static QString ConvertCodePageFromAnsi(const QString& av_Text, long al_CodePage);
    static QString UCaseInternational(const QString& av_Text, long al_CodePage);
    static QString LCaseInternational(const QString& av_Text, long al_CodePage);

private:
    bool isDataRow(int al_row) const;
    // The display text of a value; raises when the value does not fit the column.
    QString formatText(const Value& value);
    void appendText(const Value& value, QString& out);
    bool setPictureCell(int al_row, const Value& av_Value);
    Value extreme(int& al_RowIndex, bool greatest, bool dataRowsOnly) const;
    bool skipped(int al_row, bool dataRowsOnly) const;

    bool m_key = false;
    int m_sortDirection = SortNone;
};
