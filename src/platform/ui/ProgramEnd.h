#pragma once

#include <functional>

// Ends the run at once, as "end the program" means: no further event runs. While an Observer
// lives (tests), the end is recorded instead and the call returns, so callers return right
// after asking for the end.
class ProgramEnd
{
public:
    static void now(int exitCode = 0);

    class Observer
    {
    public:
        Observer();
        ~Observer();
        Observer(const Observer&) = delete;
        Observer& operator=(const Observer&) = delete;

        bool asked() const { return m_count > 0; }
        int count() const { return m_count; }
        int exitCode() const { return m_exitCode; }
        // Called on each end, after it was recorded.
        void onEnd(std::function<void()> action) { m_action = std::move(action); }

    private:
        friend class ProgramEnd;
        int m_count = 0;
        int m_exitCode = 0;
        std::function<void()> m_action;
        Observer* m_previous = nullptr;
    };
};
