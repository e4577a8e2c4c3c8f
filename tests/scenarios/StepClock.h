#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <utility>

// Names the user's steps of a scenario, from the click to the screen settled. Nobody listens in
// the tests; a benchmark that replays the scenario listens and times each step.
class StepClock
{
public:
    using Listener = std::function<void(const QString& step, qint64 nanoseconds)>;

    static void listen(Listener listener) { listener_() = std::move(listener); }

    // One step: timed from its making to its end, told to the listener when there is one.
    class Step
    {
    public:
        explicit Step(const char* name) : m_name(name)
        {
            if (listener_())
                m_timer.start();
        }
        ~Step()
        {
            if (listener_() && m_timer.isValid())
                listener_()(QString::fromUtf8(m_name), m_timer.nsecsElapsed());
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        const char* m_name;
        QElapsedTimer m_timer;
    };

private:
    static Listener& listener_()
    {
        static Listener listener;
        return listener;
    }
};
