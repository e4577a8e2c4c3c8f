#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The input box every screen asks through: a prompt, a title (the program title when empty) and
// a default answer in the text field. OK gives the text as it stands, Cancel (Escape, the
// window's frame) the empty text, so a caller cannot tell Cancel from an emptied field.
// Tests put a Script in place: it records every box and answers from a queue, then with the
// empty text as a Cancel, so no window opens.
class InputBox
{
public:
    static QString ask(const QString& prompt, const QString& title = QString(),
                       const QString& defaultAnswer = QString());

    // One box as it was asked.
    struct Asked
    {
        QString prompt;
        QString title;
        QString defaultAnswer;
    };

    // While a Script lives it answers every box; scripts nest and the newest one answers.
    class Script
    {
    public:
        explicit Script(std::vector<QString> answers = {});
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        void answer(const QString& text) { m_answers.push_back(text); }
        const std::vector<Asked>& asked() const { return m_asked; }
        QStringList prompts() const;
        // Answers not taken yet.
        int pending() const { return int(m_answers.size()); }

    private:
        friend class InputBox;
        QString take(const Asked& box);

        std::vector<QString> m_answers;
        std::vector<Asked> m_asked;
        Script* m_previous = nullptr;
    };
};
