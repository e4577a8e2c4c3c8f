/*
 * Prints shipment rows as tickets on the current printer, starting a page with a header at each
 * change of carrier and whenever the next ticket does not fit. The page measures are shared by the
 * procedures here, so DCPrintArea has to run before the layout is made and the list printed.
 * DCPrintList then drives the job: it measures a ticket, breaks the page if needed, prints the
 * ticket and draws a rule beneath it. Font and print position live in the printer and carry over
 * from one call to the next, which makes the order of the calls matter.
 */
#include "shipments/mprint.h"

#include "controls/calendar/DateClock.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/office/Printer.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace mprint {

namespace {

constexpr int ItemNotFound = 3265;

// One set of measures for the whole program run. DCPrintArea is the only writer; a reference
// handed out by Area shows the new values after the next call.
PrintArea& area()
{
    static PrintArea measures;
    return measures;
}

Printer& printer()
{
    return Printer::current();
}

// Whole units as the printer's position takes them: to the nearest, halves to even.
double whole(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

// The font changes keep the print position, rounded to whole units.
void keepPositionRounded()
{
    Printer& p = printer();
    p.setCurrentX(whole(p.currentX()));
    p.setCurrentY(whole(p.currentY()));
}

void setItalic(bool italic)
{
    QFont font = printer().font();
    font.setItalic(italic);
    printer().setFont(font);
}

double charWidth(QChar c)
{
    return printer().scaledCharWidth(c);
}

void showFailure(const KelError& e, const QString& title)
{
    MessageBox::show(e.description(), MessageBox::vbCritical, title);
}

} // namespace

const PrintArea& Area()
{
    return area();
}

QString FieldText(KelDb& db, int cursor, const QString& field)
{
    // A negative index means that the cursor lacks the field. DCTicketHeight and DCPrintTicket
    // catch the error and show it in a box.
    if (db.GetFieldIndex(cursor, field) < 0)
        throw KelError(ItemNotFound,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                      "name or ordinal."),
                       QStringLiteral("KelDb"));
    return db.GetFields(cursor, Value(field)).toText();
}

void DCSetFontName(const QString& name)
{
    QFont font = printer().font();
    font.setFamily(name);
    printer().setFont(font);
    keepPositionRounded();
}

void DCSetFontSize(double points)
{
    QFont font = printer().font();
    font.setPointSizeF(points);
    printer().setFont(font);
    keepPositionRounded();
}

// The position is not rounded here, unlike in the name and size setters, so a value printed after
// its bold caption starts from the unrounded position.
void DCSetFontBold(bool bold)
{
    QFont font = printer().font();
    font.setBold(bold);
    printer().setFont(font);
}

void DCPrintSetup(int orientation)
{
    // Each step has its own catch, so a printer that refuses one setting still gets those after
    // it. Errors other than KelError pass through.
    const auto step = [](auto work) {
        try {
            work();
        } catch (const KelError&) {
        }
    };
    step([] { printer().setScaleMode(Printer::ScaleTwips); });
    step([&] { printer().setOrientation(orientation); });
    step([] { DCSetFontName(QStringLiteral("Arial")); });
    step([] { DCSetFontSize(12); });
}

void DCPrintArea(int scaleMode)
{
    PrintArea& a = area();
    try {
        const Printer& p = printer();
        const Printer::DeviceMeasures m = p.deviceMeasures();
        // The device reports dots; dividing by the dots per inch gives inches, which are then
        // turned into the scale asked for. At 300 dots per inch, 600 dots are 2 inches.
        const auto across = [&](double dots) {
            return p.scaleX(dots / m.pixelsPerInchX, Printer::ScaleInches, scaleMode);
        };
        const auto down = [&](double dots) {
            return p.scaleY(dots / m.pixelsPerInchY, Printer::ScaleInches, scaleMode);
        };
        a.LeftOffset = across(m.offsetX);
        a.TopOffset = down(m.offsetY);
        a.PrintableWidth = across(m.printableWidth);
        a.PrintableHeight = down(m.printableHeight);
        a.PaperWidth = across(m.paperWidth);
        a.PaperHeight = down(m.paperHeight);
        // A printer that prints to the paper's edge starts its coordinates there: keep half an inch.
        if (p.scaleX(0.01, Printer::ScaleInches, scaleMode) > a.LeftOffset) {
            // A left offset below a hundredth of an inch counts as none, and it alone decides for
            // both directions.
            a.LeftOffset = p.scaleX(0.5, Printer::ScaleInches, scaleMode);
            a.TopOffset = p.scaleY(0.5, Printer::ScaleInches, scaleMode);
            // The margin is taken off at both sides: paper 8 inches wide leaves 7 to print on.
            a.PrintableWidth = a.PaperWidth - 2 * a.LeftOffset;
            a.PrintableHeight = a.PaperHeight - 2 * a.TopOffset;
        } else {
            // The printer's coordinates already start at the corner of its printable area.
            a.LeftOffset = 0;
            // Only the offsets are cleared; the printable width and height stay as the device gave
            // them.
            a.TopOffset = 0;
        }
    } catch (const KelError&) {
    }
}

