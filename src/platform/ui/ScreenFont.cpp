#include "platform/ui/ScreenFont.h"

#include <QApplication>
#include <QFontInfo>

namespace {

// Faces drawn to Arial's widths, so the screens' sizes fit them as they are.
bool classicFace(const QString& family)
{
    return family.startsWith(QLatin1String("Arial")) || family == QLatin1String("Liberation Sans") ||
           family == QLatin1String("Arimo") || family == QLatin1String("Microsoft Sans Serif") ||
           family == QLatin1String("MS Sans Serif");
}

} // namespace

bool ScreenFont::hasClassicWidths(const QFont& font)
{
    QFont plain = font;
    plain.setStretch(QFont::Unstretched);
    return classicFace(QFontInfo(plain).family());
}

QFont ScreenFont::fitted(QFont font)
{
    font.setStretch(hasClassicWidths(font) ? QFont::Unstretched : QFont::Condensed);
    return font;
}

QFont ScreenFont::named(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return fitted(font);
}

void ScreenFont::install()
{
    // Where Arial has its own widths and the form face none, Arial is the nearer of the two.
    QFont form = named(QStringLiteral("MS Sans Serif"), FormPoints);
    if (!hasClassicWidths(form) && hasClassicWidths(QFont(QStringLiteral("Arial"))))
        form = named(QStringLiteral("Arial"), FormPoints);
    QApplication::setFont(form);
}
