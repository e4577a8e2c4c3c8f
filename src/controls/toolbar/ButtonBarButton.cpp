/*
 * Sets up a flat button that takes no focus by click or Tab, and converts its pixel geometry to
 * twips on each call.
 */
#include "controls/toolbar/ButtonBarButton.h"

#include "platform/ui/Twips.h"

ButtonBarButton::ButtonBarButton(Style style, QWidget* parent) : QToolButton(parent), m_style(style)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to the bar beneath, so a placeholder cannot be clicked.
    if (style == Placeholder)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ButtonBarButton::setCaption(const QString& caption)
{
    setText(caption);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

double ButtonBarButton::Left() const
{
    return Twips::fromPixelsX(x());
}

double ButtonBarButton::Top() const
{
    return Twips::fromPixelsY(y());
}

double ButtonBarButton::Width() const
{
    return Twips::fromPixelsX(width());
}

double ButtonBarButton::Height() const
{
    return Twips::fromPixelsY(height());
}
