#pragma once

#include <QTabBar>

// A tab strip as the screens use it: each tab has a caption, a Key and a Tag, and positions count
// from 1. Click is raised for every choice of a tab: by the user (the tab already chosen
// included) and from code through select(); adding and removing tabs raise nothing.
class TabStrip : public QTabBar
{
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The new tab's position.
    int add(const QString& caption, const QString& key = QString(), const QString& tag = QString());
    void remove(int index);

    QString key(int index) const;
    QString tagOf(int index) const;
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);

    // The chosen tab's position, 0 when none.
    int selectedIndex() const;
    QString selectedKey() const;
    // Chooses the tab at the position and raises Click.
    void select(int index);

signals:
    void Click();

private:
    bool m_quiet = false;
};
