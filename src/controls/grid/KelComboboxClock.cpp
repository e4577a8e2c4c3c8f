#include "controls/grid/KelComboboxClock.h"

#include <QTime>

namespace {
KelComboboxClock::Manual* s_manual = nullptr;
}

double KelComboboxClock::secondsSinceMidnight()
{
    if (s_manual)
        return s_manual->m_seconds;
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

KelComboboxClock::Manual::Manual(double seconds) : m_seconds(seconds), m_previous(s_manual)
{
    s_manual = this;
}

KelComboboxClock::Manual::~Manual()
{
    s_manual = m_previous;
}
