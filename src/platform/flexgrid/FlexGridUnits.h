#pragma once

#include <QColor>

class QWidget;

// Twips and colour numbers of the surface: 15 twips per pixel at 96 dpi, scaled with the screen's
// logical dpi; colours are 24-bit numbers with red in the low byte.
class FlexGridUnits
{
public:
    static double twipsPerPixelX(const QWidget& widget);
    static double twipsPerPixelY(const QWidget& widget);
    static int toPixels(int twips, double twipsPerPixel);
    static int toTwips(int pixels, double twipsPerPixel);
    static QColor toColor(int color);
    static int fromColor(const QColor& color);
};
