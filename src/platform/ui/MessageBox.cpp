/*
 * Turns the classic flags into a Qt message box and the clicked button back into a classic answer
 * code. The flags are split into button set and icon, and then either the newest living script
 * records and answers the box or showModal runs it. The default button is worked out in one place
 * for both ways. Scripts chain through g_script, each putting its predecessor back, so they must
 * end in reverse order of creation.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/ProgramFacts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageBox::Script* g_script = nullptr;
}

std::vector<int> MessageBox::answersOf(int buttons)
{
    // The mask lets callers pass the whole flags value: 36 is 32 + 4, so the set is 4, Yes and No.
    // The values 6 and 7 name no set and give a plain OK.
    switch (buttons & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int MessageBox::defaultAnswer(int flags)
{
    const std::vector<int> answers = answersOf(flags);
    std::size_t index = 0;
    // The third button is tested first, so it wins if both bits are set.
    if (flags & vbDefaultButton3)
        index = 2;
    else if (flags & vbDefaultButton2)
        index = 1;
    // A default beyond the set falls back to the first button: vbOKCancel with vbDefaultButton3
    // asks for index 2 of two answers and gives vbOK.
    return answers[index < answers.size() ? index : 0];
}

int MessageBox::show(const QString& text, int flags, const QString& title)
{
    return showWithDetail(text, QString(), flags, title);
}

int MessageBox::showWithDetail(const QString& text, const QString& detail, int flags, const QString& title)
{
    // The record drops the default-button bits, which is why the full flags travel beside it.
    Shown box{text, flags & 7, flags & 0x70, title.isEmpty() ? ProgramFacts::title() : title, detail};
    if (g_script)
        return g_script->take(box, flags);
    return showModal(box, flags);
}

int MessageBox::showModal(const Shown& box, int flags)
{
    QMessageBox dialog(QApplication::activeWindow());
    dialog.setWindowTitle(box.title);
    dialog.setText(box.text);
    if (!box.detail.isEmpty())
        dialog.setDetailedText(box.detail);
    // Icons are compared as whole values, not bit by bit, because vbExclamation (48) is vbCritical
    // (16) plus vbQuestion (32).
    switch (box.icon) {
    case vbCritical:
        dialog.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        dialog.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        dialog.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        dialog.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const std::vector<int> answers = answersOf(box.buttons);
    const int defaultCode = defaultAnswer(flags);
    // Pairs each button with its classic code, so the click can be translated back after the
    // dialog closes.
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int code : answers) {
        // vbOK needs no case below, as this is its value already.
        QMessageBox::StandardButton standard = QMessageBox::Ok;
        switch (code) {
        case vbCancel:
            standard = QMessageBox::Cancel;
            break;
        case vbAbort:
            standard = QMessageBox::Abort;
            break;
        case vbRetry:
            standard = QMessageBox::Retry;
            break;
        case vbIgnore:
            standard = QMessageBox::Ignore;
            break;
        case vbYes:
            standard = QMessageBox::Yes;
            break;
        case vbNo:
            standard = QMessageBox::No;
            break;
        default:
            break;
        }
        QPushButton* button = dialog.addButton(standard);
        buttons.emplace_back(button, code);
        if (code == defaultCode)
            dialog.setDefaultButton(button);
    }
    // Escape answers Cancel where the set has one, else the only button of an OK box.
    for (const auto& [button, code] : buttons) {
        if (code == vbCancel || (answers.size() == 1 && code == vbOK))
            dialog.setEscapeButton(button);
    }
    dialog.exec();
    for (const auto& [button, code] : buttons) {
        if (dialog.clickedButton() == button)
            return code;
    }
    // If no button matches, a one-button box answers its only code and any larger set vbCancel.
    return answers.size() == 1 ? answers.front() : vbCancel;
}

MessageBox::Script::Script() : m_previous(g_script)
{
    g_script = this;
}

// Delegating to the default constructor keeps the registration in one place.
MessageBox::Script::Script(std::vector<int> answers) : Script()
{
    m_answers = std::move(answers);
}

MessageBox::Script::~Script()
{
    g_script = m_previous;
}

QStringList MessageBox::Script::texts() const
{
    QStringList list;
    for (const Shown& box : m_shown)
        list << box.text;
    return list;
}

int MessageBox::Script::take(const Shown& box, int flags)
{
    m_shown.push_back(box);
    if (m_answers.empty())
        return defaultAnswer(flags);
    // The queued code is returned without regard to the box's button set, so a test must queue
    // codes that fit.
    const int code = m_answers.front();
    m_answers.erase(m_answers.begin());
    return code;
}
