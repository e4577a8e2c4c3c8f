// The shipment screens' helpers: enabling controls by type, the controls of a frame, focus,
// pointer and quantities.

#include "shared/ScreenHelpers.h"

#include "platform/ui/ControlType.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/PendingEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Types whose tab behaviour EnableControl leaves alone: just the enabled state changes. The type
// name is upper-cased before the look-up, so an entry added here must be in capitals or it will
// not match.
const QStringList& enabledOnly()
{
    static const QStringList types = {QStringLiteral("FRAME"),      QStringLiteral("LABEL"),
                                      QStringLiteral("MSFLEXGRID"), QStringLiteral("SHAPE"),
                                      QStringLiteral("KELGRID"),    QStringLiteral("KELCHECKVIEW"),
                                      QStringLiteral("TABSTRIP"),   QStringLiteral("OPTIONBUTTON")};
    return types;
}

// Types that also join or leave the tab order with their enabled state. EnableControl asks
// enabledOnly first, so a type put in both lists would not have its tab stop changed.
const QStringList& enabledAndTabStop()
{
    static const QStringList types = {QStringLiteral("KELCOMBOBOX"),    QStringLiteral("Q_CALOCX"),
                                      QStringLiteral("KELTREEVIEW"),    QStringLiteral("LISTBOX"),
                                      QStringLiteral("CHECKBOX"),       QStringLiteral("COMBOBOX"),
                                      QStringLiteral("PICTUREBOX"),     QStringLiteral("COMMANDBUTTON"),
                                      QStringLiteral("TOOLBARCONTROL"), QStringLiteral("DCCOST")};
    return types;
}

// A control with an "Enabled" property of its own (a panel that enables only its buttons) is
// enabled through it; any other widget as a whole.
void setControlEnabled(QObject* control, bool enabled)
{
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty("Enabled");
    // A read-only "Enabled" property does not count: such a control falls through to the widget's
    // own setEnabled.
    if (index >= 0 && meta->property(index).isWritable()) {
        control->setProperty("Enabled", enabled);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
}

// Switching the tab stop off leaves ClickFocus, so the control is passed over by the Tab key but
// can still be entered with the mouse.
void setTabStop(QObject* control, bool on)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// The three editors share no base class that offers setReadOnly, so each is tried in turn; a
// control of another class is left as it is, without an error.
void setLocked(QObject* control, bool locked)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setReadOnly(locked);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->setReadOnly(locked);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setReadOnly(locked);
}

// The number a text box holds by IsValidNumber, 0 when it holds none.
double quantityOf(const QString& text)
{
    if (text.isEmpty() || !Globals::IsValidNumber(text))
        return 0;
    QString digits = text;
    bool negative = false;
    // The plain minus and the configured negative sign are both tried, at the front and at the
    // end. With a decimal comma, "12,5-" loses its sign, becomes "12.5" and gives -12.5.
    for (const QString& sign : {QStringLiteral("-"), Globals::GetNegativeSign()}) {
        // Any text starts with an empty string, so an empty configured sign would turn each
        // quantity negative.
        if (sign.isEmpty())
            continue;
        if (digits.startsWith(sign)) {
            digits.remove(0, sign.size());
            negative = true;
        } else if (digits.endsWith(sign)) {
            digits.chop(sign.size());
            negative = true;
        }
    }
    digits.replace(Globals::GetDecimalSeparator(), QStringLiteral("."));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

} // namespace

