/*
 * The fitting size is worked out afresh at each paint from the current text, font and width, so
 * nothing has to be updated when one of them changes.
 */
#include "workspace/FitLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Below this a caption is no longer read comfortably; it is cut instead.
constexpr double SmallestPoints = 6.0;
} // namespace

QFont FitLabel::drawingFont() const
{
    QFont f = font();
    const double room = contentsRect().width();
    // A font set in pixels has no point size, so the loop needs the resolved one.
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFontInfo(f).pointSizeF());
    while (QFontMetricsF(f).horizontalAdvance(text()) > room && f.pointSizeF() - 0.5 >= SmallestPoints)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

void FitLabel::paintEvent(QPaintEvent* event)
{
    const QFont f = drawingFont();
    // A caption that fits keeps QLabel's own drawing.
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= contentsRect().width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(f);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}
