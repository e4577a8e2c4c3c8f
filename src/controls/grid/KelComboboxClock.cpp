/*
 * Reads the steady clock unless a Manual scope lives; s_manual heads a chain of scopes linked
 * through m_previous.
 */
#include "controls/grid/KelComboboxClock.h"

#include <chrono>

namespace {
KelComboboxClock::Manual* s_manual = nullptr;
}

qint64 KelComboboxClock::milliseconds()
{
    if (s_manual)
        return s_manual->m_now.toMSecsSinceEpoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

KelComboboxClock::Manual::Manual(const QDateTime& now) : m_now(now), m_previous(s_manual)
{
    s_manual = this;
}

KelComboboxClock::Manual::~Manual()
{
    // Scopes must end in reverse order of creation for this to hold.
    s_manual = m_previous;
}
