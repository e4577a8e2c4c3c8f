#pragma once

#include <QString>
#include <optional>

class SpreadsheetApp;

// Prints a finished PDF file where the program's printer decides: on the printer, through the
// print command (a build setting), or, where no printer is installed, as the PDF printer's file,
// which the desktop then opens. Failures raise the printer's error.
class PdfPrint
{
public:
    static constexpr int TimeoutMs = 60000;

    // The printer a print without a dialog goes to: the one chosen last when it is installed,
    // else the system's default, else the first installed; empty when only the PDF printer is.
    static QString defaultPrinter();
    // The print command's words with %p and %f filled; each word stays one argument.
    static QStringList commandFor(const QString& printer, const QString& file);

    // Prints `pdf`; gives the printer's name, or the file the PDF printer wrote.
    static QString print(const QString& pdf, SpreadsheetApp& desktop);

    // While a Command object lives (tests), this command line is used instead of the setting.
    class Command
    {
    public:
        explicit Command(const QString& command);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        std::optional<QString> m_previous;
    };
};
