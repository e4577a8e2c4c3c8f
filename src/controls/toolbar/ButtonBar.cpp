/*
 * Lays out equally sized buttons in a row or column and reports their clicks and mouse moves as
 * signals of the bar. An image list must be bound before the first ordinary button is added, since
 * it supplies the picture and the slot size. Whatever changes the slot size or direction runs
 * relayout, which places each button by its index in m_buttons. The buttons are child widgets of
 * the bar, and the vector only keeps their order.
 */
#include "controls/toolbar/ButtonBar.h"

#include "controls/toolbar/ImageList.h"
#include "platform/error/KelError.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

namespace {
constexpr int DefaultPicture = 24;
constexpr int Padding = 8;
constexpr int Margin = 2;

} // namespace

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends the bar its own move events only while a mouse button is held
    // down.
    setMouseTracking(false);
}

ButtonBarButton* ButtonBar::addButton(const QString& key, const QString& caption, const QString& imageKey)
{
    // The checks and the picture lookup come before the button is created, so a failure leaves the
    // bar as it was. A blank key is not checked and may repeat.
    if (!key.isEmpty() && buttonByKey(key))
        throw KelError(35602, QStringLiteral("Key is not unique in collection"),
                       QStringLiteral("ButtonBar::addButton"));
    if (!m_images)
        throw KelError(35613, QStringLiteral("ImageList must be initialized before it can be used"),
                       QStringLiteral("ButtonBar::addButton"));
    const QPixmap picture = m_images->picture(imageKey);

    auto* button = new ButtonBarButton(ButtonBarButton::Ordinary, this);
    button->setKey(key);
    button->setImageKey(imageKey);
    button->setIcon(QIcon(picture));
    button->setIconSize(m_images->pictureSize().isEmpty() ? picture.size() : m_images->pictureSize());
    button->setCaption(caption);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, button] { emit ButtonClick(button); });
    m_buttons.push_back(button);
    // The first caption makes every slot taller, so the buttons already there must move or grow
    // too. Later buttons only need placing; the flag holds until clear.
    if (!caption.isEmpty() && !m_captions) {
        m_captions = true;
        relayout();
    } else {
        place(button, count() - 1);
    }
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    updateGeometry();
    return button;
}

ButtonBarButton* ButtonBar::addPlaceholder()
{
    auto* button = new ButtonBarButton(ButtonBarButton::Placeholder, this);
    m_buttons.push_back(button);
    place(button, count() - 1);
    button->show();
    updateGeometry();
    return button;
}

void ButtonBar::clear()
{
    // A host may rebuild the bar from inside a button's own click: the old buttons leave the bar
    // at once and are deleted once that click is over.
    for (ButtonBarButton* button : m_buttons) {
        button->removeEventFilter(this);
        button->disconnect(this);
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_captions = false;
    updateGeometry();
}

ButtonBarButton* ButtonBar::button(int index) const
{
    return index >= 0 && index < count() ? m_buttons[std::size_t(index)] : nullptr;
}

ButtonBarButton* ButtonBar::buttonByKey(const QString& key) const
{
    // Placeholders are passed over because their key is blank and would otherwise match a search
    // for a blank key.
    for (ButtonBarButton* button : m_buttons)
        if (button->ButtonStyle() == ButtonBarButton::Ordinary && button->Key() == key)
            return button;
    return nullptr;
}

void ButtonBar::setImageList(const ImageList* list)
{
    // The list is not owned and must outlive its use here. Slots take the new size, but buttons
    // already on the bar keep their icons.
    m_images = list;
    relayout();
}

QSize ButtonBar::buttonSize() const
{
    QSize picture = m_images ? m_images->pictureSize() : QSize();
    if (picture.isEmpty())
        picture = QSize(DefaultPicture, DefaultPicture);
    const int captionHeight = m_captions ? fontMetrics().height() : 0;
    return QSize(picture.width() + Padding, picture.height() + Padding + captionHeight);
}

double ButtonBar::ButtonWidth() const
{
    return Twips::fromPixelsX(buttonSize().width());
}

double ButtonBar::ButtonHeight() const
{
    return Twips::fromPixelsY(buttonSize().height());
}

void ButtonBar::setAlign(int align)
{
    if (align == m_align)
        return;
    m_align = align;
    relayout();
}

void ButtonBar::setPainting(bool on)
{
    setUpdatesEnabled(on);
    if (on)
        repaint();
}

QSize ButtonBar::sizeHint() const
{
    const QSize one = buttonSize();
    // An empty bar still asks for the room of one button. Three buttons of 32 by 32 in a row ask
    // for 96 by 36.
    const int n = std::max(count(), 1);
    return vertical() ? QSize(one.width() + 2 * Margin, one.height() * n)
                      : QSize(one.width() * n, one.height() + 2 * Margin);
}

void ButtonBar::place(ButtonBarButton* button, int index) const
{
    const QSize one = buttonSize();
    if (vertical())
        button->setGeometry(Margin, index * one.height(), one.width(), one.height());
    else
        button->setGeometry(index * one.width(), Margin, one.width(), one.height());
}

void ButtonBar::relayout()
{
    for (int i = 0; i < count(); ++i)
        place(m_buttons[std::size_t(i)], i);
    updateGeometry();
}

bool ButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    // Moves over a button go to the button, so they are caught here and mapped to the bar's
    // coordinates. The event is then passed on, so the button still handles it. Placeholders need
    // no filter, as they let the mouse through to the bar.
    if (event->type() == QEvent::MouseMove) {
        if (auto* button = qobject_cast<ButtonBarButton*>(watched)) {
            auto* move = static_cast<QMouseEvent*>(event);
            reportMove(move, button->mapToParent(move->position().toPoint()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ButtonBar::mouseMoveEvent(QMouseEvent* event)
{
    reportMove(event, event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void ButtonBar::reportMove(const QMouseEvent* event, const QPoint& barPoint)
{
    emit MouseMove(InputCodes::buttons(event->buttons()), InputCodes::shiftState(event->modifiers()),
                   float(Twips::fromPixelsX(barPoint.x())), float(Twips::fromPixelsY(barPoint.y())));
}
