/*
 * Draws text, lines and pictures on a QPrinter, with positions in twips that are converted to
 * device dots through the resolution. The first drawing call opens a document through painter(),
 * and endDoc() or killDoc() closes it; in between, the device and output file cannot be changed.
 * PDF output goes to a temporary file that takes the target's name only in endDoc(). The print
 * position is held in twips, and the scale mode matters only when values are passed in or out.
 */
#include "platform/office/Printer.h"

#include "platform/error/KelError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A twip is a twentieth of a point, and an inch has 72 points: 20 x 72 = 1440.
constexpr double kTwipsPerInch = 1440.0;
// A picture pixel on paper, as on a screen of 96 dots to the inch.
constexpr double kTwipsPerPicturePixel = 15.0;

// Replaces the list in installedNames() only; setDeviceName() still checks real printers against
// the system's own list.
std::optional<QStringList>& installedOverride()
{
    static std::optional<QStringList> names;
    return names;
}

KelError printerError(const QString& description)
{
    return KelError(Printer::PrinterError, description, QStringLiteral("Printer"));
}

// A text with its CR LF line breaks as the single LF the painter and the metrics break lines at.
QString withPlainBreaks(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// PdfPrint.cpp falls back to the same path, so the two should be changed together.
QString defaultPdfFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Print.pdf"));
}

} // namespace

QString Printer::pdfPrinterName()
{
    return QStringLiteral("PDF file");
}

QStringList Printer::installedNames()
{
    if (installedOverride())
        return *installedOverride();
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Without an override the list is never empty: the PDF printer is added when the system has no
    // printer.
    if (names.isEmpty())
        names.append(pdfPrinterName());
    return names;
}

namespace {
Printer*& printerInstance()
{
    static Printer* printer = nullptr;
    return printer;
}

// The printer goes with the application object, while the printing system is still there.
void releasePrinter()
{
    delete printerInstance();
    // Cleared so that a later current() makes a new object instead of using the deleted one.
    printerInstance() = nullptr;
}
} // namespace

Printer& Printer::current()
{
    if (!printerInstance()) {
        printerInstance() = new Printer();
        // Runs when the application object is destroyed, which is earlier than the destruction of
        // static objects.
        qAddPostRoutine(releasePrinter);
    }
    return *printerInstance();
}

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    setFont(font);
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    const QStringList names = installedNames();
    // The system's default is taken only if the list holds it, else the first name; value() covers
    // an empty list with the PDF printer.
    setDeviceName(!system.isNull() && names.contains(system.printerName())
                      ? system.printerName()
                      : names.value(0, pdfPrinterName()));
}

Printer::~Printer() = default;

QString Printer::deviceName() const
{
    return printsToFile() ? pdfPrinterName() : m_printer->printerName();
}

void Printer::setDeviceName(const QString& name)
{
    // The open painter is drawing on this QPrinter, so a change of device is ignored until the
    // document ends.
    if (isPrinting())
        return;
    if (name.compare(pdfPrinterName(), Qt::CaseInsensitive) == 0) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        // A file name chosen earlier is kept.
        if (m_printer->outputFileName().isEmpty())
            m_printer->setOutputFileName(defaultPdfFile());
        return;
    }
    // An unknown name is ignored without an error, and the current device stays.
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        return;
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(name);
}

bool Printer::printsToFile() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

QString Printer::outputFile() const
{
    // While a PDF is being written the QPrinter holds the temporary name, so the real target is
    // given instead.
    return isPrinting() && printsToFile() ? m_pdfTarget : m_printer->outputFileName();
}

void Printer::setOutputFile(const QString& path)
{
    if (isPrinting() || path.isEmpty())
        return;
    // Choosing a file also switches to the PDF printer.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
}

