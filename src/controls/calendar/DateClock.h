#pragma once

#include <QDate>

// Today's date as the date controls see it. Tests put a Fixed scope in place so that whatever
// depends on today (the shown month, the today line, digits typed without a year) is known.
class DateClock
{
public:
    static QDate today();

    // While one lives, today() answers its date. Scopes nest; the newest one answers.
    class Fixed
    {
    public:
        explicit Fixed(QDate date);
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;

    private:
        friend class DateClock;
        QDate m_date;
        Fixed* m_previous = nullptr;
    };
};
