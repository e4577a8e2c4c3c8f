/*
 * Handles waiting events, or does nothing without an application object.
 */
#include "platform/ui/PendingEvents.h"

#include <QCoreApplication>

void PendingEvents::process()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
