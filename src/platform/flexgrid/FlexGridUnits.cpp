#include "platform/flexgrid/FlexGridUnits.h"

#include "platform/ui/Twips.h"

#include <QWidget>
#include <QtMath>

// The surface measures as the rest of the program does, so twips given to a grid and to the
// controls around it land on the same pixels.
double FlexGridUnits::twipsPerPixelX()
{
    return 1440.0 / Twips::dpiX();
}

double FlexGridUnits::twipsPerPixelY()
{
    return 1440.0 / Twips::dpiY();
}

int FlexGridUnits::toPixels(int twips, double twipsPerPixel)
{
    return qRound(twips / twipsPerPixel);
}

int FlexGridUnits::toTwips(int pixels, double twipsPerPixel)
{
    return qRound(pixels * twipsPerPixel);
}

QColor FlexGridUnits::toColor(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int FlexGridUnits::fromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
