#pragma once

#include <QFont>
#include <QString>

// The faces the screens were laid out for: "MS Sans Serif" 8 pt on forms, Arial where a screen
// names it, at sizes given in twips. A machine without faces of those widths substitutes wider
// ones (DejaVu Sans is about a sixth wider), which cut labels and run past buttons; there the
// condensed form of the substitute stands in. Every font a screen sets goes through fitted().
class ScreenFont
{
public:
    // The form font of every window, before a screen changes it.
    static constexpr double FormPoints = 8.25;

    // The font with the stretch its face needs: none for a face of Arial's widths, condensed for
    // any other.
    static QFont fitted(QFont font);
    static QFont named(const QString& family, double points);
    // The application's default font: the form font, fitted.
    static void install();
    // True when the machine draws the family with a face of Arial's widths.
    static bool hasClassicWidths(const QFont& font);
};
