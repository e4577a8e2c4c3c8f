/*
 * Stacks two arrow buttons and passes their clicks on as UpClick and DownClick; auto-repeat makes
 * a held button emit its signal again and again.
 */
#include "controls/calendar/UpDownButton.h"

#include <QToolButton>

UpDownButton::UpDownButton(QWidget* parent) : QWidget(parent)
{
    auto makeHalf = [this](Qt::ArrowType arrow) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        return button;
    };
    m_up = makeHalf(Qt::UpArrow);
    m_down = makeHalf(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &UpDownButton::UpClick);
    connect(m_down, &QToolButton::clicked, this, &UpDownButton::DownClick);
}

void UpDownButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    // The lower button takes the rounding remainder: a height of 21 gives 10 pixels above and 11
    // below.
    m_down->setGeometry(0, upper, width(), height() - upper);
}
