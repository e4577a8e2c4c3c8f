#include "platform/office/Printer.h"

#include "platform/error/KelError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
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

constexpr double kTwipsPerInch = 1440.0;
// A picture pixel on paper, as on a screen of 96 dots to the inch.
constexpr double kTwipsPerPicturePixel = 15.0;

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
    printerInstance() = nullptr;
}
} // namespace

Printer& Printer::current()
{
    if (!printerInstance()) {
        printerInstance() = new Printer();
        qAddPostRoutine(releasePrinter);
    }
    return *printerInstance();
}

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(9);
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    const QStringList names = installedNames();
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
    if (isPrinting())
        return;
    if (name.compare(pdfPrinterName(), Qt::CaseInsensitive) == 0) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        if (m_printer->outputFileName().isEmpty())
            m_printer->setOutputFileName(defaultPdfFile());
        return;
    }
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
    return isPrinting() && printsToFile() ? m_pdfTarget : m_printer->outputFileName();
}

void Printer::setOutputFile(const QString& path)
{
    if (isPrinting() || path.isEmpty())
        return;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
}

int Printer::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void Printer::setOrientation(int orientation)
{
    m_printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::setFont(const QFont& font)
{
    m_font = font;
    if (isPrinting())
        m_painter->setFont(m_font);
}

double Printer::fromDevice(double pixels) const
{
    return pixels * kTwipsPerInch / m_printer->resolution();
}

double Printer::scaleWidth() const
{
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
    return fromDevice(1.0);
}

double Printer::textWidth(const QString& text) const
{
    const QFontMetricsF metrics(m_font, m_printer.get());
    double widest = 0.0;
    for (const QString& line : withPlainBreaks(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return fromDevice(widest);
}

double Printer::textHeight(const QString& text) const
{
    const QFontMetricsF metrics(m_font, m_printer.get());
    const qsizetype lines = withPlainBreaks(text).count(u'\n') + 1;
    return fromDevice(metrics.height() * double(lines));
}

int Printer::toDeviceX(double twips) const
{
    return int(std::lround(twips * m_printer->resolution() / kTwipsPerInch));
}

int Printer::toDeviceY(double twips) const
{
    return toDeviceX(twips);
}

QPainter& Printer::painter()
{
    if (isPrinting())
        return *m_painter;
    if (printsToFile()) {
        m_pdfTarget = m_printer->outputFileName().isEmpty() ? defaultPdfFile() : m_printer->outputFileName();
        const QFileInfo target(m_pdfTarget);
        QDir().mkpath(target.absolutePath());
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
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
        m_painter.reset();
        endPainting();
        throw printerError(QStringLiteral("The printer %1 cannot print").arg(deviceName()));
    }
    m_painter->setFont(m_font);
    return *m_painter;
}

bool Printer::isPrinting() const
{
    return m_painter && m_painter->isActive();
}

// Puts the PDF printer's own file name back after a document, kept or not.
void Printer::endPainting()
{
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
    p.setPen(QPen(color, 0));
    p.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void Printer::printText(double x, double y, const QString& text)
{
    QPainter& p = painter();
    p.setPen(Qt::black);
    p.drawText(QRectF(toDeviceX(x), toDeviceY(y), 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               text);
}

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
    const double sourceHeight = std::min(double(picture.height()), height / kTwipsPerPicturePixel);
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(sourceWidth * kTwipsPerPicturePixel),
                        toDeviceY(sourceHeight * kTwipsPerPicturePixel));
    p.drawPixmap(target, picture, QRectF(0, 0, sourceWidth, sourceHeight));
}

void Printer::newPage()
{
    painter();
    if (!m_printer->newPage())
        throw printerError(QStringLiteral("The printer %1 cannot start a page").arg(deviceName()));
}

void Printer::endDoc()
{
    if (!isPrinting())
        return;
    m_painter->end();
    m_painter.reset();
    if (!m_pdfPart.isEmpty()) {
        const bool renamed = std::rename(QFile::encodeName(m_pdfPart).constData(),
                                         QFile::encodeName(m_pdfTarget).constData()) == 0;
        endPainting();
        if (!renamed)
            throw printerError(QStringLiteral("The file %1 cannot be written").arg(m_pdfTarget));
    }
}

void Printer::killDoc()
{
    if (!isPrinting())
        return;
    if (!printsToFile())
        m_printer->abort();
    m_painter->end();
    m_painter.reset();
    endPainting();
}

Printer::Installed::Installed(QStringList names) : m_previous(installedOverride())
{
    installedOverride() = std::move(names);
}

Printer::Installed::~Installed()
{
    installedOverride() = m_previous;
}