// Uses the printable width, so DCPrintArea must have run first. Bold stays switched on afterwards;
// the header and ticket procedures set the weight they need themselves.
Layout InitShipmentPrintLayout()
{
    DCSetFontBold(true);
    return ShipmentPrintLayout::InitShipmentPrintLayout(
        area().PrintableWidth, [](const QString& text) { return printer().scaledTextWidth(text); });
}

void DCPrintLine(qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 thickness)
{
    Printer& p = printer();
    // The position is read before drawing and put back after it in whole units, so text goes on
    // from where it stood. The draw width always returns to 1, whatever it was before.
    const double x = whole(p.currentX());
    const double y = whole(p.currentY());
    p.setDrawWidth(thickness);
    p.line(x1, y1, x2, y2);
    p.setDrawWidth(1);
    p.setCurrentX(x);
    p.setCurrentY(y);
}

namespace {

// A rule across the printable width at the print position.
void rule()
{
    const PrintArea& a = area();
    // Both ends share one rounded height, which keeps the rule level. The coordinates have to fit
    // a qint16 in the scale in use.
    const double y = whole(printer().currentY());
    DCPrintLine(qint16(whole(a.LeftOffset)), qint16(y), qint16(whole(a.LeftOffset + a.PrintableWidth)),
                qint16(y), 10);
}

} // namespace

void DCPrintPageHeader(const QString& title, const QString& subtitle, const QString& carrierName,
                       const QString& listDate)
{
    Printer& p = printer();
    const PrintArea& a = area();
    setItalic(false);
    DCSetFontBold(true);
    DCSetFontSize(12);
    p.setCurrentX(a.LeftOffset);
    // The time is read anew for each page, while the date is handed in and stays the same through
    // the list.
    p.print(listDate + QStringLiteral(" - ") + QLocale().toString(QTime::currentTime(), QLocale::ShortFormat),
            true);
    DCSetFontSize(36);
    p.setCurrentX(a.LeftOffset);
    p.print(QStringLiteral("QUARNEL"), true);
    p.setCurrentX(a.LeftOffset);
    DCSetFontSize(24);
    // The line is left open so that the page number lands on the title's line, at the right edge.
    p.print(title, false);
    DCSetFontSize(12);
    // A number prints with a blank before its digits, which end at the right edge.
    const QString page = QLatin1Char(' ') + QString::number(p.page());
    // The width is measured after the size went back to 12, since it depends on the font in use.
    p.setCurrentX(a.LeftOffset + a.PrintableWidth - p.scaledTextWidth(page));
    p.print(page, true);
    p.print(QString(), true);
    DCSetFontSize(18);
    p.setCurrentX(a.LeftOffset);
    p.print(subtitle, true);
    if (!carrierName.isEmpty()) {
        p.setCurrentX(a.LeftOffset);
        p.print(QStringLiteral("Carrier company : ") + carrierName, true);
    }
    DCSetFontSize(12);
    p.print(QString(), true);
    rule();
    // Leaves size 12 without bold, the size in which the tickets that follow are measured and
    // printed.
    DCSetFontBold(false);
}

double DCPrintWrapped(const QString& text, double width)
{
    Printer& p = printer();
    // Each line after the first goes back to this starting column, so a wrapped value stays
    // aligned beneath its first line instead of running back to the margin.
    const double x0 = p.currentX();
    double h = 0;
    for (const QString& line : ShipmentPrintLayout::PrintedLines(text, width, charWidth)) {
        p.print(line, true);
        p.setCurrentX(x0);
        h += p.scaledTextHeight(line);
    }
    return h;
}

double DCMeasureWrapped(const QString& text, double width)
{
    const Printer& p = printer();
    const ShipmentPrintLayout::MeasuredLines lines =
        ShipmentPrintLayout::MeasureLines(text, width, charWidth);
    // Text that needed no break is measured in one piece. Otherwise the broken lines and the
    // remainder after the last break are added up.
    if (lines.broken.empty())
        return p.scaledTextHeight(text);
    double h = 0;
    for (const QString& line : lines.broken)
        h += p.scaledTextHeight(line);
    if (!lines.rest.isEmpty())
        h += p.scaledTextHeight(lines.rest);
    return h;
}

