#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPixmap;
class QPrinter;
class QRect;

// The printer the program prints on: one for the whole program, so the printer, paper and font
// chosen for one print stay for the next. Positions and sizes are in twips (1440 to the inch)
// from the top-left corner of the page's printable area. A document starts with the first thing
// drawn and goes to the printer with endDoc(); killDoc() discards it. Where no printer is
// installed the program prints to a PDF file: the PDF printer writes into a temporary file beside
// the chosen one and renames it when the document ends, so a failed print leaves no half file.
//
// Beside the members in twips the printer keeps a print position in its scale mode, for screens
// that print line by line: the position, the text measures, print() and line() are in the scale
// (twips, printer dots, characters of 1/12 by 1/6 inch, or inches); every other member stays in
// twips whatever the scale.
class Printer
{
public:
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;
    // The printer's own failure.
    static constexpr int PrinterError = 482;
    // Scale modes.
    static constexpr int ScaleTwips = 1;
    static constexpr int ScalePixels = 3;
    static constexpr int ScaleCharacters = 4;
    static constexpr int ScaleInches = 5;
    // A scale mode the printer does not know.
    static constexpr int InvalidPropertyValue = 380;

    // The device's own measures in its dots, as the printing system reports them for the page
    // set up now: dots per inch, the offset of the printable area from the paper's corner, the
    // printable size and the paper size.
    struct DeviceMeasures
    {
        double pixelsPerInchX = 0;
        double pixelsPerInchY = 0;
        double offsetX = 0;
        double offsetY = 0;
        double printableWidth = 0;
        double printableHeight = 0;
        double paperWidth = 0;
        double paperHeight = 0;
    };

    // The name the PDF printer goes by.
    static QString pdfPrinterName();
    // The installed printers, or the PDF printer alone where none is installed.
    static QStringList installedNames();
    static Printer& current();

    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QString deviceName() const;
    // Makes one of installedNames() the printer printed on; another name changes nothing.
    void setDeviceName(const QString& name);
    bool printsToFile() const;
    // The PDF file the PDF printer writes.
    QString outputFile() const;
    void setOutputFile(const QString& path);
    int orientation() const;
    void setOrientation(int orientation);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);

    // The printable size of the page, and the size of one of the printer's dots.
    double scaleWidth() const;
    double scaleHeight() const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // Printed width of the widest line and height of the lines of a text in the printer's font.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    int toDeviceX(double twips) const;
    int toDeviceY(double twips) const;

    void drawLine(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    // Plain text with its top-left corner at (x, y).
    void printText(double x, double y, const QString& text);
    // Text in a rectangle of device pixels: format 0 left, 1 centred, 2 right; always top-aligned,
    // clipped to the rectangle, broken into lines only where the text breaks its lines.
    void drawText(const QRect& devicePixels, const QString& text, int format);
    // The region of `width` x `height` twips from the picture's top-left corner, unscaled (a
    // picture pixel is 15 twips), with its top-left corner at (x, y).
    void paintPicture(const QPixmap& picture, double x, double y, double width, double height);
    // Ends the page; the next one starts at position (0, 0).
    void newPage();
    // Ends the document; the page number and the position start again.
    void endDoc();
    void killDoc();
    bool isPrinting() const;
    // The number of the page being printed, from 1.
    int page() const { return m_page; }

    // ---- The print position, in the scale mode ----------------------------------------------
    int scaleMode() const { return m_scaleMode; }
    // Raises InvalidPropertyValue for a mode other than those above; the position stays where
    // it is on the paper.
    void setScaleMode(int mode);
    // A length converted between two scale modes (printer dots in the printer's resolution).
    double scaleX(double value, int fromMode, int toMode) const;
    double scaleY(double value, int fromMode, int toMode) const;
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    // The printable size of the page in the scale.
    double scaledWidth() const;
    double scaledHeight() const;
    double scaledTextWidth(const QString& text) const;
    double scaledTextHeight(const QString& text) const;
    double scaledCharWidth(QChar c) const;
    // Prints one line of text at the position in the font: ending the line puts the position at
    // the start of the next one (x 0), else after the text. Line breaks in the text are not drawn.
    void print(const QString& text, bool endLine);
    // A line of drawWidth() dots from one point to another.
    void line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    int drawWidth() const { return m_drawWidth; }
    // At least 1 dot.
    void setDrawWidth(int dots);
    DeviceMeasures deviceMeasures() const;

    QPrinter& qprinter() { return *m_printer; }

    // While an Installed object lives (tests), installedNames() gives its list.
    class Installed
    {
    public:
        explicit Installed(QStringList names);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        std::optional<QStringList> m_previous;
    };

private:
    Printer();
    QPainter& painter();
    void endPainting();
    double fromDevice(double pixels) const;
    // Twips per unit of a scale mode, across and down.
    double unitX(int mode) const;
    double unitY(int mode) const;
    // The measures of the font on the device, as its painter draws it.
    const QFontMetricsF& metrics() const;

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    bool m_fontChanged = false;
    // Measures of the fonts used lately, so a print that switches between a few fonts measures
    // each text without making its metrics again.
    struct FontMetrics
    {
        QFont font;
        int dpi;
        QFontMetricsF metrics;
    };
    mutable std::vector<FontMetrics> m_metrics;
    mutable std::size_t m_currentMetrics = 0;
    int m_scaleMode = ScaleTwips;
    // The print position, in twips.
    double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    int m_page = 1;
    QString m_pdfTarget;
    QString m_pdfPart;
};
