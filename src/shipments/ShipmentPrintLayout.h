#pragma once

#include <QString>
#include <functional>
#include <vector>

// The printed shipment list's ticket and the way its values break into lines, apart from any
// printer: measures are in the printer's character units (1/12 inch across, 1/6 inch down) and
// come from the functions the caller passes.
namespace ShipmentPrintLayout {

// One printed field of a ticket: the caption at Left from the page's left offset, on the line
// Top below the ticket's top, the value after it within ValueWidth, planned to take Height.
struct ShipmentPrintField
{
    double Left = 0;
    double Top = 0;
    double ValueWidth = 0;
    double Height = 0;
    QString Caption;
    QString FieldName;
};

using Layout = std::vector<ShipmentPrintField>;
using TextWidth = std::function<double(const QString&)>;
using CharWidth = std::function<double(QChar)>;

constexpr int FieldCount = 14;

// The 14 fields in the order tickets print them: three columns starting at 0.025, PW - 47 and
// PW - 20 on five lines 1.2 apart. A value's width is measured from the end of its caption
// followed by ":" and two blanks (textWidth), in the font the layout is built in.
Layout InitShipmentPrintLayout(double printableWidth, const TextWidth& textWidth);

// The lines a printed value breaks into within `width`: a line ends after the character that
// made it wider than the width, and at a carriage return (the character after it is skipped); a
// line feed adds no width and breaks nothing. The last line holds the rest, and an empty value
// is one empty line.
std::vector<QString> PrintedLines(const QString& text, double width, const CharWidth& charWidth);

// The same breaks as the measure of a value sees them: carriage returns and line feeds are
// passed over. `broken` are the lines that ended by width; `rest` what follows the last break.
struct MeasuredLines
{
    std::vector<QString> broken;
    QString rest;
};
MeasuredLines MeasureLines(const QString& text, double width, const CharWidth& charWidth);

} // namespace ShipmentPrintLayout
