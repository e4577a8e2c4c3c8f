#pragma once

#include <QString>
#include <vector>

class Printer;
class QWidget;

// The standard print dialog over the program's printer: the user picks the printer (or a PDF
// file), its settings and, when offered, the selection instead of everything. The choices go
// straight to the printer. Flags are the dialog's classic bits. Tests put a Script in place: it
// records every dialog and answers from a queue (then with OK), so no window opens.
class PrintDialog
{
public:
    // In: the selection is not offered.
    static constexpr int NoSelection = 4;
    // Out: the user chose the selection.
    static constexpr int Selection = 1;

    // Shows the dialog modally over `owner`; false when the user cancelled. `flags` comes back
    // with Selection set or clear.
    static bool show(QWidget* owner, Printer& printer, int& flags);

    struct Answer
    {
        bool accept = true;
        bool selection = false;
        // Print to this PDF file; empty keeps the printer as it is.
        QString outputFile;
    };

    struct Shown
    {
        QWidget* owner = nullptr;
        int flags = 0;
        QString deviceName;
    };

    class Script
    {
    public:
        Script();
        explicit Script(std::vector<Answer> answers);
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        void answer(const Answer& answer) { m_answers.push_back(answer); }
        const std::vector<Shown>& shown() const { return m_shown; }

    private:
        friend class PrintDialog;
        std::vector<Answer> m_answers;
        std::vector<Shown> m_shown;
        Script* m_previous = nullptr;
    };

private:
    static bool showModal(QWidget* owner, Printer& printer, int& flags);
};
