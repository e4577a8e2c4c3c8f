#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Workbook;
class Worksheet;

// The spreadsheet application the screens drive, as one object for the whole program: attached
// when it runs, started when it does not, never quit. Its workbooks are kept here while a screen
// fills them and reach the user when the application is visible and its screen updating is
// switched back on, the way every export ends: each workbook not yet shown is then written to its
// own .xlsx file in the desktop's folder and opened with the user's spreadsheet program.
class SpreadsheetApp
{
public:
    // Error numbers the application raises.
    static constexpr int CannotCreateObject = 429;
    static constexpr int ApplicationDefinedError = 1004;
    // Cursor values of the application.
    static constexpr int CursorWait = 2;
    static constexpr int CursorDefault = -4143;

    // Hands a finished file to the user's spreadsheet program; false when none takes it.
    using Opener = std::function<bool(const QString& path)>;

    // The running application, or none.
    static SpreadsheetApp* running();
    // Starts the application (the running one when there is one); raises CannotCreateObject
    // when the desktop offers no way to open workbooks.
    static SpreadsheetApp* start();

    ~SpreadsheetApp();
    SpreadsheetApp(const SpreadsheetApp&) = delete;
    SpreadsheetApp& operator=(const SpreadsheetApp&) = delete;

    // Workbooks.Add: a new workbook that becomes the active one.
    Workbook* addWorkbook();
    // The workbooks the application holds, shown ones included, counted from 1.
    int workbookCount() const { return int(m_workbooks.size()); }
    Workbook* workbook(int index) const;
    Workbook* activeWorkbook() const { return m_active; }
    Worksheet* activeSheet() const;
    void activateWorkbook(Workbook* workbook) { m_active = workbook; }

    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool screenUpdating() const { return m_screenUpdating; }
    // Switching it back on while visible shows every workbook not shown yet; raises when one
    // cannot be written or opened (the others are still shown).
    void setScreenUpdating(bool on);
    int cursor() const { return m_cursor; }
    void setCursor(int cursor) { m_cursor = cursor; }

    // Where the files of shown workbooks go.
    QString folder() const;
    // Hands any file to the desktop's program for its type (a workbook, a PDF, a mail file), or
    // to the Desktop object that stands in for the desktop; false when none takes it.
    static bool openFile(const QString& path);

    // The desktop the application shows its workbooks on: a folder for their files and the
    // opener. The program's own puts them in a folder under the temporary folder and opens them
    // with the desktop's program for .xlsx files. While a Desktop object lives (tests), it takes
    // the place of the program's own with no application running; the running one comes back
    // after it. Desktops nest.
    class Desktop
    {
    public:
        // An empty opener is a desktop without a spreadsheet program: start() fails.
        Desktop(const QString& folder, Opener opener);
        ~Desktop();
        Desktop(const Desktop&) = delete;
        Desktop& operator=(const Desktop&) = delete;

        // Every file handed to the opener, in order.
        const QStringList& opened() const { return m_opened; }

    private:
        friend class SpreadsheetApp;
        QString m_folder;
        Opener m_opener;
        QStringList m_opened;
        Desktop* m_previous = nullptr;
        std::unique_ptr<SpreadsheetApp> m_savedApp;
    };

private:
    SpreadsheetApp() = default;

    std::vector<std::unique_ptr<Workbook>> m_workbooks;
    Workbook* m_active = nullptr;
    bool m_visible = false;
    bool m_screenUpdating = true;
    int m_cursor = CursorDefault;
    int m_booksMade = 0;
};
