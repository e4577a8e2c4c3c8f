/*
 * Checks that walking a window lists its controls under their classic type names, in order of
 * creation with the contents of a container right after it. A window of ordinary Qt widgets is
 * built, the walk is flattened to "name:type" words, and the whole list is compared at once, so a
 * missing, extra or misplaced control shows.
 */
#include "platform/ui/ControlType.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList namesOf(const QList<QObject*>& controls)
{
    QStringList names;
    for (QObject* control : controls)
        names << control->objectName() + QLatin1Char(':') + ControlType::typeName(control);
    return names;
}

template <typename T> T* make(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TEST(ControlType, WindowControlsAreWalkedWithTheirClassicNames)
{
    QWidget window;
    make<QLabel>(&window, "lbl_user");
    auto* frame = make<QGroupBox>(&window, "Fr_user");
    make<QLineEdit>(frame, "usr");
    auto* option = make<QRadioButton>(frame, "lg");
    ControlType::setTag(option, QStringLiteral("E"));
    make<QCheckBox>(frame, "chk_all");
    make<QPushButton>(frame, "bt_connect");
    auto* tabs = make<QTabWidget>(&window, "tab_main");
    // Made without a parent because addTab takes it over. The page itself is not listed, but its
    // label is.
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("one"));
    make<QLabel>(page, "lbl_page");
    // Our own control: listed under its registered name, its inner parts are not controls of the window.
    auto* own = make<QWidget>(&window, "grd_main");
    // The registered name also closes the widget to the walk, so "inner" must not appear below.
    ControlType::setTypeName(own, QStringLiteral("KelGrid"));
    make<QLineEdit>(own, "inner");
    auto* bar = make<QMenuBar>(&window, "bar");
    bar->addMenu(QStringLiteral("File"))->setObjectName(QStringLiteral("mnu_file"));

    // The menu bar is left out and only its menu is listed. Comparing joined standard strings
    // makes a failure print readable text.
    EXPECT_EQ(namesOf(ControlType::controls(&window)).join(QLatin1Char(' ')).toStdString(),
              (QStringList{"lbl_user:Label", "Fr_user:Frame", "usr:TextBox", "lg:OptionButton",
                           "chk_all:CheckBox", "bt_connect:CommandButton", "tab_main:TabStrip",
                           "lbl_page:Label", "grd_main:KelGrid", "mnu_file:Menu"})
                  .join(QLatin1Char(' '))
                  .toStdString());
    EXPECT_EQ(ControlType::tag(option), QStringLiteral("E"));
    // A control that was never given a tag has an empty one.
    EXPECT_EQ(ControlType::tag(frame), QString());
}

} // namespace
