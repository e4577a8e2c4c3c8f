#pragma once

#include <QVector>

// The workspace's hourglass: a count of open busy levels and a stack of counts put aside. Off
// opens a level (hourglass); On closes one and shows the arrow once none is open. On with
// "saved" puts the current depth aside and closes everything at once, so a box can be shown
// with the arrow in the middle of long work; the next Off with "restore" takes that depth back
// with the hourglass; a restore with nothing put aside leaves the pointer alone (and the depth
// too, unless depths were put aside before: then it is 0). The count never goes below 0.
class PointerStack
{
public:
    void off(bool restore = false);
    void on(bool saved = false);

    int depth() const { return m_depth; }
    int savedCount() const { return int(m_saved.size()); }

private:
    short m_depth = 0;
    QVector<short> m_saved;
    bool m_everSaved = false;
};
