#pragma once

#include <QDateTime>

// The clock the combo box's type-ahead measures its pauses with: time that has passed, never a
// time of day, so a pause over midnight or a change of the system clock is still a pause. Tests
// put a Manual scope in place and move its time on, so that a pause needs no sleep.
class KelComboboxClock
{
public:
    // Milliseconds on a clock that only moves forward; only the difference of two readings counts.
    static qint64 milliseconds();

    // While one lives, milliseconds() reads its moment. Scopes nest; the newest answers.
    class Manual
    {
    public:
        explicit Manual(const QDateTime& now);
        ~Manual();
        Manual(const Manual&) = delete;
        Manual& operator=(const Manual&) = delete;

        void advance(double seconds) { m_now = m_now.addMSecs(qint64(seconds * 1000)); }
        void set(const QDateTime& now) { m_now = now; }

    private:
        friend class KelComboboxClock;
        QDateTime m_now;
        Manual* m_previous = nullptr;
    };
};
