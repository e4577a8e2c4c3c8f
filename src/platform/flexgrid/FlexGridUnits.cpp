#include "platform/flexgrid/FlexGridUnits.h"

#include <QWidget>
#include <QtMath>

double FlexGridUnits::twipsPerPixelX(const QWidget& widget)
{
    const int dpi = widget.logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double FlexGridUnits::twipsPerPixelY(const QWidget& widget)
{
    const int dpi = widget.logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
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
