/*
 * A left press arms the button and a left release inside it raises Click; a press of another
 * button in between disarms it.
 */
#include "workspace/PictureButton.h"

#include "platform/ui/ControlType.h"

#include <QMouseEvent>
#include <QPalette>

PictureButton::PictureButton(const QString& picture, const QString& toolTip, QWidget* parent) : QLabel(parent)
{
    ControlType::setTypeName(this, QStringLiteral("PictureBox"));
    setPixmap(QPixmap(picture));
    setAlignment(Qt::AlignCenter);
    setToolTip(toolTip);
    // Without this the white Window colour would not be painted behind the picture.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Raised last, so a slot that runs its own event loop finds the button already disarmed.
    if (click)
        emit Click();
}
