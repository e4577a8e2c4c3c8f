/*
 * Gets the designer's answer from the newest Script if one is in place, and from a modal input
 * dialog otherwise.
 */
#include "controls/toolbar/ToolbarInputBox.h"

#include <QApplication>
#include <QInputDialog>

namespace {
ToolbarInputBox::Script* g_script = nullptr;
}

ToolbarInputBox::Script::Script(std::vector<QString> answers)
    : m_answers(std::move(answers)), m_previous(g_script)
{
    g_script = this;
}

ToolbarInputBox::Script::~Script()
{
    // Puts back the script that was in force before, so nested scripts must be destroyed in
    // reverse order of their creation.
    g_script = m_previous;
}

QString ToolbarInputBox::ask(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    if (g_script) {
        g_script->m_asked.push_back({prompt, title, defaultAnswer});
        if (g_script->m_answers.empty())
            return {};
        QString answer = g_script->m_answers.front();
        // Each answer serves one question.
        g_script->m_answers.erase(g_script->m_answers.begin());
        return answer;
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                 QLineEdit::Normal, defaultAnswer, &ok);
    return ok ? answer : QString();
}
