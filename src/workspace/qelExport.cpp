// The node export: the actions under the chosen tree node, one row per result row of the mode's
// procedure, in a new workbook that the user's spreadsheet program opens.
#include "workspace/qel.h"

#include "controls/tree/KelTreeView.h"
#include "controls/tree/NodeInfo.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/text/CodePages.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "workspace/ExcelBook.h"
#include "workspace/TabStrip.h"

namespace {

// The header takes texts 25 to 48 from GetText: cell 1 gets text 25 and cell 24 gets text 48.
// Cells 25 to 31 get an empty text.
constexpr int kHeaderCells = 31;
constexpr int kFirstHeaderText = 25;
constexpr int kHeaderTexts = 24;
// Rows named in the report of rows not written, before "...".
constexpr int kRowsNamed = 20;

// Doubles each apostrophe so that a value can stand between quotes in the statement: d'or becomes
// d''or. replace works in place, hence the copy of the argument.
QString doubledQuotes(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

void qel::excel_export_Click()
{
    if (mb_Terminated)
        return;
    try {
        // ExportNodeToExcel relies on both checks: it builds its statement from the selected tab
        // and the selected node. A node of level 0 is refused like no node at all.
        if (m_tw_tab->selectedIndex() <= 0)
            return;
        TreeNode* selected = m_tw->SelectedItem();
        const NodeInfoPtr node = selected ? m_tw->NodeInfo(selected) : NodeInfoPtr();
        if (!node || node->ml_Level == 0) {
            Globals::ShowDefaultMsg(997, QStringLiteral("#Please select a node."), ms_Language,
                                    MessageBox::vbOKOnly);
            return;
        }
        ExportNodeToExcel();
    } catch (const KelError& e) {
        MessageBox::show(QStringLiteral("Error:") + e.description() + QStringLiteral("\r\n") + e.source(),
                         MessageBox::vbOKOnly);
    }
}

// Brings back the characters that the Western code page hid: the text is turned into bytes with
// that page and read again with the locale's own. With a Cyrillic locale, Ï is byte CF and becomes
// П; a text already holding П doesn't fit the Western page and is returned unchanged.
QString qel::RecodeForLocale(const QString& as_Text, int al_Locale)
{
    if (al_Locale == CodePages::DefaultLcid || as_Text.isEmpty())
        return as_Text;
    // Only text that went through the Western code page carries another page's characters as
    // Western ones; text that code page cannot hold is genuine and stays as it is.
    if (!CodePages::fitsCodePage(as_Text, CodePages::AnsiCodePage))
        return as_Text;
    return CodePages::decode(CodePages::encode(as_Text, CodePages::AnsiCodePage),
                             CodePages::codePageFromLcid(al_Locale));
}

int qel::GetCodePageFromLanguage(KelDb& ao_db, const QString& as_Language)
{
    return Value(Globals::GetCodePageFromLanguage(ao_db, as_Language)).toInt();
}

int qel::GetLCIDFromCodePage(int al_CodePage)
{
    return CodePages::lcidFromCodePage(al_CodePage);
}

// Collects a whole result row first and writes it with one call. A failure in reading or writing
// gives false rather than an exception, so the export goes on with the next row.
bool qel::WriteExportRow(int al_Cursor, int al_Row, Worksheet& ao_Sheet, int al_Locale)
{
    try {
        const int n = m_db->FieldCount(al_Cursor);
        ValueList values;
        // A negative field count would turn into a huge size_t, so it is raised to zero.
        values.reserve(size_t(std::max(n, 0)));
        for (int i = 0; i < n; ++i) {
            const Value value = m_db->GetFields(al_Cursor, Value(i));
            const int type = m_db->GetFieldType(al_Cursor, Value(i));
            if ((type == 129 || type == 8) && !value.isNull()) {
                // The apostrophe keeps the text a text, whatever it begins with.
                values.push_back(Value(QStringLiteral("'") + RecodeForLocale(value.toText(), al_Locale)));
            } else if (type == 7 && !value.isNull() && !value.isEmpty() && value.toDouble() == 0.0) {
                // A zero in a column of type 7 becomes an empty cell. Null and empty values skip
                // the number test and are passed on as they are.
                values.push_back(Value());
            } else {
                values.push_back(value);
            }
        }
        return WriteRowValues(values, al_Row, ao_Sheet);
    } catch (...) {
        return false;
    }
}

bool qel::WriteRowValues(const ValueList& av_Values, int al_Row, Worksheet& ao_Sheet)
{
    try {
        ao_Sheet.setRowValues(al_Row, 1, av_Values);
        return true;
    } catch (...) {
        return false;
    }
}

void qel::ExportNodeToExcel()
{
    LockScreen(true);
    bool locked = true;
    // Covers the exits that don't unlock themselves. Where the export ends in its result or error
    // message, the code unlocks first, so the message doesn't appear over a locked screen, and
    // clears the flag to keep the guard from unlocking twice.
    ScopeGuard unlock([&] {
        if (locked)
            LockScreen(false);
    });
    SpreadsheetApp* app = nullptr;
    ExcelBook book;
    bool started = true;
    if (!OpenExcel(QString(), app, book, started)) {
        MessageBox::show(QStringLiteral("Not possible to open excell application!"), MessageBox::vbOKOnly);
        return;
    }
    int cursor = 0;
    try {
        app->setScreenUpdating(false);
        book.book->activate();
        Worksheet* sheet = book.book->worksheet(1);
        sheet->activate();
        for (int i = 0; i < kHeaderCells; ++i) {
            const QString text = i < kHeaderTexts ? GetText(Value(kFirstHeaderText + i)) : QString();
            sheet->setValue(1, i + 1, Value(QStringLiteral("'") + text));
        }
        // The language leads to a code page and that to a locale id, which RecodeForLocale turns
        // into a code page again for the texts.
        const int locale = GetLCIDFromCodePage(GetCodePageFromLanguage(*m_db, ms_Language));
        const NodeInfoPtr node = m_tw->NodeInfo(m_tw->SelectedItem());
        if (!node)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        // Mode D takes the direct procedure, any other mode the bulk one. The name and the node's
        // data stand between quotes and have their apostrophes doubled; the status and the
        // department are added without quotes.
        const QString statement = (ms_Mode == QLatin1String("D") ? QStringLiteral("Vob_Action_qel_direct")
                                                                 : QStringLiteral("Vob_Action_qel_Bulk")) +
                                  QStringLiteral(" 'E',") + StatusValue(m_tw_tab->selectedIndex()) +
                                  QStringLiteral(",'") + doubledQuotes(ms_QelName) + QStringLiteral("','") +
                                  doubledQuotes(node->GetData(1).toText()) + QStringLiteral("',") +
                                  QString::number(GetStockDepartment(ml_UCode));
        cursor = Globals::OpenSQLSafe(*m_db, statement);
        QList<int> notWritten;
        // Row 1 is the header. The number also moves on after a failed row, so the rows reported
        // match the sheet's own numbering.
        int row = 2;
        for (; !m_db->Eof(cursor); m_db->Next(cursor), ++row) {
            if (!WriteExportRow(cursor, row, *sheet, locale))
                notWritten << row;
        }
        m_db->Close(cursor);
        // Keeps the handler from closing the cursor again if a later call to the spreadsheet
        // fails.
        cursor = 0;
        app->setVisible(true);
        app->setScreenUpdating(true);
        app->setCursor(SpreadsheetApp::CursorDefault);
        book.reset();
        locked = false;
        LockScreen(false);
        if (notWritten.isEmpty()) {
            MessageBox::show(QStringLiteral("Exported!"), MessageBox::vbOKOnly);
            return;
        }
        QStringList named;
        // With 23 failed rows, the first 20 are named and "..." follows; the count in the message
        // is still 23.
        for (int i = 0; i < notWritten.size() && i < kRowsNamed; ++i)
            named << QString::number(notWritten[i]);
        if (notWritten.size() > kRowsNamed)
            named << QStringLiteral("...");
        MessageBox::show(QStringLiteral("Exported, but %1 row(s) could not be written to the sheet: rows %2")
                             .arg(notWritten.size())
                             .arg(named.join(QStringLiteral(", "))),
                         MessageBox::vbOKOnly);
    } catch (const KelError& e) {
        if (cursor > 0)
            m_db->Close(cursor);
        book.reset();
        locked = false;
        LockScreen(false);
        MessageBox::show(QStringLiteral("Excel export failed: ") + QString::number(e.number()) +
                             QStringLiteral(",Desc: ") + e.description() + QStringLiteral(",Src:") +
                             e.source(),
                         MessageBox::vbOKOnly);
    }
}
