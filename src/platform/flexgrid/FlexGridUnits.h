#pragma once

#include <QColor>

// Twips and colour numbers of the surface: twips as the program's Twips measures them; colours are 24-bit
// numbers with red in the low byte.
class FlexGridUnits
{
public:
    static double twipsPerPixelX();
    static double twipsPerPixelY();
    static int toPixels(int twips, double twipsPerPixel);
    static int toTwips(int pixels, double twipsPerPixel);
    static QColor toColor(int color);
    static int fromColor(const QColor& color);
};
