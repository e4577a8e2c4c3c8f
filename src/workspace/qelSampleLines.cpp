// The action editor's sample lines: the line grid, the samples added through the sample picker
// and removed again, the cells edited through the input box, the quantities sent copied from
// the requested ones, the stock column of the department that applies, and a user's stock
// department.
#include "workspace/qel.h"

#include "controls/grid/KelColumn.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/SampleLines.h"
#include "workspace/Sample_pick.h"

#include <QCheckBox>
#include <QHash>
#include <QStringList>

namespace {

// Joins the column titles and frames the list of stock managers. It is two characters long, and
// the code that takes those texts apart must expect the same pair.
const QString Separator = QStringLiteral("\u00AE\u00A9");

// The lines' columns by their place, which is their order in the grid.
Value column(int index)
{
    return Value(index);
}

} // namespace

// Prepares the line grid once its database and texts are available. Multiple selection is off,
// which lets the delete handler look at a single selected line, and sorting is off as well.
void qel::grd_DetailLine_init()
{
    if (mb_Terminated)
        return;
    try {
        KelGrid* grid = m_grd_DetailLine;
        grid->Load_Q_Com();
        grid->setMultiSelect(false);
        grid->setAllowExcelExport(true);
        grid->setExportTitles(true);
        grid->setAllowSort(false);
        grid->setFreeSelect(true);
        grid->setKelDb(m_db);
        grid->setFetchAll(true);
        grid->setTitle(QStringLiteral("Detail lines"));
        // These definitions fix the place of each column. The handlers address cells by the
        // SampleLines indices, so the order of both must stay the same.
        grid->SetColumns(SampleLines::definitions());
        QStringList titles;
        for (const Value& key : SampleLines::titleKeys())
            titles << GetText(key);
        if (!grid->LoadConstants(1, titles.join(Separator), 1))
            MessageBox::show(QStringLiteral("Error loading constants."), MessageBox::vbOKOnly);
    } catch (...) {
        // The pointer is restored even when the run has ended, while the error is then no longer
        // reported.
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("grd_DetailLine_init"));
    }
}

// ---- Adding and removing samples ----------------------------------------------------------------

void qel::btn_addSample_Click()
{
    if (mb_Terminated)
        return;
    try {
        // The picker is given both the country and the action type; without either one the click
        // does nothing.
        const QString country = m_dt.text(ActionEditorFields::CountryCode);
        KelComboItem* type = m_cbo_actionType->SelectedItem();
        if (country.isEmpty() || !type)
            return;
        // With the box checked the stock is that of the user the action is raised for, otherwise
        // the logged user's own. Reading the department can end the run, hence the check that
        // follows.
        const int department = GetStockDepartment(m_chk_QEL->isChecked() ? ml_RaisedForUCode : ml_UCode);
        if (mb_Terminated)
            return;

        // Without a parent: the dialog comes up where the system places a new window.
        Sample_pick pick;
        pick.setKelDb(m_db);
        pick.setLanguage_Code(ms_Language);
        pick.setLoginName(ms_QelName);
        pick.setU_Code(Value(ml_UCode));
        pick.setCT_Code(country);
        pick.setAT_Code(type->Key());
        pick.setSDP_Code(Value(department));
        // The settings above are made before the load. The guard is created after it, so a load
        // that throws is not followed by an unload; declared later than pick, it runs before pick
        // is destroyed.
        pick.Load_Q_Com();
        // Released however the pick ends.
        const ScopeGuard release([&] { pick.Unload_Q_Com(); });
        pick.InitControl();
        pick.exec();

        // The result of exec is not looked at: a code of 0 means that no sample was picked.
        const int code = pick.SD_Code();
        if (code == 0)
            return;
        // A sample code may stand in the grid once. If 15 is already there, picking 15 again shows
        // the message and adds nothing.
        if (m_grd_DetailLine->SearchKey(true, Value(QString::number(code)))) {
            MessageBox::show(QStringLiteral("This sample exists already."), MessageBox::vbOKOnly);
            return;
        }
        // Cells are set by index, so the order of these assignments does not matter. The line
        // starts with 1 requested and 0 sent. Its Added mark makes SaveDetailLines insert it and
        // lets btn_delSample_Click remove it.
        ValueList line(SampleLines::ColumnCount);
        line[SampleLines::SD_Code] = Value(code);
        line[SampleLines::SDG_Desc] = Value(pick.SDG_Desc());
        line[SampleLines::SD_Desc] = Value(pick.SD_desc());
        line[SampleLines::ASD_qty] = Value(1);
        line[SampleLines::handorfullflag] = Value(QStringLiteral("H"));
        line[SampleLines::PE_Desc] = Value(QString());
        line[SampleLines::ASD_comment] = Value(QString());
        line[SampleLines::ASD_qty_sent] = Value(0);
        line[SampleLines::SD_Qty] = Value(pick.SD_Qty());
        line[SampleLines::MTNC] = Value(SampleLines::Added);
        m_grd_DetailLine->AddLine(Value(line));
        // Leaves no row selected, so a delete straight afterwards asks for a row first.
        m_grd_DetailLine->DeselectRow();
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("btn_addSample_Click"), false);
    }
}

