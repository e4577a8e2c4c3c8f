#include "platform/ui/ScreenFont.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The texts the screens were drawn for fit the twips they were given, whatever faces this machine
// has: the form font is the classic size, and a face wider than Arial's is condensed.
TEST(ScreenFont, TheFormFontFitsTheSizesTheScreensWereDrawnFor)
{
    ScreenFont::install();
    const QFont form = QApplication::font();
    EXPECT_DOUBLE_EQ(form.pointSizeF(), ScreenFont::FormPoints);
    EXPECT_EQ(form.stretch(),
              ScreenFont::hasClassicWidths(form) ? int(QFont::Unstretched) : int(QFont::Condensed));
    // A label of 720 twips (48 pixels at 96 dpi) holds "Operator"; a button of 810 "Annuleren".
    const QFontMetrics metrics(form);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Operator")), 48);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Annuleren")), 54 - 8);

    // A family a screen names is fitted to its own face, not to the one it replaces.
    for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")}) {
        const QFont named = ScreenFont::named(family, 10);
        EXPECT_EQ(named.family(), family);
        EXPECT_DOUBLE_EQ(named.pointSizeF(), 10);
        EXPECT_EQ(named.stretch(),
                  ScreenFont::hasClassicWidths(named) ? int(QFont::Unstretched) : int(QFont::Condensed));
    }
}

} // namespace
