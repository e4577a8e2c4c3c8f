#pragma once

#include <QString>
#include <optional>

// Lays a workbook out and turns it into a PDF file through the desktop's spreadsheet program,
// run without its window, so that a sheet prints the way that program shows it: page set-up,
// margins, merged cells, wrapped texts and row heights included. Each run of the program uses a
// profile folder of this process, never the user's own. Failures raise: a missing program
// CannotCreateObject with the package to install, anything else the application-defined error.
class SpreadsheetPdf
{
public:
    // A first start makes the program's profile and may take a while on a slow machine.
    static constexpr int TimeoutMs = 180000;
    static constexpr const char* ProgramName = "soffice";
    static constexpr const char* PackageName = "libreoffice-calc-nogui";

    // The program's path; empty when it is not installed.
    static QString program();
    // Raises CannotCreateObject, naming the package, when the program is not installed.
    static void requireProgram();
    // Converts `workbook` (.xlsx) into `pdf`, written whole or not at all.
    static void convert(const QString& workbook, const QString& pdf);

    // While a Program object lives (tests), this program (a name or a path) is run instead.
    class Program
    {
    public:
        explicit Program(const QString& program);
        ~Program();
        Program(const Program&) = delete;
        Program& operator=(const Program&) = delete;

    private:
        std::optional<QString> m_previous;
    };
};
