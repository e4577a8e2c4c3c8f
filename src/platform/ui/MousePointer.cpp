#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QCursor>

namespace {
MousePointer::Kind g_current = MousePointer::Default;
}

MousePointer::Kind MousePointer::current()
{
    return g_current;
}

void MousePointer::set(Kind kind)
{
    if (kind == g_current)
        return;
    // One override cursor stands for the hourglass; the arrow is no override at all.
    if (qApp) {
        if (kind == Hourglass)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    }
    g_current = kind;
}