// Picks the treatment by the control's type name. A null control is ignored, and a type found in
// neither list that is not a text box stays unchanged.
void ScreenHelpers::EnableControl(QObject* control, bool enabled) const
{
    try {
        if (!control)
            return;
        const QString type = ControlType::typeName(control).toUpper();
        if (enabledOnly().contains(type)) {
            setControlEnabled(control, enabled);
        } else if (type == QLatin1String("TEXTBOX")) {
            // A text box is locked instead of disabled: it turns read-only, takes the button
            // colour as its background and leaves the tab order, while its text can still be
            // selected and copied.
            setLocked(control, !enabled);
            if (auto* widget = qobject_cast<QWidget*>(control)) {
                QPalette palette = widget->palette();
                // Colours come from the application's palette, because the widget's own Base may
                // already be the grey set by an earlier disabling; enabling can then bring back
                // the normal background.
                const QPalette system = QApplication::palette();
                palette.setColor(QPalette::Base, system.color(enabled ? QPalette::Base : QPalette::Button));
                widget->setPalette(palette);
            }
            setTabStop(control, enabled);
        } else if (enabledAndTabStop().contains(type)) {
            setControlEnabled(control, enabled);
            setTabStop(control, enabled);
        }
    } catch (...) {
        RaiseError(QStringLiteral("EnableControl"));
    }
}

void ScreenHelpers::SetEnabled(const QList<QObject*>& controls, bool enabled) const
{
    try {
        for (QObject* control : controls)
            EnableControl(control, enabled);
    } catch (...) {
        RaiseError(m_config.screenName + QStringLiteral(".SetEnabled()"));
    }
}

// Returns a flat list: a frame is replaced by the controls inside it, at any depth. A container
// with box A and a frame holding box B gives A and B, without the frame. A null container gives an
// empty list.
QList<QObject*> ScreenHelpers::GetContainedControlsChain(const QObject* container) const
{
    try {
        QList<QObject*> answer;
        if (!container)
            return answer;
        // Each level of the recursion walks the controls of the whole screen and keeps those whose
        // direct parent is the container, so the order follows ControlType::controls.
        for (QObject* control : ControlType::controls(m_screen)) {
            // Under this setting a call for the screen itself returns nothing, since its direct
            // children are the ones skipped.
            if (m_config.contained == Contained::SkipPlacedOnScreen && control->parent() == m_screen)
                continue;
            if (m_config.contained == Contained::SkipCustomerEditors &&
                ControlType::typeName(control).compare(QLatin1String("DC_Customer"), Qt::CaseInsensitive) ==
                    0)
                continue;
            if (control->parent() != container)
                continue;
            if (ControlType::typeName(control).toUpper() == QLatin1String("FRAME"))
                answer += GetContainedControlsChain(control);
            else
                answer << control;
        }
        return answer;
    } catch (...) {
        RaiseError(m_config.screenName + QStringLiteral(".GetContainedControlsChain()"));
    }
}

void ScreenHelpers::SetTextBoxFocus(QLineEdit* textBox) const
{
    try {
        if (!textBox)
            return;
        // The whole text is selected, so the next key typed replaces it.
        textBox->setSelection(0, int(textBox->text().size()));
        textBox->setFocus();
    } catch (...) {
        RaiseError(m_config.screenName + QStringLiteral(".SetTextBoxFocus"));
    }
}

void ScreenHelpers::PointerBusy()
{
    // Events are processed on both sides of the change, so waiting handlers can run inside this
    // call. The caller's state must already be consistent here.
    PendingEvents::process();
    MousePointer::set(MousePointer::Hourglass);
    PendingEvents::process();
}

// Sets the default pointer whatever was shown before. Nothing is counted, so in nested use the
// first PointerNormal ends the hourglass for the outer work too; ScreenLock is the counted form.
void ScreenHelpers::PointerNormal()
{
    PendingEvents::process();
    MousePointer::set(MousePointer::Default);
    PendingEvents::process();
}

double ScreenHelpers::Max(double a, double b) const
{
    return a > b ? a : b;
}

// An empty or invalid text counts as 0. With weight "12" and real "10" the result is 10 when
// realFirst is set and 12 otherwise; with real empty it is 12 both ways.
double ScreenHelpers::GetCurrentQty(const QString& weightText, const QString& realText, bool realFirst) const
{
    try {
        const double weight = quantityOf(weightText);
        const double real = quantityOf(realText);
        if (realFirst)
            return real != 0 ? real : weight;
        return Max(weight, real);
    } catch (...) {
        RaiseError(m_config.screenName + QStringLiteral(".GetCurrentQty()"));
    }
}