void qel::btn_delSample_Click()
{
    if (mb_Terminated)
        return;
    try {
        if (m_grd_DetailLine->SelectedCount() == 0) {
            Globals::ShowDefaultMsg(2404, QStringLiteral("#Please select a row."), ms_Language,
                                    MessageBox::vbOKOnly);
            return;
        }
        // Only a line added to the new action goes; loaded lines stay.
        if (m_grd_DetailLine->SelectedLine(0, column(SampleLines::MTNC)).toText() == SampleLines::Added)
            m_grd_DetailLine->DeleteSelectedLines();
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("btn_delSample_Click"), false);
    }
}

// ---- Editing cells ------------------------------------------------------------------------------

void qel::grd_DetailLine_Click()
{
    if (mb_Terminated)
        return;
    try {
        // An action that is merely shown cannot be edited by clicking its cells.
        if (m_editorMode == EditorMode::Shown || m_grd_DetailLine->SelectedCount() == 0)
            return;
        // Only users with a stock department edit sample lines.
        if (GetStockDepartment(ml_UCode) == 0)
            return;
        // An action has a key once it is saved. Together with the clicked column this decides
        // which column is edited; a negative result means none.
        const bool saved = !m_dt.text(ActionEditorFields::ActionKey).isEmpty();
        const int edited = SampleLines::editedColumn(saved, m_grd_DetailLine->Col());
        if (edited < 0)
            return;
        EditDetailCell(m_grd_DetailLine->Row(), SampleLines::name(edited));
    } catch (...) {
        // The edit ends; a value already written stays.
    }
}

