/*
 * Keeps the program's one spreadsheet application with its workbooks and passes finished files to
 * the desktop. Two function-local statics hold the shared state: the running application and the
 * current Desktop, which is null while the program's own desktop is in use. A Desktop object
 * replaces both for its lifetime, and start(), folder() and openFile() look up the current one on
 * each call.
 */
#include "platform/office/SpreadsheetApp.h"

#include "platform/error/KelError.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <optional>

namespace {

std::unique_ptr<SpreadsheetApp>& runningApp()
{
    static std::unique_ptr<SpreadsheetApp> app;
    return app;
}

SpreadsheetApp::Desktop*& currentDesktop()
{
    static SpreadsheetApp::Desktop* desktop = nullptr;
    return desktop;
}

QString programFolder()
{
    return QDir::temp().filePath(QStringLiteral("kel-workbooks"));
}

bool programOpener(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

SpreadsheetApp* SpreadsheetApp::running()
{
    return runningApp().get();
}

SpreadsheetApp* SpreadsheetApp::start()
{
    if (runningApp())
        return runningApp().get();
    const Desktop* desktop = currentDesktop();
    // Reached only when no application runs yet; a null desktop passes, and an empty opener throws
    // before anything is created.
    if (desktop && !desktop->m_opener)
        throw KelError(CannotCreateObject, QStringLiteral("ActiveX component can't create object"),
                       QStringLiteral("SpreadsheetApp"));
    runningApp().reset(new SpreadsheetApp());
    return runningApp().get();
}

SpreadsheetApp::~SpreadsheetApp() = default;

Workbook* SpreadsheetApp::addWorkbook()
{
    ++m_booksMade;
    m_workbooks.push_back(std::make_unique<Workbook>(this, QStringLiteral("Book%1").arg(m_booksMade)));
    m_active = m_workbooks.back().get();
    return m_active;
}

Workbook* SpreadsheetApp::workbook(int index) const
{
    return index >= 1 && index <= int(m_workbooks.size()) ? m_workbooks[size_t(index - 1)].get() : nullptr;
}

Worksheet* SpreadsheetApp::activeSheet() const
{
    return m_active ? m_active->activeSheet() : nullptr;
}

void SpreadsheetApp::setScreenUpdating(bool on)
{
    // Only the change from off to on shows workbooks, so becoming visible later shows nothing
    // until updating is switched off and on again.
    const bool released = on && !m_screenUpdating;
    m_screenUpdating = on;
    if (!released || !m_visible)
        return;
    std::optional<KelError> failure;
    for (const auto& book : m_workbooks) {
        if (book->isShown())
            continue;
        try {
            book->show();
        } catch (const KelError& e) {
            // The first failure is thrown after the loop; later ones are dropped.
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}

QString SpreadsheetApp::folder() const
{
    const Desktop* desktop = currentDesktop();
    return desktop ? desktop->m_folder : programFolder();
}

bool SpreadsheetApp::openFile(const QString& path)
{
    Desktop* desktop = currentDesktop();
    if (!desktop)
        return programOpener(path);
    if (!desktop->m_opener)
        return false;
    // Recorded before the call, so a file the opener refuses is listed too.
    desktop->m_opened.append(path);
    return desktop->m_opener(path);
}

SpreadsheetApp::Desktop::Desktop(const QString& folder, Opener opener)
    : m_folder(folder), m_opener(std::move(opener)), m_previous(currentDesktop())
{
    m_savedApp = std::move(runningApp());
    currentDesktop() = this;
}

SpreadsheetApp::Desktop::~Desktop()
{
    // Destroys the application started under this desktop, so nested desktops must end in reverse
    // order.
    runningApp() = std::move(m_savedApp);
    currentDesktop() = m_previous;
}
