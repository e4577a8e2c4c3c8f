#pragma once

#include "shipments/ShipmentPrintLayout.h"

#include <QString>
#include <optional>

class KelDb;

// The printed shipment list on the current printer (Printer::current()): a page header for each
// carrier and each page that follows, then one ticket per row of the print cursor followed by a
// rule. Positions are in the printer's character scale once the caller has set it; the print
// position is the printer's (currentX, currentY).
namespace mprint {

using ShipmentPrintLayout::Layout;

// The measures of the page DCPrintArea found, kept for every procedure here until the next print.
struct PrintArea
{
    double LeftOffset = 0;
    double TopOffset = 0;
    double PrintableWidth = 0;
    double PrintableHeight = 0;
    double PaperWidth = 0;
    double PaperHeight = 0;
};
const PrintArea& Area();

// 1 portrait, 2 landscape; scale mode twips, font Arial 12. A step that fails is passed over.
void DCPrintSetup(int orientation);
// The page measures in the scale mode given. A printer that prints to the paper's edge gets
// margins of half an inch. An error leaves the measures found so far.
void DCPrintArea(int scaleMode);
// The ticket's fields, measured in the printer's font made bold.
Layout InitShipmentPrintLayout();
// Prints every row of the cursor and ends the print job; with no row nothing is printed and no
// job is started.
void DCPrintList(KelDb& db, int cursor, const Layout& layout, const QString& title, const QString& subtitle);
void DCPrintPageHeader(const QString& title, const QString& subtitle, const QString& carrierName,
                       const QString& listDate);
// The height the current row's ticket is expected to need; none when it cannot be measured
// (its box shown), so that the ticket is not taken to fit.
std::optional<long> DCTicketHeight(KelDb& db, int cursor, const Layout& layout);
void DCPrintTicket(KelDb& db, int cursor, const Layout& layout);
// Prints a value wrapped within a width from the print position; the height it took.
double DCPrintWrapped(const QString& text, double width);
double DCMeasureWrapped(const QString& text, double width);
void DCPrintLine(qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 thickness);
void DCSetFontName(const QString& name);
void DCSetFontSize(double points);
void DCSetFontBold(bool bold);

// A field of the cursor's current row as printed text: Null is the empty text; a field the
// cursor does not hold raises 3265.
QString FieldText(KelDb& db, int cursor, const QString& field);

} // namespace mprint
