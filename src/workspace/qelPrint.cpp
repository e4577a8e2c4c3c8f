// The action print: the shown action filled into the workbook template detail.xlsx, laid out by
// the spreadsheet program and printed; and OpenExcel, through which the print and the node
// export reach the spreadsheet application.
#include "workspace/qel.h"

#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/Q_SrchTxt.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/office/PdfPrint.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/SpreadsheetPdf.h"
#include "platform/office/XlsxTemplate.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/DetailTemplateFill.h"
#include "workspace/ExcelBook.h"
#include "workspace/TabStrip.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

namespace {

void showError(const KelError& e)
{
    MessageBox::show(QStringLiteral("Error:") + e.description() + QStringLiteral("\r\n") + e.source(),
                     MessageBox::vbOKOnly);
}

} // namespace

// Lets the print start when a row is selected, the editor holds that same action, a status tab is
// chosen and the action is raised for the logged user. Errors from PrintDetail end here as a
// message.
void qel::print_detail_Click()
{
    if (mb_Terminated)
        return;
    try {
        if (m_grd_detail->SelectedCount() == 0) {
            Globals::ShowDefaultMsg(2404, QStringLiteral("#Please select a row."), ms_Language,
                                    MessageBox::vbOKOnly);
            return;
        }
        const Value key = m_grd_detail->CurrentKey();
        // The key may be a single value or an array, whose first index need not be 0. An empty
        // array gives an empty value instead of a read outside its bounds.
        const Value first = key.isArray() ? (key.count() > 0 ? key.at(key.lowerBound()) : Value()) : key;
        // The print takes its data from the editor's fields and line grid, not from the selected
        // row. If the two hold different actions, the wrong one would be printed.
        if (m_dt.text(ActionEditorFields::ActionKey) != first.toText())
            return;
        // The status tabs count from 1, so 0 or less means that none is selected.
        if (m_tw_tab->selectedIndex() <= 0)
            return;
        if (m_grd_detail->SelectedLine(0, Value("ACT_raisedFor")).toText() != ms_QelName) {
            Globals::ShowDefaultMsg(995, QStringLiteral("#Action is not raised for logged user."),
                                    ms_Language, MessageBox::vbOKOnly);
            return;
        }
        PrintDetail();
    } catch (const KelError& e) {
        showError(e);
    } catch (const std::exception& e) {
        // Wrapped as a KelError so that both kinds of exception reach the user in the same form,
        // with a source.
        showError(KelError(KelErrors::ApplicationError, QString::fromLocal8Bit(e.what()),
                           QStringLiteral("print_detail_Click")));
    }
}

// Pairs each control's tag with its present text; the tag is the field name handed to the template
// fill. A control without a tag is left out of the print.
std::vector<DetailTemplateFill::Field> qel::DetailHeaderFields() const
{
    std::vector<DetailTemplateFill::Field> fields;
    for (int index : m_dt.indices()) {
        const QString tag = ControlType::tag(m_dt.at(index));
        if (!tag.isEmpty())
            fields.push_back({tag, m_dt.text(index)});
    }
    for (Q_SrchTxt* box : {m_srch_contact, m_srch_Customer}) {
        const QString tag = ControlType::tag(box);
        if (!tag.isEmpty())
            fields.push_back({tag, box->Text()});
    }
    // This field has a fixed name and is sent even when the box is not checked, then with empty
    // text instead of X.
    fields.push_back(
        {QStringLiteral("CCU_saflag"), m_Sa_Flag->isChecked() ? QStringLiteral("X") : QString()});
    return fields;
}