// Asks for a new value until it is accepted, writes it and marks the line for saving. It returns
// false on cancel, on an unchanged value, on an unknown column and on an error, and an error after
// the write also gives false although the cell has changed.
bool qel::EditDetailCell(int al_Row, const QString& as_Column)
{
    try {
        KelGrid* grid = m_grd_DetailLine;
        KelColumn* cell = grid->Columns(Value(as_Column));
        if (!cell)
            return false;
        const QString current = grid->Data(al_Row, Value(as_Column)).toText();
        std::optional<QString> answer;
        while (!answer) {
            // Each round offers the stored value again, not the rejected text. Empty input counts
            // as cancel, so a cell cannot be emptied this way.
            const QString typed = InputBox::ask(cell->Title(), QStringLiteral("Edit value"), current);
            if (typed.isEmpty())
                return false;
            answer = SampleLines::accepted(as_Column, typed);
            if (!answer)
                MessageBox::show(QStringLiteral("Invalid input!!") + Globals::CrLf +
                                     QStringLiteral("Please enter correct input."),
                                 MessageBox::vbInformation);
        }
        // The accepted form is compared, not the text as typed. An equal value leaves the mark
        // alone, so the line is not saved for nothing.
        if (*answer == current)
            return false;
        grid->setData(al_Row, Value(as_Column), Value(*answer));
        // The new mark depends on the old one, so that is read first. SaveDetailLines chooses
        // between update and insert by it; without the mark the edit would not reach the database.
        const Value mark = column(SampleLines::MTNC);
        grid->setData(al_Row, mark, Value(SampleLines::markAfterChange(grid->Data(al_Row, mark).toText())));

        // Checked after a change in any editable column, for users with a stock department of
        // their own. A stock of 3 with 5 requested warns; 5 with 5 does not.
        if (GetStockDepartment(ml_UCode) != 0 &&
            grid->Data(al_Row, column(SampleLines::SD_Qty)).toInt() <
                grid->Data(al_Row, column(SampleLines::ASD_qty)).toInt()) {
            // A warning only: the change stays.
            int buttons = MessageBox::vbInformation;
            Jex_SendMessage(m_db, ms_Language, 975, QStringLiteral("#Requested qty is not on the stock."),
                            QString(), buttons, QString());
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Sets the quantity sent to the requested one on all lines: 4 requested and 1 sent becomes 4 sent,
// so amounts typed before are overwritten. Lines that were equal already are marked as well. After
// an error the lines done so far keep their new values.
void qel::cmd_Update_QTY_Click()
{
    if (mb_Terminated)
        return;
    try {
        KelGrid* grid = m_grd_DetailLine;
        const Value mark = column(SampleLines::MTNC);
        for (int row = 0; row < grid->Rows(); ++row) {
            // Moves the grid's current row along, so the last line is the current one afterwards.
            grid->setRow(row);
            grid->setData(row, column(SampleLines::ASD_qty_sent),
                          grid->Data(row, column(SampleLines::ASD_qty)));
            grid->setData(row, mark, Value(SampleLines::markAfterChange(grid->Data(row, mark).toText())));
        }
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("cmd_Update_QTY_Click"), false);
    }
}

// ---- Stock --------------------------------------------------------------------------------------

void qel::chk_QEL_Click()
{
    if (mb_Terminated)
        return;
    try {
        // The same choice as when a sample is added, so the stock column and the picker work with
        // one department.
        const int department = GetStockDepartment(m_chk_QEL->isChecked() ? ml_RaisedForUCode : ml_UCode);
        if (mb_Terminated)
            return;
        RefreshCKV_StockSample(department);
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("chk_QEL_Click"), false);
    }
}

// Gives the user's stock department, or 0 when there is no user name or the run has ended. The
// list of managers is read from the configuration on first use and kept; the user is looked up in
// it on each call.
int qel::GetStockDepartment(int al_UCode)
{
    if (ms_QelName.isEmpty())
        return 0;
    if (ms_StockManagers.isEmpty()) {
        const QString managers = Get_Q_Config(QStringLiteral("VOB_SAMPLE_STOCKMNGR"));
        if (mb_Terminated)
            return 0;
        // The frame sets off the first and last entries like those between. It also makes the kept
        // text non-empty when the configuration is empty, so that the setting is not read again on
        // each call.
        ms_StockManagers = Separator + managers + Separator;
    }
    const SampleLines::Department department = SampleLines::stockDepartment(ms_StockManagers, al_UCode);
    // A faulty entry would otherwise fault every click of the run: it is told once and counts as
    // no department.
    if (department.malformed && !mb_StockManagersFaultLogged) {
        // Raised before the logging, so a log that fails is not tried again. One flag serves all
        // users: after the first faulty entry, one for another user is not logged.
        mb_StockManagersFaultLogged = true;
        LogError(QStringLiteral("VOB_SAMPLE_STOCKMNGR gives user ") + QString::number(al_UCode) +
                     QStringLiteral(" a department that is not a whole number; no stock department is used"),
                 false, false);
    }
    return department.code;
}

// Reloads the stock column for one department. Errors do not leave this method, so the caller goes
// on with whatever the column then shows.
void qel::RefreshCKV_StockSample(int al_Department)
{
    // Above 0 while a cursor is open: the catch block closes it by this value, and the reset after
    // the normal close prevents a second one.
    int cursor = 0;
    try {
        // The department is an integer, so it needs no quoting: 7 gives EXEC
        // Vob_SampleDoc_Department_lst2 7.
        const QString request =
            QString(QStringLiteral("EXEC Vob_SampleDoc_Department_lst2 $SDP_CODE$"))
                .replace(QStringLiteral("$SDP_CODE$"), QString::number(al_Department), Qt::CaseInsensitive);
        cursor = m_db->OpenSQL(request);
        if (cursor <= 0) {
            // The column keeps the stock it showed.
            LogError(QStringLiteral("Error executing ") + request + QStringLiteral(" ") +
                         QString::number(m_db->LastErrorCode()) + QStringLiteral("  ") +
                         m_db->LastErrorMessage(),
                     false, false);
            return;
        }
        // The department's rows are read once and every line looked up among them; the first row
        // of a code counts, as a search from the top finds it.
        const int codeField = m_db->GetFieldIndex(cursor, QStringLiteral("SD_Code"));
        const int qtyField = m_db->GetFieldIndex(cursor, QStringLiteral("SD_Qty"));
        // Thrown before any line is changed; the catch block below then closes the cursor.
        if (codeField < 0 || qtyField < 0)
            throw KelError::runtime(KelErrors::InvalidProcedureCall);
        QHash<QString, Value> stock;
        const int rows = m_db->RowCount(cursor);
        stock.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            const QString code = m_db->GetFieldsAt(cursor, row, Value(codeField)).toText();
            // With the rows 12 with 5 and 12 with 8, the first is kept and a line with code 12
            // shows 5.
            if (!stock.contains(code))
                stock.insert(code, m_db->GetFieldsAt(cursor, row, Value(qtyField)));
        }
        // The values are all copied by now, so the cursor is not held open while the grid is
        // written.
        m_db->Close(cursor);
        cursor = 0;

        KelGrid* grid = m_grd_DetailLine;
        const Value codeColumn = column(SampleLines::SD_Code);
        const Value qtyColumn = column(SampleLines::SD_Qty);
        for (int row = 0; row < grid->Rows(); ++row) {
            const auto found = stock.constFind(grid->Data(row, codeColumn).toText());
            // A sample missing from the department's rows shows 0 instead of keeping the previous
            // department's stock. The mark is left alone, since a refreshed stock figure is no
            // edit and needs no saving.
            grid->setData(row, qtyColumn,
                          found == stock.constEnd() ? Value(QStringLiteral("0")) : found.value());
        }
    } catch (...) {
        // The lines keep the stock values set so far.
        if (cursor > 0)
            m_db->Close(cursor);
    }
}
