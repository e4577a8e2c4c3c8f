/*
 * Wraps Qt's tab bar, which counts from 0, in positions that count from 1, and merges two Qt
 * signals into Click. A changed selection clicks unless m_quiet is set, as add and remove do while
 * Qt moves the selection itself.
 */
#include "workspace/TabStrip.h"

#include "platform/error/ScopeGuard.h"

namespace {
// Places in the string list kept as tab data; add must write the key and tag in this order.
constexpr int KeyRole = 0;
constexpr int TagRole = 1;
} // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    // Tabs hang from what stands above the strip; narrow ones, so that a strip as wide as the
    // tree panel holds its three captions.
    setShape(QTabBar::RoundedSouth);
    setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 2px 6px; margin-right: -1px; border: 1px solid #9a9a9a; border-top: none;"
        " border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QTabBar::tab:!selected { margin-bottom: 2px; }"));
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (!m_quiet)
            emit Click();
    });
    // A press on the chosen tab changes nothing, but is a click all the same.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt sends this signal before it moves the selection, so a press on another tab fails the
        // comparison and clicks only once, through currentChanged. A press beside the tabs gives
        // -1.
        if (index >= 0 && index == currentIndex())
            emit Click();
    });
}

int TabStrip::add(const QString& caption, const QString& key, const QString& tag)
{
    // Qt makes the first tab added the current one, which would otherwise raise Click.
    m_quiet = true;
    ScopeGuard loud([this] { m_quiet = false; });
    const int index = addTab(caption);
    setTabData(index, QStringList{key, tag});
    return index + 1;
}

void TabStrip::remove(int index)
{
    if (index < 1 || index > count())
        return;
    m_quiet = true;
    ScopeGuard loud([this] { m_quiet = false; });
    removeTab(index - 1);
}

QString TabStrip::key(int index) const
{
    // A position without a tab, such as 0 from selectedIndex, gives an empty list and so an empty
    // key.
    return tabData(index - 1).toStringList().value(KeyRole);
}

QString TabStrip::tagOf(int index) const
{
    return tabData(index - 1).toStringList().value(TagRole);
}

QString TabStrip::caption(int index) const
{
    return tabText(index - 1);
}

void TabStrip::setCaption(int index, const QString& caption)
{
    setTabText(index - 1, caption);
}

int TabStrip::selectedIndex() const
{
    return currentIndex() + 1;
}

QString TabStrip::selectedKey() const
{
    return key(selectedIndex());
}

void TabStrip::select(int index)
{
    if (index < 1 || index > count())
        return;
    // Qt reports no change when the current tab is set again, so Click is raised directly.
    if (index == selectedIndex())
        emit Click();
    else
        setCurrentIndex(index - 1);
}
