#pragma once

#include "platform/value/Value.h"

#include <QString>

class FlexGrid;
class KelGrid;
class QObject;

// One column of a KelGrid. Every value entering a cell goes through SetData, which turns it into
// display text by type and format; every typed value leaving a cell comes from GetData. A date
// column or a column with a format owns a hidden sort column holding a raw, sortable copy.
class KelColumn
{
public:
    QString Name;
    QString FieldName;
    int FieldType = 0;
    QString FormatString;
    int Alignment = 9;
    KelColumn* SortSystemColumn = nullptr;
    int SortOrder = -1;
    bool IsSortSystemColumn = false;
    short ColumnIndex = 0;
    int Measure = 0;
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

    // Typed value of a data row's cell; empty when it cannot be read.
    Value GetData(int al_row) const;
    // Formats and stores a value; false (cell unchanged) when the value does not fit the column.
    bool SetData(int al_row, const Value& av_Value);
    // Sorts every data row by this column in its SortDirection.
    bool Sort();

    // Width and title live on the surface.
    int Width() const;
    void setWidth(int twips);
    QString Title() const;
    void setTitle(const QString& title);

    int SortDirection() const { return m_sortDirection; }
    void setSortDirection(int direction);

    Value GetMax(int& al_RowIndex) const;
    Value GetMin(int& al_RowIndex) const;
    Value GetSum() const;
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
    QString formatText(const Value& value, bool& ok);
    bool setPictureCell(int al_row, const Value& av_Value);
    Value extreme(int& al_RowIndex, bool greatest) const;

    bool m_key = false;
    int m_sortDirection = 0;
};
