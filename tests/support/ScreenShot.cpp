/*
 * Finds texts that do not fit their controls and makes pictures of windows. cutTexts walks a
 * window and its descendants, picks one of three fit checks by widget type and turns each failure
 * into a line through cutOf; the checks share textWidth. saveScreenShot stores the picture and
 * then runs the same walk, while sideBySide works on finished images alone.
 */
#include "ScreenShot.h"

#include "TestOutput.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {

// The width the text needs on one line (the widest line of a text with line breaks).
int textWidth(const QWidget* widget, const QString& text)
{
    int widest = 0;
    QString plain = text;
    // The mnemonic marker takes no room on screen, so "&Save" is measured as "Save".
    plain.remove(QLatin1Char('&'));
    for (const QString& line : plain.split(QLatin1Char('\n')))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

QString cutOf(const QWidget* widget, const QString& text)
{
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName()) +
           QStringLiteral(": ") + text;
}

bool labelFits(const QLabel* label)
{
    // An empty text has nothing to cut, and a wrapped or rich text has no single-line width to
    // compare, so these count as fitting.
    if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
        return true;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // A negative indent means Qt picks one itself and counts as 0 here. The height has two pixels
    // of tolerance: a font 16 high passes in a room of 14 and fails at 13.
    return textWidth(label, label->text()) + std::max(label->indent(), 0) <= room.width() &&
           label->fontMetrics().height() <= room.height() + 2;
}

bool buttonFits(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return true;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The style keeps room for the indicator of a radio button or check box, so each has its own
    // contents rectangle; other buttons are measured as push buttons.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    // An icon 16 wide takes 20 pixels from the text, its gap included.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return textWidth(button, button->text()) + icon <= room.width();
}

bool frameFits(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return true;
    return textWidth(box, box->title()) + 12 <= box->width();
}

} // namespace

QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren gives only descendants, so the window is added to be checked itself.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // isVisibleTo asks whether the widget would show once the window does, so a window not yet
        // shown can be checked too.
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget); label && !labelFits(label))
            cut << cutOf(label, label->text());
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget); button && !buttonFits(button))
            cut << cutOf(button, button->text());
        else if (const auto* box = qobject_cast<QGroupBox*>(widget); box && !frameFits(box))
            cut << cutOf(box, box->title());
    }
    return cut;
}

QStringList saveScreenShot(QWidget* window, const QString& name)
{
    window->grab().save(testOutputFile(name));
    return cutTexts(window);
}

QImage sideBySide(const QImage& left, const QImage& right)
{
    // Pictures 100 and 60 wide give one of 168, the right one starting at x = 108; below the
    // shorter one the white fill stays.
    QImage both(left.width() + right.width() + 8, std::max(left.height(), right.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + 8, 0, right);
    painter.end();
    return both;
}