// Fills the template in memory, saves the result as a copy in a temporary folder, converts that
// copy to PDF and prints the PDF. The detail.xlsx in the program folder is read but not saved
// over. Exceptions pass to print_detail_Click after the guard has unlocked the screen.
void qel::PrintDetail()
{
    LockScreen(true);
    bool locked = true;
    ScopeGuard unlock([&] {
        if (locked)
            LockScreen(false);
    });
    const QString path = QDir(ProgramFacts::programFolder()).filePath(QStringLiteral("detail.xlsx"));
    const auto refuse = [&] {
        MessageBox::show(QStringLiteral("Not possible to open excell document! (") + path + u')',
                         MessageBox::vbOKOnly);
    };
    SpreadsheetApp* app = nullptr;
    ExcelBook book;
    bool started = false;
    // OpenExcel has by then shown its own reason; the second message adds the path of the
    // template.
    if (!OpenExcel(path, app, book, started)) {
        refuse();
        return;
    }
    // Valid without a check: the path is not empty, and for such a path OpenExcel returns true
    // only once it has set sheetTemplate.
    XlsxTemplate& sheet = *book.sheetTemplate;
    const XlsxTemplate::Area used = sheet.usedRange();
    // Cells are numbered from A1: a template whose used range starts elsewhere cannot be filled.
    if (!used.isEmpty() && (used.top != 1 || used.left != 1)) {
        refuse();
        return;
    }

    DetailTemplateFill fill;
    fill.setHeaderFields(DetailHeaderFields());
    QStringList columns;
    for (int c = 0; c < m_grd_DetailLine->Cols(); ++c) {
        const KelColumn* column = m_grd_DetailLine->Columns(Value(c));
        // A missing column still adds an empty name, so names and cell values stay at the same
        // positions in both lists.
        columns << (column ? column->Name : QString());
    }
    std::vector<QStringList> lines;
    for (int row = 0; row < m_grd_DetailLine->Rows(); ++row) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c)
            values << m_grd_DetailLine->Data(row, Value(c)).toText();
        lines.push_back(values);
    }
    fill.setLines(columns, lines);
    // The first failure ends the print: nothing half-filled goes to paper.
    fill.fill(sheet);

    // The folder is deleted with its contents when this object goes out of scope, also after an
    // exception, so the copy and the PDF last no longer than this call.
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("kel-print-XXXXXX")));
    if (!work.isValid())
        throw KelError(SpreadsheetApp::ApplicationDefinedError,
                       QStringLiteral("No folder for the print can be made"), QStringLiteral("PrintDetail"));
    const QString copy = QDir(work.path()).filePath(QStringLiteral("detail.xlsx"));
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("detail.pdf"));
    sheet.save(copy);
    SpreadsheetPdf::convert(copy, pdf);
    PdfPrint::print(pdf, *app);

    book.reset();
    // Cleared first, so the guard does not unlock again when the function returns.
    locked = false;
    LockScreen(false);
    MessageBox::show(QStringLiteral("Detail was printed!"), MessageBox::vbOKOnly);
}

// On true, ao_App is set and ao_Book holds a new workbook for an empty path or the opened template
// for any other. On false the user has been told and both are empty again. ab_Started is only ever
// set to true here, so the caller must start it at false. Exceptions other than KelError pass
// through.
bool qel::OpenExcel(const QString& as_Path, SpreadsheetApp*& ao_App, ExcelBook& ao_Book, bool& ab_Started)
{
    ao_App = nullptr;
    ao_Book.reset();
    const auto fail = [&](const QString& description) {
        MessageBox::show(QStringLiteral("Error opening Excel: ") + description, MessageBox::vbOKOnly);
        ao_App = nullptr;
        ao_Book.reset();
        return false;
    };
    try {
        // An instance that is already running is preferred; a new one is started when there is
        // none.
        ao_App = SpreadsheetApp::running();
        if (!ao_App) {
            try {
                ao_App = SpreadsheetApp::start();
            } catch (const KelError& e) {
                // This one error is swallowed and leaves ao_App null, which ends below in a
                // failure without a description. Other errors go on to the outer catch, which
                // shows their text.
                if (e.number() != SpreadsheetApp::CannotCreateObject)
                    throw;
            }
            ab_Started = true;
        }
        if (!ao_App)
            return fail(QString());
    } catch (const KelError& e) {
        return fail(e.description());
    }
    try {
        if (as_Path.isEmpty()) {
            // A new workbook stays hidden until it is complete.
            ao_App->setVisible(false);
            ao_Book.book = ao_App->addWorkbook();
            return true;
        }
        // A template is printed through the spreadsheet program: without it nothing can print.
        SpreadsheetPdf::requireProgram();
        ao_Book.sheetTemplate = std::make_unique<XlsxTemplate>(XlsxTemplate::open(as_Path));
        return true;
    } catch (const KelError& e) {
        return fail(e.description());
    }
}
