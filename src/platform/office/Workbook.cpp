/*
 * Keeps one workbook from its creation with a single sheet until the user's program has it. The
 * sheets belong to the workbook, and activation runs upwards from sheet to workbook to
 * application. show() finds a free file name, writes, opens and then empties the sheets, in that
 * order, since the writer reads the cells they hold.
 */
#include "platform/office/Workbook.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Worksheet.h"
#include "platform/office/XlsxWriter.h"

#include <QDir>
#include <QFileInfo>

Workbook::Workbook(SpreadsheetApp* application, const QString& name)
    : m_application(application), m_name(name)
{
    m_sheets.push_back(std::make_unique<Worksheet>(this, QStringLiteral("Sheet1")));
    m_activeSheet = m_sheets.front().get();
}

// Defined here because unique_ptr needs the complete Worksheet type, which the header only
// declares.
Workbook::~Workbook() = default;

Worksheet* Workbook::worksheet(int index) const
{
    return index >= 1 && index <= int(m_sheets.size()) ? m_sheets[size_t(index - 1)].get() : nullptr;
}

void Workbook::activate()
{
    if (m_application)
        m_application->activateWorkbook(this);
}

void Workbook::activateSheet(Worksheet* sheet)
{
    m_activeSheet = sheet;
    activate();
}

void Workbook::writeFile(const QString& path) const
{
    XlsxWriter::write(*this, path);
}

void Workbook::show()
{
    if (m_shown)
        return;
    if (m_filePath.isEmpty()) {
        // A new workbook is unsaved: it gets a free name in the desktop's folder, as Book1.xlsx.
        const QDir folder(m_application->folder());
        if (!folder.mkpath(QStringLiteral(".")))
            throw KelError(SpreadsheetApp::ApplicationDefinedError,
                           QStringLiteral("The folder %1 cannot be made").arg(folder.path()),
                           QStringLiteral("Workbook"));
        QString path = folder.filePath(m_name + QStringLiteral(".xlsx"));
        // With Book1.xlsx taken, Book1 (2).xlsx is tried, then Book1 (3).xlsx.
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = folder.filePath(QStringLiteral("%1 (%2).xlsx").arg(m_name).arg(n));
        writeFile(path);
        m_filePath = path;
    }
    if (!m_application->openFile(m_filePath))
        throw KelError(SpreadsheetApp::CannotCreateObject,
                       QStringLiteral("No spreadsheet program opened the workbook %1").arg(m_filePath),
                       QStringLiteral("Workbook"));
    // Set before the cells go, so that checkWritable already refuses changes to the emptied
    // sheets.
    m_shown = true;
    for (const auto& sheet : m_sheets)
        sheet->release();
}
