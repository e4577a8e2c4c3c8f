/*
 * Counts nested takes and releases; m_locked, set last in take and cleared last in release, marks
 * that pointer and painting are changed.
 */
#include "shared/ScreenLock.h"

#include "platform/ui/PendingEvents.h"

void ScreenLock::take()
{
    ++m_count;
    if (m_locked)
        return;
    m_savedPointer = MousePointer::current();
    MousePointer::set(MousePointer::Hourglass);
    if (m_screen)
        m_screen->setUpdatesEnabled(false);
    m_locked = true;
}

void ScreenLock::release()
{
    if (m_count <= 0) {
        m_count = 0;
        if (m_report)
            m_report(QStringLiteral("LockScreen released while the screen was not locked"));
        return;
    }
    if (--m_count > 0)
        return;
    if (!m_locked)
        return;
    PendingEvents::process();
    // The QPointer is null once the window is destroyed; the pointer is still put back.
    if (m_screen) {
        m_screen->setUpdatesEnabled(true);
        m_screen->update();
    }
    MousePointer::set(m_savedPointer);
    m_locked = false;
}
