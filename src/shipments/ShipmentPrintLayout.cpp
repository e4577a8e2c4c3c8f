/*
 * Places the ticket's captions and values for a given page width, and splits value texts into
 * lines by adding up character widths. The layout comes from a constant table whose positions are
 * resolved against the width when it is built. PrintedLines and MeasureLines are two separate
 * passes over a text that share the width rule but treat carriage returns differently, so a change
 * to the width rule belongs in both.
 */
#include "shipments/ShipmentPrintLayout.h"

namespace ShipmentPrintLayout {

namespace {

// A place on the ticket: `fixed` plus PW when `fromRight` (fixed is then negative).
struct Place
{
    double fixed;
    bool fromRight;

    double at(double printableWidth) const { return fromRight ? printableWidth + fixed : fixed; }
};

struct Row
{
    const char* caption;
    const char* fieldName;
    Place left;
    double top;
    // The value's room before the caption's width is taken off it.
    Place room;
};

// Each room is paired with a start so that the columns meet: 0.025 plus LeftRoom ends at PW - 47,
// where Middle begins; Middle plus 27 ends at PW - 20, where Right begins; and Right plus 20 ends
// at PW.
constexpr Place Left{0.025, false};
constexpr Place Middle{-47, true};
constexpr Place Right{-20, true};
constexpr Place InsideCentre{40.025, false};
constexpr Place LeftRoom{-47.025, true};
constexpr Place MiddleRoom{27, false};
constexpr Place RightRoom{20, false};
constexpr Place WholeRoom{-0.025, true};
constexpr double LineHeight = 1.2;

const Row Rows[FieldCount] = {
    {"Customer", "CUSTN1", Left, 0, LeftRoom},
    {"Order n\u00B0", "Order_Number", Middle, 0, MiddleRoom},
    {"Ship to address", "Ship_To_Address", Left, 1.2, LeftRoom},
    {"Shipment n\u00B0", "Shipment_Number", Middle, 1.2, MiddleRoom},
    {"Trailer n\u00B0", "Trailer_Number", Right, 1.2, RightRoom},
    {"COS Contact", "COS_Contact", Left, 2.4, LeftRoom},
    {"Quantity", "Quantity", InsideCentre, 2.4, LeftRoom},
    {"Equip", "EQ_Code", Right, 2.4, RightRoom},
    {"Start", "Load_Planned_Starting_Time", InsideCentre, 3.6, LeftRoom},
    {"Delivery date", "Delivery_Date", Left, 3.6, LeftRoom},
    {"Cont", "Container_Number", Middle, 3.6, MiddleRoom},
    {"ST", "Stand_Trailer", Right, 3.6, RightRoom},
    {"Remarks", "Remark", Left, 4.8, WholeRoom},
    {"Delivery n\u00B0", "Delivery_number", Middle, 2.4, MiddleRoom},
};

} // namespace

Layout InitShipmentPrintLayout(double printableWidth, const TextWidth& textWidth)
{
    Layout layout;
    layout.reserve(FieldCount);
    for (const Row& row : Rows) {
        ShipmentPrintField f;
        f.Caption = QString::fromUtf8(row.caption);
        f.FieldName = QString::fromUtf8(row.fieldName);
        f.Left = row.left.at(printableWidth);
        f.Top = row.top;
        // For "Customer" on a width of 100 the room is 100 - 47.025 = 52.975, less the measured
        // width of "Customer:  ".
        f.ValueWidth = row.room.at(printableWidth) - textWidth(f.Caption + QStringLiteral(":  "));
        f.Height = LineHeight;
        layout.push_back(f);
    }
    return layout;
}

std::vector<QString> PrintedLines(const QString& text, double width, const CharWidth& charWidth)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    double used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            lines.push_back(text.mid(start, i - start));
            start = i + 2;
            used = 0;
        } else if (c != u'\n') {
            used += charWidth(c);
            if (used > width) {
                // The character that overflows stays on the line it ends. With width 3 and
                // characters of width 1, "abcdefg" gives "abcd" and "efg".
                lines.push_back(text.mid(start, i - start + 1));
                start = i + 1;
                used = 0;
            }
        }
    }
    // A text used up exactly by its last break adds no empty line after it, while an empty text
    // still yields one.
    if (lines.empty() || start < text.size())
        lines.push_back(text.mid(start));
    return lines;
}

MeasuredLines MeasureLines(const QString& text, double width, const CharWidth& charWidth)
{
    MeasuredLines measured;
    qsizetype start = 0;
    double used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The running width carries on across a carriage return, and the skipped characters stay
        // in the pieces cut out. With width 3 and characters of width 1, "ab\r\ncd" is one broken
        // piece here but two lines in PrintedLines.
        if (c == u'\r' || c == u'\n')
            continue;
        used += charWidth(c);
        if (used > width) {
            measured.broken.push_back(text.mid(start, i - start + 1));
            start = i + 1;
            used = 0;
        }
    }
    if (start < text.size())
        measured.rest = text.mid(start);
    return measured;
}

} // namespace ShipmentPrintLayout
