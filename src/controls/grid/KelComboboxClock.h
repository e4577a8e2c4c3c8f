#pragma once

// The time of day the combo box's type-ahead measures its pauses with, in seconds since midnight.
// Tests put a Manual scope in place and move its time on, so that a pause needs no sleep.
class KelComboboxClock
{
public:
    static double secondsSinceMidnight();

    // While one lives, secondsSinceMidnight() answers its time. Scopes nest; the newest answers.
    class Manual
    {
    public:
        explicit Manual(double seconds);
        ~Manual();
        Manual(const Manual&) = delete;
        Manual& operator=(const Manual&) = delete;

        void advance(double seconds) { m_seconds += seconds; }
        void set(double seconds) { m_seconds = seconds; }

    private:
        friend class KelComboboxClock;
        double m_seconds;
        Manual* m_previous = nullptr;
    };
};
