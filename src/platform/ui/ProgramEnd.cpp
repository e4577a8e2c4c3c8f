#include "platform/ui/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace {
ProgramEnd::Observer* g_observer = nullptr;
}

void ProgramEnd::now(int exitCode)
{
    if (g_observer) {
        ++g_observer->m_count;
        g_observer->m_exitCode = exitCode;
        if (g_observer->m_action)
            g_observer->m_action();
        return;
    }
    // Straight out, as the original's end did: no window gets its close events, no static object
    // is torn down under a living application object. Open files are flushed first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

ProgramEnd::Observer::Observer() : m_previous(g_observer)
{
    g_observer = this;
}

ProgramEnd::Observer::~Observer()
{
    g_observer = m_previous;
}
