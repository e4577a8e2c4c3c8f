#pragma once

#include <utility>

// Runs its action when the scope ends, on every path, exceptions included: the second half of a
// paired call (an hourglass off, a nesting counter down, a cursor closed) stays next to the first.
//
//     const int cursor = db.OpenSQL(query);
//     ScopeGuard closeCursor([&] { db.Close(cursor); });
//     ... // reads that may raise
//
// dismiss() keeps the action from running, for a guard that undoes work unless it completed.
template <typename Action> class ScopeGuard
{
public:
    explicit ScopeGuard(Action action) : m_action(std::move(action)) {}
    ~ScopeGuard()
    {
        if (m_active)
            m_action();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void dismiss() { m_active = false; }

private:
    Action m_action;
    bool m_active = true;
};
