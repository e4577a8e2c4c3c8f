/*
 * Converts lengths between twips and pixels by the dpi of each axis, and sets widget geometry from
 * the result. Each call looks the dpi up afresh, so a changed override acts on the next conversion
 * but leaves widgets already placed where they are. Pixels are rounded to whole numbers.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
double g_dpiOverride = 0;

double screenDpi(bool horizontal)
{
    if (g_dpiOverride > 0)
        return g_dpiOverride;
    // The screen is asked for only when a GUI application exists; a console program gets 96.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

double Twips::dpiX()
{
    return screenDpi(true);
}

double Twips::dpiY()
{
    return screenDpi(false);
}

int Twips::toPixelsX(double twips)
{
    return int(std::lround(twips * dpiX() / 1440.0));
}

int Twips::toPixelsY(double twips)
{
    return int(std::lround(twips * dpiY() / 1440.0));
}

double Twips::fromPixelsX(int pixels)
{
    return pixels * 1440.0 / dpiX();
}

double Twips::fromPixelsY(int pixels)
{
    return pixels * 1440.0 / dpiY();
}

QRect Twips::toPixels(double left, double top, double width, double height)
{
    // Position and size round separately: at 96 dpi a left of 7 and a width of 7 twips both give
    // 0, though 14 twips give 1.
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

void Twips::place(QWidget* widget, double left, double top, double width, double height)
{
    if (widget)
        widget->setGeometry(toPixels(left, top, width, height));
}

void Twips::setDpiOverride(double dpi)
{
    g_dpiOverride = dpi;
}
