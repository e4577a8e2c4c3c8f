#pragma once

#include <QString>
#include <memory>
#include <vector>

class SpreadsheetApp;
class Worksheet;

// A workbook of the spreadsheet stand-in: a new one holds the sheet "Sheet1". It lives in the
// application until it is shown: then it is written whole to its file (a temporary file renamed
// once complete) and handed to the user's spreadsheet program; from then on the user holds it and
// its sheets refuse changes.
class Workbook
{
public:
    Workbook(SpreadsheetApp* application, const QString& name);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString name() const { return m_name; }
    SpreadsheetApp* application() const { return m_application; }

    int worksheetCount() const { return int(m_sheets.size()); }
    // Worksheets(index), counted from 1; none outside.
    Worksheet* worksheet(int index) const;
    Worksheet* activeSheet() const { return m_activeSheet; }
    // Makes this the application's active workbook.
    void activate();
    void activateSheet(Worksheet* sheet);

    // Writes the whole workbook to `path` through a temporary file beside it, renamed once
    // complete; raises the application-defined error when it cannot, leaving no file behind.
    void writeFile(const QString& path) const;

    // Writes the workbook into the desktop's folder and opens it with the user's spreadsheet
    // program (once; later calls do nothing). Raises when the file cannot be written, or when no
    // program takes it (the application's cannot-start error, naming the file).
    void show();
    bool isShown() const { return m_shown; }
    // The file the workbook was written to; empty before it is shown.
    QString filePath() const { return m_filePath; }

private:
    SpreadsheetApp* m_application;
    QString m_name;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    Worksheet* m_activeSheet = nullptr;
    QString m_filePath;
    bool m_shown = false;
};
