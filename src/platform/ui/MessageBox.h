#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// The message box every screen shows. Flags and answers are the classic numbers (buttons in the
// low three bits, the icon in the next three), so screens pass them as they are written.
// Tests put a Script in place: it records every box and answers from a queue, so no window opens.
class MessageBox
{
public:
    // Button sets.
    static constexpr int vbOKOnly = 0;
    static constexpr int vbOKCancel = 1;
    static constexpr int vbAbortRetryIgnore = 2;
    static constexpr int vbYesNoCancel = 3;
    static constexpr int vbYesNo = 4;
    static constexpr int vbRetryCancel = 5;
    // Icons.
    static constexpr int vbCritical = 16;
    static constexpr int vbQuestion = 32;
    static constexpr int vbExclamation = 48;
    static constexpr int vbInformation = 64;
    // Default button (second, third).
    static constexpr int vbDefaultButton2 = 256;
    static constexpr int vbDefaultButton3 = 512;
    // Answers.
    static constexpr int vbOK = 1;
    static constexpr int vbCancel = 2;
    static constexpr int vbAbort = 3;
    static constexpr int vbRetry = 4;
    static constexpr int vbIgnore = 5;
    static constexpr int vbYes = 6;
    static constexpr int vbNo = 7;

    // One box as it was shown.
    struct Shown
    {
        QString text;
        int buttons = 0;
        int icon = 0;
        QString title;
        // Shown behind the box's details button; empty for none.
        QString detail;
    };

    // Shows the box modally and returns the answer code. An empty title gives the program title.
    static int show(const QString& text, int flags = vbOKOnly, const QString& title = QString());
    // The same box with a detail the user opens beside its text.
    static int showWithDetail(const QString& text, const QString& detail, int flags = vbOKOnly,
                              const QString& title = QString());

    // The answer a box gets when nobody picks: its default button.
    static int defaultAnswer(int flags);
    // The answer codes a button set offers, in button order.
    static std::vector<int> answersOf(int buttons);

    // While a Script lives, boxes are recorded and answered from its queue (then by the default
    // button) instead of being shown. Scripts nest; the newest one answers.
    class Script
    {
    public:
        Script();
        explicit Script(std::vector<int> answers);
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        void answer(int code) { m_answers.push_back(code); }
        const std::vector<Shown>& shown() const { return m_shown; }
        QStringList texts() const;
        void clear() { m_shown.clear(); }

    private:
        friend class MessageBox;
        int take(const Shown& box, int flags);

        std::vector<int> m_answers;
        std::vector<Shown> m_shown;
        Script* m_previous = nullptr;
    };

private:
    static int showModal(const Shown& box, int flags);
};