std::optional<long> DCTicketHeight(KelDb& db, int cursor, const Layout& layout)
{
    const Printer& p = printer();
    try {
        setItalic(false);
        double d = 0;
        for (const ShipmentPrintLayout::ShipmentPrintField& f : layout) {
            DCSetFontBold(true);
            // The height is the lowest bottom edge of any caption or value, counted from the
            // ticket's top: a value at 2 with three lines of height 1 reaches 5. Captions are
            // measured bold and values not, as they are printed.
            d = std::max(d, f.Top + p.scaledTextHeight(f.Caption));
            DCSetFontBold(false);
            d = std::max(d,
                         f.Top + DCMeasureWrapped(FieldText(db, cursor, f.FieldName), whole(f.ValueWidth)));
        }
        return long(whole(d));
    } catch (const KelError& e) {
        // The failure may come while bold is on, so it is switched off before the box is shown.
        DCSetFontBold(false);
        showFailure(e, QStringLiteral("DCTicketHeight"));
        return std::nullopt;
    }
}

void DCPrintTicket(KelDb& db, int cursor, const Layout& layout)
{
    Printer& p = printer();
    const PrintArea& a = area();
    try {
        setItalic(false);
        // The moves below last for this ticket only.
        Layout fields = layout;
        const double top = p.currentY();
        double bottom = top;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A reference into the copied layout, so a field moved down by an earlier one is
            // printed at its new place.
            const ShipmentPrintLayout::ShipmentPrintField& f = fields[i];
            p.setCurrentX(a.LeftOffset + f.Left);
            p.setCurrentY(top + f.Top);
            DCSetFontBold(true);
            p.print(f.Caption + QStringLiteral(": "), false);
            DCSetFontBold(false);
            const double h = DCPrintWrapped(FieldText(db, cursor, f.FieldName), whole(f.ValueWidth - 0.5));
            // Fields of lower lines that come later move down by the excess; earlier ones are printed.
            if (h > f.Height) {
                // A value 3 high in a field of height 1 moves the later fields with a greater Top
                // down by 2. Fields on the same line keep their place.
                for (std::size_t j = i + 1; j < fields.size(); ++j) {
                    if (fields[j].Top > f.Top)
                        fields[j].Top += h - f.Height;
                }
            }
            bottom = std::max(bottom, top + f.Top + h);
        }
        const QString reference = FieldText(db, cursor, QStringLiteral("MASTER_TRANS_code")) +
                                  QLatin1Char('/') + FieldText(db, cursor, QStringLiteral("TRANS_order"));
        const double size = p.font().pointSizeF();
        // The size is changed before the position is set, because the change rounds the position
        // and the text width depends on it. The reference goes back up beside the ticket's top and
        // does not count towards its bottom.
        DCSetFontSize(size - 2);
        p.setCurrentX(a.LeftOffset + a.PrintableWidth - p.scaledTextWidth(reference));
        p.setCurrentY(top + 0.25);
        p.print(reference, true);
        DCSetFontSize(size);
        // Set after the font size is restored, which would round it. With a bottom of 10.25 the
        // position becomes 10.75; the rule that follows is drawn at 11 and the next ticket starts
        // there.
        p.setCurrentY(bottom + 0.5);
    } catch (const KelError& e) {
        DCSetFontBold(false);
        showFailure(e, QStringLiteral("DCPrintTicket"));
    }
}

void DCPrintList(KelDb& db, int cursor, const Layout& layout, const QString& title, const QString& subtitle)
{
    if (!db.First(cursor))
        return;
    Printer& p = printer();
    const PrintArea& a = area();
    const QString listDate = QLocale().toString(DateClock::today(), QLocale::ShortFormat);
    QString carrier;
    // The header takes the carrier name from the current row, so the cursor must already stand on
    // the first ticket of the new page.
    const auto startPage = [&](bool newPage) {
        if (newPage)
            p.newPage();
        p.setCurrentY(a.TopOffset);
        DCPrintPageHeader(title, subtitle, FieldText(db, cursor, QStringLiteral("CARRIER_Name")), listDate);
    };
    while (!db.Eof(cursor)) {
        const QString code = FieldText(db, cursor, QStringLiteral("CARRIER_Code"));
        // The code is compared only with that of the row before, so the rows have to come grouped
        // by carrier: A, A, B, A would start a page three times.
        if (code != carrier) {
            // The first carrier uses the page the job opens with; only later ones ask for a new
            // page.
            startPage(!carrier.isEmpty());
            carrier = code;
        } else {
            // A ticket whose height is not known is not taken to fit.
            const std::optional<long> height = DCTicketHeight(db, cursor, layout);
            // A ticket that ends exactly at the page height still fits: with a height of 60, one
            // of 12 fits at 48 but not at 49.
            if (!height || p.currentY() + double(*height) > p.scaledHeight())
                startPage(true);
        }
        // A ticket that fails shows its own box and returns, so the list goes on with the rule and
        // the next row.
        DCPrintTicket(db, cursor, layout);
        rule();
        db.Next(cursor);
    }
    p.endDoc();
}

} // namespace mprint
