/*
 * Asks for one text through a modal dialog, or takes the answer from the newest living script.
 * Scripts form a stack through g_script: each saves the former top when built and puts it back
 * when destroyed, so they must end in reverse order of creation.
 */
#include "platform/ui/InputBox.h"

#include "platform/ui/ProgramFacts.h"

#include <QApplication>
#include <QInputDialog>

namespace {
InputBox::Script* g_script = nullptr;
}

QString InputBox::ask(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    const Asked box{prompt, title.isEmpty() ? ProgramFacts::title() : title, defaultAnswer};
    if (g_script)
        return g_script->take(box);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(box.title);
    dialog.setLabelText(box.prompt);
    dialog.setTextValue(box.defaultAnswer);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

InputBox::Script::Script(std::vector<QString> answers) : m_answers(std::move(answers)), m_previous(g_script)
{
    g_script = this;
}

InputBox::Script::~Script()
{
    g_script = m_previous;
}

QStringList InputBox::Script::prompts() const
{
    QStringList list;
    for (const Asked& box : m_asked)
        list << box.prompt;
    return list;
}

QString InputBox::Script::take(const Asked& box)
{
    // Recorded before the queue is looked at, so a box that finds no answer left still shows up in
    // prompts().
    m_asked.push_back(box);
    if (m_answers.empty())
        return {};
    QString answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}
