#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The input box the designer answers to give a button a new role. Cancelling gives empty text.
// Tests put a Script in place: it records every prompt and answers from a queue (then with
// empty text, as a cancel), so no window opens.
class ToolbarInputBox
{
public:
    static QString ask(const QString& prompt, const QString& title, const QString& defaultAnswer);

    class Script
    {
    public:
        explicit Script(std::vector<QString> answers = {});
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        struct Asked
        {
            QString prompt;
            QString title;
            QString defaultAnswer;
        };
        const std::vector<Asked>& asked() const { return m_asked; }

    private:
        friend class ToolbarInputBox;
        std::vector<QString> m_answers;
        std::vector<Asked> m_asked;
        Script* m_previous = nullptr;
    };
};
