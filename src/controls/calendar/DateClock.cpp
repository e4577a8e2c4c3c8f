/*
 * Serves today's date from the newest link in a chain of scopes, which must end in reverse order.
 */
#include "controls/calendar/DateClock.h"

namespace {
DateClock::Fixed* s_fixed = nullptr;
}

QDate DateClock::today()
{
    return s_fixed ? s_fixed->m_date : QDate::currentDate();
}

DateClock::Fixed::Fixed(QDate date) : m_date(date), m_previous(s_fixed)
{
    s_fixed = this;
}

DateClock::Fixed::~Fixed()
{
    s_fixed = m_previous;
}
