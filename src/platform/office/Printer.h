#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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
class Printer
{
public:
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;
    // The printer's own failure.
    static constexpr int PrinterError = 482;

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
    void newPage();
    void endDoc();
    void killDoc();
    bool isPrinting() const;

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

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QString m_pdfTarget;
    QString m_pdfPart;
};
