/*
 * Runs the print dialog, or answers in its place while a Script is registered. show() checks one
 * shared pointer to the current Script; each Script remembers the one before it, so they can be
 * nested. Either way the result is the return value, the flags and the state of the Printer.
 */
#include "platform/office/PrintDialog.h"

#include "platform/office/Printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialog::Script*& currentScript()
{
    static PrintDialog::Script* script = nullptr;
    return script;
}

} // namespace

bool PrintDialog::show(QWidget* owner, Printer& printer, int& flags)
{
    Script* script = currentScript();
    if (!script)
        return showModal(owner, printer, flags);
    // Recorded before anything is changed, so it shows the flags and device as the caller passed
    // them.
    script->m_shown.push_back(Shown{owner, flags, printer.deviceName()});
    Answer answer;
    if (!script->m_answers.empty()) {
        answer = script->m_answers.front();
        script->m_answers.erase(script->m_answers.begin());
    }
    // Cancelling leaves the flags and the printer untouched.
    if (!answer.accept)
        return false;
    if (!answer.outputFile.isEmpty()) {
        // Switching to the PDF printer may fill in a default file name, which the next call then
        // replaces.
        printer.setDeviceName(Printer::pdfPrinterName());
        printer.setOutputFile(answer.outputFile);
    }
    // A choice the dialog did not offer cannot come back from it.
    flags = answer.selection && !(flags & NoSelection) ? Selection : 0;
    return true;
}

bool PrintDialog::showModal(QWidget* owner, Printer& printer, int& flags)
{
    QPrintDialog dialog(&printer.qprinter(), owner);
    // Only what the print honours is offered: no page ranges, the selection only when rows are chosen.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & NoSelection));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The flags are replaced as a whole: NoSelection (4) going in comes back as 0.
    flags = dialog.printRange() == QAbstractPrintDialog::Selection ? Selection : 0;
    return true;
}

PrintDialog::Script::Script() : m_previous(currentScript())
{
    currentScript() = this;
}

// The delegated constructor has already registered this Script before the answers are stored.
PrintDialog::Script::Script(std::vector<Answer> answers) : Script()
{
    m_answers = std::move(answers);
}

PrintDialog::Script::~Script()
{
    currentScript() = m_previous;
}
