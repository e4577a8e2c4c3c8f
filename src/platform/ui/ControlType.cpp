/*
 * Gives Qt objects their classic control names and lists a window's controls by them. A name
 * registered on the object wins over one derived from its class, and an empty name means the
 * object is no control of its own. The listing walks the object tree depth first and uses each
 * child's name twice: to decide whether to list it and whether to look inside it. Names and tags
 * are stored as properties on the objects themselves, so they live exactly as long as their
 * control.
 */
#include "platform/ui/ControlType.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>

namespace {
const char* const TypeNameProperty = "kelTypeName";
const char* const TagProperty = "Tag";

// Containers whose children are controls of the same window.
bool holdsControls(const QObject* object, const QString& typeName)
{
    // An unnamed widget, such as a plain tab page, is passed through so that the controls on it
    // are still found.
    if (typeName.isEmpty())
        return true;
    // Any other named control ends the walk here, which keeps inner parts such as a combo box's
    // line edit out of the list.
    return typeName == QLatin1String("Frame") || typeName == QLatin1String("TabStrip") ||
           qobject_cast<const QMenuBar*>(object) || qobject_cast<const QMenu*>(object);
}

void collect(const QObject* parent, QList<QObject*>& list)
{
    for (QObject* child : parent->children()) {
        // Layouts, timers and other helpers are children too; actions are the one non-widget kind
        // let through, because they are menu entries.
        if (!child->isWidgetType() && !qobject_cast<QAction*>(child))
            continue;
        // A tab widget's own bar is part of it, not a second tab strip.
        if (qobject_cast<QTabBar*>(child) && qobject_cast<const QTabWidget*>(parent))
            continue;
        // A menu's own action stands for the menu itself.
        if (auto* menu = qobject_cast<const QMenu*>(parent); menu && menu->menuAction() == child)
            continue;
        // A control goes into the list before its contents: a frame holding a label gives the
        // frame, then the label.
        const QString name = ControlType::typeName(child);
        if (!name.isEmpty())
            list << child;
        if (holdsControls(child, name))
            collect(child, list);
    }
}
} // namespace

QString ControlType::typeName(const QObject* control)
{
    if (!control)
        return {};
    // The property is invalid only if no name was ever set, so even an empty registered name
    // overrides the class tests below.
    const QVariant registered = control->property(TypeNameProperty);
    if (registered.isValid())
        return registered.toString();
    // The most specific classes first: a radio button is also a push button's sibling, a list
    // widget is a list view.
    if (qobject_cast<const QRadioButton*>(control))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QCheckBox*>(control))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QPushButton*>(control))
        return QStringLiteral("CommandButton");
    if (qobject_cast<const QLabel*>(control))
        return QStringLiteral("Label");
    if (qobject_cast<const QGroupBox*>(control))
        return QStringLiteral("Frame");
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QTabWidget*>(control) || qobject_cast<const QTabBar*>(control))
        return QStringLiteral("TabStrip");
    if (qobject_cast<const QComboBox*>(control))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QListWidget*>(control))
        return QStringLiteral("ListBox");
    if (qobject_cast<const QTreeView*>(control))
        return QStringLiteral("TreeView");
    if (qobject_cast<const QListView*>(control))
        return QStringLiteral("ListView");
    // A separator is an action as well, so it also counts as a menu.
    if (qobject_cast<const QMenu*>(control) || qobject_cast<const QAction*>(control))
        return QStringLiteral("Menu");
    return {};
}

void ControlType::setTypeName(QObject* control, const QString& name)
{
    if (control)
        control->setProperty(TypeNameProperty, name);
}

QString ControlType::tag(const QObject* control)
{
    // A control without a tag gives the empty text, the same as no control at all.
    return control ? control->property(TagProperty).toString() : QString();
}

void ControlType::setTag(QObject* control, const QString& tag)
{
    if (control)
        control->setProperty(TagProperty, tag);
}

QList<QObject*> ControlType::controls(const QObject* window)
{
    QList<QObject*> list;
    // Only the window's descendants are listed, not the window itself; a null window gives an
    // empty list.
    if (window)
        collect(window, list);
    return list;
}
