#include "workspace/CaptionFit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

namespace {
// Below this a caption is no longer read comfortably; it is cut instead.
constexpr double SmallestPoints = 6.0;
} // namespace

void CaptionFit::shrink(QLabel* label)
{
    const double room = label->contentsRect().width();
    QFont font = label->font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    if (QFontMetricsF(font).horizontalAdvance(label->text()) <= room)
        return;
    while (QFontMetricsF(font).horizontalAdvance(label->text()) > room &&
           font.pointSizeF() - 0.5 >= SmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}
