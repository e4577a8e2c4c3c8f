#pragma once

#include <QRect>

class QWidget;

// Positions and sizes are written in twips (1440 to the inch): 15 twips to a pixel at 96 dpi,
// scaled by the screen's logical dpi.
class Twips
{
public:
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static double fromPixelsX(int pixels);
    static double fromPixelsY(int pixels);

    static QRect toPixels(double left, double top, double width, double height);
    // Places a widget by its position and size in twips.
    static void place(QWidget* widget, double left, double top, double width, double height);

    // The dpi used, for tests; 0 goes back to the screen's.
    static void setDpiOverride(double dpi);
    // The logical dpi in force (the override, else the primary screen's, else 96).
    static double dpiX();
    static double dpiY();
};
