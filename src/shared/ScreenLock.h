#pragma once

#include "platform/ui/MousePointer.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A screen's lock for long work: the first take shows the hourglass and freezes the painting of
// the screen's window; only the release that brings the count back to zero lets the waiting
// window events run, repaints once and puts back the pointer seen before the first take.
// A release with nothing taken leaves the count at zero and is reported once per occurrence to
// the screen's log, so one stray release cannot unbalance the rest of the run.
class ScreenLock
{
public:
    using Report = std::function<void(const QString& text)>;

    explicit ScreenLock(QWidget* screen = nullptr) : m_screen(screen) {}

    void setScreen(QWidget* screen) { m_screen = screen; }
    // Where a release without a take is told; without one it is ignored.
    void setReport(Report report) { m_report = std::move(report); }

    // The classic form: true takes, false releases.
    void lock(bool take) { take ? this->take() : release(); }
    void take();
    void release();

    int count() const { return m_count; }
    bool isLocked() const { return m_locked; }

private:
    QPointer<QWidget> m_screen;
    Report m_report;
    int m_count = 0;
    bool m_locked = false;
    MousePointer::Kind m_savedPointer = MousePointer::Default;
};

// Holds a screen lock for one scope, so every path of a handler releases what it took.
class ScreenLockScope
{
public:
    explicit ScreenLockScope(ScreenLock& lock) : m_lock(lock) { m_lock.take(); }
    ~ScreenLockScope() { m_lock.release(); }
    ScreenLockScope(const ScreenLockScope&) = delete;
    ScreenLockScope& operator=(const ScreenLockScope&) = delete;

private:
    ScreenLock& m_lock;
};