int Printer::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void Printer::setOrientation(int orientation)
{
    // Any value other than Landscape gives portrait.
    m_printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::setFont(const QFont& font)
{
    // What the font leaves open the painter takes from the application's font (a condensed face
    // where the machine has no face of the font's widths): the measures take it from there too.
    m_font = font.resolve(QGuiApplication::font());
    // The painter takes it when it next draws: a font chosen only to measure costs it nothing.
    m_fontChanged = true;
}

double Printer::fromDevice(double pixels) const
{
    // At 1200 dots to the inch, 600 dots are 600 x 1440 / 1200 = 720 twips, half an inch.
    return pixels * kTwipsPerInch / m_printer->resolution();
}

double Printer::scaleWidth() const
{
    // Measures the printable area inside the margins, not the whole sheet, so it changes with
    // orientation and device.
    return fromDevice(m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width());
}

double Printer::scaleHeight() const
{
    return fromDevice(m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height());
}

double Printer::twipsPerPixelX() const
{
    return fromDevice(1.0);
}

double Printer::twipsPerPixelY() const
{
    // QPrinter has one resolution for both directions, so this equals the horizontal value.
    return fromDevice(1.0);
}

// Keeps the metrics of recently used fonts so that measuring many texts does not build them each
// time. The reference stays good only until the next call, which may add or drop an entry.
const QFontMetricsF& Printer::metrics() const
{
    const int dpi = m_printer->resolution();
    // The resolution is part of the key, so a change of device needs no clearing of the stored
    // entries.
    const auto fits = [&](const FontMetrics& m) { return m.dpi == dpi && m.font == m_font; };
    // Tries the entry used last before searching; the size test covers the empty list.
    if (m_currentMetrics < m_metrics.size() && fits(m_metrics[m_currentMetrics]))
        return m_metrics[m_currentMetrics].metrics;
    for (std::size_t i = 0; i < m_metrics.size(); ++i) {
        if (fits(m_metrics[i])) {
            m_currentMetrics = i;
            return m_metrics[i].metrics;
        }
    }
    constexpr std::size_t kFontsKept = 8;
    // The entry added first is dropped, even if it was used recently.
    if (m_metrics.size() >= kFontsKept)
        m_metrics.erase(m_metrics.begin());
    m_metrics.push_back({m_font, dpi, QFontMetricsF(m_font, m_printer.get())});
    m_currentMetrics = m_metrics.size() - 1;
    return m_metrics.back().metrics;
}

double Printer::textWidth(const QString& text) const
{
    const QFontMetricsF& m = metrics();
    double widest = 0.0;
    // The width of a text with several lines is that of its widest line.
    for (const QString& line : withPlainBreaks(text).split(u'\n'))
        widest = std::max(widest, m.horizontalAdvance(line));
    return fromDevice(widest);
}

double Printer::textHeight(const QString& text) const
{
    // One more line than there are breaks, so an empty text is still one line high.
    const qsizetype lines = withPlainBreaks(text).count(u'\n') + 1;
    return fromDevice(metrics().height() * double(lines));
}

int Printer::toDeviceX(double twips) const
{
    // Rounds to the nearest dot: 720 twips at 1200 dots to the inch give dot 600.
    return int(std::lround(twips * m_printer->resolution() / kTwipsPerInch));
}

int Printer::toDeviceY(double twips) const
{
    return toDeviceX(twips);
}

// Each drawing method gets its painter here, so the first one to draw opens the document. Throws
// when the PDF file cannot be created or the device cannot start.
QPainter& Printer::painter()
{
    if (isPrinting()) {
        // Applies a font chosen since the last drawing, which setFont() only noted.
        if (m_fontChanged) {
            m_painter->setFont(m_font);
            m_fontChanged = false;
        }
        return *m_painter;
    }
    if (printsToFile()) {
        m_pdfTarget = m_printer->outputFileName().isEmpty() ? defaultPdfFile() : m_printer->outputFileName();
        const QFileInfo target(m_pdfTarget);
        QDir().mkpath(target.absolutePath());
        // Placed in the target's folder so that endDoc() can rename it there. An existing target
        // stays as it is until then.
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        // Only the name is wanted: the file must outlive this object, because the QPrinter writes
        // to it.
        part.setAutoRemove(false);
        if (!part.open())
            throw printerError(
                QStringLiteral("The file %1 cannot be written: %2").arg(m_pdfTarget, part.errorString()));
        m_pdfPart = part.fileName();
        part.close();
        m_printer->setOutputFileName(m_pdfPart);
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        // The painter goes first, so that isPrinting() is false, then endPainting() removes the
        // temporary file and restores the target's name. A later call can then start afresh.
        m_painter.reset();
        endPainting();
        throw printerError(QStringLiteral("The printer %1 cannot print").arg(deviceName()));
    }
    // A new painter does not know the chosen font, so it is set even when the font has not changed
    // since the last document.
    m_painter->setFont(m_font);
    m_fontChanged = false;
    return *m_painter;
}

bool Printer::isPrinting() const
{
    return m_painter && m_painter->isActive();
}

// Puts the PDF printer's own file name back after a document, kept or not.
void Printer::endPainting()
{
    // Empty for a document on a real printer, where there is nothing to tidy up.
    if (!m_pdfPart.isEmpty()) {
        // Gone already when the finished document took its name.
        QFile::remove(m_pdfPart);
        m_printer->setOutputFileName(m_pdfTarget);
        m_pdfPart.clear();
    }
}

void Printer::drawLine(double x1, double y1, double x2, double y2, const QColor& color)
{
    QPainter& p = painter();
    // A pen of width 0 draws one dot wide at any resolution.
    p.setPen(QPen(color, 0));
    p.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void Printer::printText(double x, double y, const QString& text)
{
    QPainter& p = painter();
    p.setPen(Qt::black);
    // The rectangle has no size and only anchors the text: with clipping off, the text runs right
    // and down from its top left corner. The print position does not move.
    p.drawText(QRectF(toDeviceX(x), toDeviceY(y), 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               text);
}

// Takes device dots, not twips. Format 1 centres, 2 aligns right, and any other value aligns left.
void Printer::drawText(const QRect& devicePixels, const QString& text, int format)
{
    QPainter& p = painter();
    p.setPen(Qt::black);
    const Qt::Alignment horizontal =
        format == 1 ? Qt::AlignHCenter : (format == 2 ? Qt::AlignRight : Qt::AlignLeft);
    p.drawText(devicePixels, int(horizontal | Qt::AlignTop), withPlainBreaks(text));
}

void Printer::paintPicture(const QPixmap& picture, double x, double y, double width, double height)
{
    QPainter& p = painter();
    // What lies beyond the picture itself is left blank.
    const double sourceWidth = std::min(double(picture.width()), width / kTwipsPerPicturePixel);
    // An area 3000 twips wide asks for 3000 / 15 = 200 pixels; a picture of only 120 is drawn 120
    // x 15 = 1800 twips wide, not stretched.
    const double sourceHeight = std::min(double(picture.height()), height / kTwipsPerPicturePixel);
    // An empty picture or area draws nothing, though the document has been opened by then.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(sourceWidth * kTwipsPerPicturePixel),
                        toDeviceY(sourceHeight * kTwipsPerPicturePixel));
    p.drawPixmap(target, picture, QRectF(0, 0, sourceWidth, sourceHeight));
}

void Printer::newPage()
{
    // Opens a document if there is none; its first page then stays blank and the page started here
    // is the second.
    painter();
    if (!m_printer->newPage())
        throw printerError(QStringLiteral("The printer %1 cannot start a page").arg(deviceName()));
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    if (!isPrinting())
        return;
    m_page = 1;
    m_x = 0;
    m_y = 0;
    // Ending the painter completes the output, so it must come before the rename.
    m_painter->end();
    m_painter.reset();
    if (!m_pdfPart.isEmpty()) {
        // Must run before endPainting(), which deletes whatever is still under the temporary name.
        // If the rename fails, the partial file goes and the target keeps its old content.
        const bool renamed = std::rename(QFile::encodeName(m_pdfPart).constData(),
                                         QFile::encodeName(m_pdfTarget).constData()) == 0;
        endPainting();
        // Thrown last, when the printer is already back in its idle state and can be used again.
        if (!renamed)
            throw printerError(QStringLiteral("The file %1 cannot be written").arg(m_pdfTarget));
    }
}

void Printer::killDoc()
{
    if (!isPrinting())
        return;
    // A real print job is dropped before the painter ends, as ending it would complete the job. A
    // PDF needs no abort: endPainting() deletes the temporary file and the target is never
    // touched.
    if (!printsToFile())
        m_printer->abort();
    m_page = 1;
    m_x = 0;
    m_y = 0;
    m_painter->end();
    m_painter.reset();
    endPainting();
}

// ---- The print position ------------------------------------------------------------------------

double Printer::unitX(int mode) const
{
    // Gives the number of twips in one unit of the mode; an unknown mode throws.
    switch (mode) {
    case ScaleTwips:
        return 1.0;
    case ScalePixels:
        return fromDevice(1.0);
    case ScaleCharacters:
        // Twelve characters to the inch: 1440 / 120.
        return 120.0;
    case ScaleInches:
        return kTwipsPerInch;
    default:
        throw KelError(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                       QStringLiteral("Printer"));
    }
}

double Printer::unitY(int mode) const
{
    // Only characters differ in height: 240 twips, or six lines to the inch.
    return mode == ScaleCharacters ? 240.0 : unitX(mode);
}

void Printer::setScaleMode(int mode)
{
    // Called only for its check: an invalid mode throws here, before it is stored, so the later
    // conversions can rely on m_scaleMode.
    unitX(mode);
    m_scaleMode = mode;
}

double Printer::scaleX(double value, int fromMode, int toMode) const
{
    // Goes through twips: 2 inches to characters is 2 x 1440 / 120 = 24.
    return value * unitX(fromMode) / unitX(toMode);
}

double Printer::scaleY(double value, int fromMode, int toMode) const
{
    // The same 2 inches are 2 x 1440 / 240 = 12 characters down the page.
    return value * unitY(fromMode) / unitY(toMode);
}

double Printer::currentX() const
{
    // The position is stored in twips, so changing the scale mode alters the number returned but
    // not the place on the page.
    return m_x / unitX(m_scaleMode);
}

double Printer::currentY() const
{
    return m_y / unitY(m_scaleMode);
}

void Printer::setCurrentX(double x)
{
    m_x = x * unitX(m_scaleMode);
}

void Printer::setCurrentY(double y)
{
    m_y = y * unitY(m_scaleMode);
}

double Printer::scaledWidth() const
{
    return scaleWidth() / unitX(m_scaleMode);
}

double Printer::scaledHeight() const
{
    return scaleHeight() / unitY(m_scaleMode);
}

double Printer::scaledTextWidth(const QString& text) const
{
    return textWidth(text) / unitX(m_scaleMode);
}

double Printer::scaledTextHeight(const QString& text) const
{
    return textHeight(text) / unitY(m_scaleMode);
}

double Printer::scaledCharWidth(QChar c) const
{
    return fromDevice(metrics().horizontalAdvance(c)) / unitX(m_scaleMode);
}

// Writes one line at the print position and moves the position on. Line breaks inside the text are
// removed, not followed: "a", CR LF, "b" prints as "ab".
void Printer::print(const QString& text, bool endLine)
{
    QPainter& p = painter();
    QString shown = text;
    shown.remove(u'\r');
    shown.remove(u'\n');
    const QFontMetricsF& m = metrics();
    // Kept as a fraction rather than rounded to whole dots, so pieces printed one after another
    // join without rounding gaps.
    const double dotsPerTwip = m_printer->resolution() / kTwipsPerInch;
    if (!shown.isEmpty()) {
        p.setPen(Qt::black);
        // The painter places text by its baseline, so adding the ascent makes the print position
        // the top of the line.
        p.drawText(QPointF(m_x * dotsPerTwip, m_y * dotsPerTwip + m.ascent()), shown);
    }
    // Also done for an empty text, which therefore leaves a blank line.
    if (endLine) {
        m_x = 0;
        m_y += fromDevice(m.height());
    } else {
        m_x += fromDevice(m.horizontalAdvance(shown));
    }
}

// The ends are given in the current scale mode, unlike drawLine(), which takes twips. The print
// position stays where it is.
void Printer::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    QPainter& p = painter();
    QPen pen(color, m_drawWidth);
    // A flat cap stops the line exactly at its ends, however thick the pen is.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const double dotsPerTwip = m_printer->resolution() / kTwipsPerInch;
    const double ux = unitX(m_scaleMode) * dotsPerTwip;
    const double uy = unitY(m_scaleMode) * dotsPerTwip;
    p.drawLine(QPointF(x1 * ux, y1 * uy), QPointF(x2 * ux, y2 * uy));
}

void Printer::setDrawWidth(int dots)
{
    // Keeps the width at one dot or more, so zero and negative values give the thinnest line.
    m_drawWidth = std::max(1, dots);
}

Printer::DeviceMeasures Printer::deviceMeasures() const
{
    const int dpi = m_printer->resolution();
    const QPageLayout layout = m_printer->pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The values are matched by position: resolution across and down, left and top margin,
    // printable size, full sheet size. All but the first two are in dots at that resolution.
    return {double(dpi),          double(dpi),           double(paint.left()),
            double(paint.top()),  double(paint.width()), double(paint.height()),
            double(full.width()), double(full.height())};
}

Printer::Installed::Installed(QStringList names) : m_previous(installedOverride())
{
    // The earlier list has been saved in m_previous by now, and the destructor puts it back.
    installedOverride() = std::move(names);
}

Printer::Installed::~Installed()
{
    installedOverride() = m_previous;
}
