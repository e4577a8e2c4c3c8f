// VobSample: the four saves of a sample document, each in one named transaction with a
// one-row rule on every statement, the re-read after a conflict, and the list after a save.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueRequests.h"
#include "catalogue/SampleFields.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/db/NativeCode.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

namespace {

// Shown when the record can still be read after a refused save, so the user can repeat the work on
// the fresh values. The other text is for an update or translation whose record can no longer be
// read.
const QString Updated = QStringLiteral("Record was updated by another user. Try again, please.");
const QString Deleted = QStringLiteral("Record was deleted by another user. Click Add to create new record.");

// Raises the save error 2405, for a statement or step that did not do its work. Inside a
// transaction it lands in the catch block that calls fail, and so leads to a rollback.
[[noreturn]] void refuse(const QString& source, const QString& description)
{
    throw KelError(2405, description, source);
}

// Each placeholder in turn, exactly as written, wherever it stands.
QString fill(QString statement, const std::vector<std::pair<const char*, QString>>& values)
{
    // With the pair SD_CODE and 12, the text "$SD_CODE$, 'PC'" becomes "12, 'PC'". A placeholder
    // without a pair would stay in the statement, so each one in the template needs its entry in
    // the list.
    for (const auto& [name, value] : values)
        statement.replace(QLatin1Char('$') + QLatin1String(name) + QLatin1Char('$'), value, Qt::CaseSensitive);
    return statement;
}

} // namespace

// The value a save statement takes for a field of the detail; `cursor` gives the stored value
// of a grey check box.
QString VobSample::SaveValue(const QString& as_Control, int al_Cursor)
{
    // The name must be one from the field table, as the entry is used without a check.
    const SampleFields::Field* f = SampleFields::byControl(as_Control);
    QString raw;
    if (f->kind == SampleFields::Kind::Flag)
        raw = GetInternet_flag(findChild<QCheckBox*>(f->control), al_Cursor, f->field);
    else if (f->kind == SampleFields::Kind::Combo) {
        // A combo without a selection gives an empty text, and SampleFields::literal decides by
        // the field how that is written in SQL.
        const KelComboItem* item = findChild<KelCombobox*>(f->control)->SelectedItem();
        raw = item ? item->Key().toText() : QString();
    } else
        raw = findChild<QLineEdit*>(f->control)->text();
    return SampleFields::literal(*f, raw);
}

// Ends a failed save: rolls back if the transaction was begun, then raises the first error again
// under the procedure's name. It must be called from inside a catch block, since it picks up the
// exception being handled.
void VobSample::SaveTransaction::fail(const QString& as_Procedure)
{
    try {
        // Raises the current exception once more to reach it as a KelError. No copy is made, so
        // what PreserveError puts back into it below is what RaiseGlobalError finds at the end.
        throw;
    } catch (KelError& error) {
        if (begun) {
            // The rollback is a database call of its own and may overwrite the error details. They
            // are put aside before it and put back after it, so the user sees why the save failed.
            owner.PreserveError(true, error);
            try {
                Globals::ExecuteSQLSafe(*owner.mo_db, QStringLiteral("ROLLBACK TRAN ") + name);
            } catch (const KelError&) {
                // The market list's own rollback may have ended the transaction already: then
                // nothing is left to undo, and the saved error is the one to report.
                if (!owner.mo_db->SQLErrorCodes().toText().contains(QString::number(NativeCode::NoTransaction)))
                    throw;
            }
            owner.PreserveError(false, error);
        }
        (void)error;
    }
    Globals::RaiseGlobalError(as_Procedure);
}

void VobSample::SaveTransaction::begin()
{
    Globals::ExecuteSQLSafe(*owner.mo_db, QStringLiteral("BEGIN TRAN ") + name);
    // Set only after the statement succeeded; when BEGIN TRAN itself fails there is nothing for
    // fail to roll back.
    begun = true;
}

void VobSample::SaveTransaction::commit()
{
    Globals::ExecuteSQLSafe(*owner.mo_db, QStringLiteral("COMMIT TRAN ") + name);
    // Cleared only after the commit succeeded, so a failed COMMIT still makes fail roll the work
    // back.
    begun = false;
}

// The way out for a conflict, which is no error. It returns false so that a save can undo its work
// and report the conflict in one return statement.
bool VobSample::SaveTransaction::rollBack()
{
    Globals::ExecuteSQLSafe(*owner.mo_db, QStringLiteral("ROLLBACK TRAN ") + name);
    begun = false;
    return false;
}

// One statement of a save: true when it touched exactly one row.
bool VobSample::ExecuteOne(const QString& as_Statement)
{
    Globals::ExecuteSQLSafe(*mo_db, as_Statement);
    // The count belongs to the last statement, so nothing may run on this connection in between. A
    // count of 0 means that no row matched, and more than 1 is refused just the same.
    return mo_db->SQLRowsAffected() == 1;
}

QString VobSample::Item_Add()
{
    try {
        // Lowered at the start, so that a mark left by an earlier conflict does not make
        // Item_ExitToGrid reload a row when it should add one.
        mb_RecordGone = false;
        if (!Item_Check())
            throw KelError(2408, QString());
        // The code is fetched before the transaction starts, because each insert in it needs the
        // code. An empty answer stops the save before anything is written.
        const QString code = mo_db->SQLNextID(QStringLiteral("VOB_SD_CODE"));
        if (code.isEmpty())
            refuse(QStringLiteral("SQLNextID"), QStringLiteral("VOB_SD_CODE must exist in Q_ID."));
        Item_AddDB(code.toLong());
        return code;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_Add()"));
    }
}

// Writes the language text, the sample, its markets and its stock as one unit: whichever step
// fails, the catch block undoes those before it. The markets and the stock come last, as both are
// stored under the code that the two inserts bring in.
void VobSample::Item_AddDB(long al_Code)
{
    SaveTransaction tran{*this, QStringLiteral("InsertItem")};
    try {
        tran.begin();
        const QString code = QString::number(al_Code);
        // Placeholders inside quotes take a bare flag, the others a finished SQL literal. Cursor 0
        // is passed throughout, as a new sample has no stored record, so a grey box is saved as
        // empty.
        if (!ExecuteOne(fill(QStringLiteral("EXEC Vob_E_SampleDoc_ins2 $SD_CODE$, $SDG_CODE$, $txt_sample$, "
                                            "'$INTERNET$', '$DROP$', '$DROPDATE$', $txt_spare1$, $txt_spare2$, "
                                            "$txt_spare3$, $txt_spare4$, $LOGIN$"),
                             {{"SD_CODE", code},
                              {"SDG_CODE", SaveValue(QStringLiteral("cbo_group"), 0)},
                              {"txt_sample", SaveValue(QStringLiteral("txt_sample"), 0)},
                              {"INTERNET", SaveValue(QStringLiteral("chk_internet"), 0)},
                              {"DROP", QString()},
                              {"DROPDATE", QString()},
                              {"txt_spare1", SaveValue(QStringLiteral("txt_spare1"), 0)},
                              {"txt_spare2", SaveValue(QStringLiteral("txt_spare2"), 0)},
                              {"txt_spare3", SaveValue(QStringLiteral("txt_spare3"), 0)},
                              {"txt_spare4", SaveValue(QStringLiteral("txt_spare4"), 0)},
                              {"LOGIN", Globals::SQLString(ms_Login, 8000)}})))
            refuse(QString(), QStringLiteral("Cannot insert values into Vob_E_SampleDoc."));
        if (!ExecuteOne(fill(QStringLiteral("EXEC Vob_SampleDoc_ins2 $SD_CODE$, $txt_price$, $CURR_CODE$, 'PC', "
                                            "$SDC_CODE$, '$OVIX_PRD$'"),
                             {{"SD_CODE", code},
                              {"txt_price", SaveValue(QStringLiteral("txt_price"), 0)},
                              {"CURR_CODE", SaveValue(QStringLiteral("cbo_currency"), 0)},
                              {"SDC_CODE", SaveValue(QStringLiteral("cbo_category"), 0)},
                              {"OVIX_PRD", chk_OvixProduct->isChecked() ? QStringLiteral("X") : QString()}})))
            refuse(QString(), QStringLiteral("Cannot insert values into Vob_SampleDoc."));
        // BlankDetail gave the markets the code 0 for a sample not yet stored. The new code has to
        // take its place before SaveList, or the markets would be saved without it.
        cvw_markets->setCalling_Key_Values(code + QStringLiteral("\u00AE\u00A9") + ms_Language +
                                           QStringLiteral("\u00AE\u00A9") + QString::number(ml_Ucode));
        if (!cvw_markets->SaveList())
            refuse(QStringLiteral("SaveList"), QStringLiteral("List of markets cannot be saved."));
        // A new sample has no stored stock row, so no token can be stale here.
        Item_StockUpdateDB(al_Code);
        tran.commit();
    } catch (...) {
        tran.fail(QStringLiteral("Item_AddDB()"));
    }
}

// The common body of update and translation. It returns true when everything was committed and
// false when a row had been changed or removed by somebody else, with the work rolled back. Any
// other failure is raised as an error.
bool VobSample::Item_WriteDB(long al_Code, long al_Token, bool ab_Translate)
{
    SaveTransaction tran{*this, ab_Translate ? QStringLiteral("TranslateItem") : QStringLiteral("UpdateItem")};
    try {
        tran.begin();
        const QString code = QString::number(al_Code);
        const QString language = Language_codeToolBar();
        const int record = ml_RecordCursor;
        // Reads the record as it was loaded when the detail was opened, not as it stands in the
        // database now.
        auto stored = [this, record](const char* field) {
            return mo_db->GetFields(record, Value(field)).toText();
        };
        // The text row's key is a whole number, whatever the cursor's type.
        const QString esd = Globals::SQLInt(stored("ESD_code"), QStringLiteral("NULL")).trimmed();
        // The %1 is filled first, because what it brings in is itself a placeholder for fill. A
        // translation writes its own quotes around the language, while an update gets them from
        // SQLString; for E both should end as 'E'. A translation also passes the internet and drop
        // flags as stored, since its state hides the one box and locks the other, and a new text
        // must not change them.
        const QString statement =
            fill(QString(QStringLiteral("EXEC Vob_SampleDoc_upd2 $SD_CODE$, %1, $ESD_CODE$, $txt_sample$, "
                                        "$txt_price$, $CURR_CODE$, 'PC', $SDC_CODE$, '$OVIX_PRD$', $ICONCURRENCY$, "
                                        "'$INTERNET$', '$DROP$', '$DROPDATE$', $txt_spare1$, $txt_spare2$, "
                                        "$txt_spare3$, $txt_spare4$, $LOGIN$"))
                     .arg(ab_Translate ? QStringLiteral("'$LANG_CODE$'") : QStringLiteral("$LANG_CODE$")),
                 {{"SD_CODE", code},
                  {"LANG_CODE", ab_Translate ? language : Globals::SQLString(language, 8000)},
                  {"ESD_CODE", esd},
                  {"txt_sample", SaveValue(QStringLiteral("txt_sample"), record)},
                  {"txt_price", SaveValue(QStringLiteral("txt_price"), record)},
                  {"CURR_CODE", SaveValue(QStringLiteral("cbo_currency"), record)},
                  {"SDC_CODE", SaveValue(QStringLiteral("cbo_category"), record)},
                  {"OVIX_PRD", chk_OvixProduct->isChecked() ? QStringLiteral("X") : QString()},
                  {"INTERNET", ab_Translate ? stored("internet_flag")
                                            : SaveValue(QStringLiteral("chk_internet"), record)},
                  {"DROP", ab_Translate ? stored("drop_flag") : SaveValue(QStringLiteral("chk_dropFlag"), record)},
                  {"DROPDATE", QString()},
                  {"txt_spare1", SaveValue(QStringLiteral("txt_spare1"), record)},
                  {"txt_spare2", SaveValue(QStringLiteral("txt_spare2"), record)},
                  {"txt_spare3", SaveValue(QStringLiteral("txt_spare3"), record)},
                  {"txt_spare4", SaveValue(QStringLiteral("txt_spare4"), record)},
                  {"ICONCURRENCY", QString::number(al_Token)},
                  {"LOGIN", Globals::SQLString(ms_Login, 8000)}});
        // The token lets the procedure compare the stored row with the one that was read. No row
        // touched means that it has changed or gone since; Item_Write finds out which.
        if (!ExecuteOne(statement))
            return tran.rollBack();
        if (!ExecuteOne(fill(QStringLiteral("EXEC Vob_E_SampleDoc_upd2 $SD_CODE$, '$LANG_CODE$'"),
                             {{"SD_CODE", code}, {"LANG_CODE", language}})))
            return tran.rollBack();
        // Markets and stock belong to the sample and not to one language, so a translation leaves
        // them alone.
        if (!ab_Translate) {
            if (!cvw_markets->SaveList())
                refuse(QStringLiteral("SaveList"), QStringLiteral("List of markets cannot be saved."));
            // A stock row changed by someone else since it was read is a conflict like the record's.
            if (!Item_StockUpdateDB(al_Code))
                return tran.rollBack();
        }
        tran.commit();
        return true;
    } catch (...) {
        tran.fail(ab_Translate ? QStringLiteral("Item_TranslateDB()") : QStringLiteral("Item_UpdateDB()"));
    }
}

bool VobSample::Item_UpdateDB(long al_Code, long al_Token) { return Item_WriteDB(al_Code, al_Token, false); }
bool VobSample::Item_TranslateDB(long al_Code, long al_Token) { return Item_WriteDB(al_Code, al_Token, true); }

// Saves and then settles a conflict. It returns the code when the save succeeded or the record is
// gone, and an empty text when the record was changed by somebody else. A returned code alone
// therefore does not prove a save; mb_RecordGone tells the two cases apart.
QString VobSample::Item_Write(bool ab_Translate)
{
    try {
        if (!Item_Check())
            throw KelError(2408, QString());
        mb_RecordGone = false;
        const long code = ITEM_CODE();
        // The token is the one read with the record. Reading it afresh here would hide a change
        // made while the detail was open.
        const long token = mo_db->GetFields(ml_RecordCursor, Value("iConcurrency")).toInt();
        if (Item_WriteDB(code, token, ab_Translate))
            return QString::number(code);
        // Loads the record again through the cursor variable, which also brings the new token, so
        // a second attempt is measured against the current row.
        if (Item_RefreshData(code, Language_codeToolBar(), ml_RecordCursor)) {
            MessageBox::show(Updated, MessageBox::vbOKOnly, ProgramFacts::title());
            // The detail now shows the other user's values, and those typed here are replaced. The
            // empty result tells the caller that nothing was saved.
            ResetDetail(ml_RecordCursor);
            return QString();
        }
        // Sets the name alone, without UpdateUI, so the screen keeps its present look. Together
        // with the flag below it marks the record as deleted for the steps that follow.
        ms_State = QStringLiteral("SampleDoc.Del");
        mb_RecordGone = true;
        MessageBox::show(Deleted, MessageBox::vbOKOnly, ProgramFacts::title());
        return QString::number(code);
    } catch (...) {
        Globals::RaiseGlobalError(ab_Translate ? QStringLiteral("Item_Translate()") : QStringLiteral("Item_Update()"));
    }
}

QString VobSample::Item_Update() { return Item_Write(false); }
QString VobSample::Item_Translate() { return Item_Write(true); }

bool VobSample::Item_DeleteDB(long al_Code, long al_Token)
{
    SaveTransaction tran{*this, QStringLiteral("DeleteItem")};
    try {
        tran.begin();
        const std::vector<std::pair<const char*, QString>> values{
            {"SD_CODE", QString::number(al_Code)},
            {"ICONCURRENCY", QString::number(al_Token)},
            {"LOGIN", Globals::SQLString(ms_Login, 8000)}};
        // Both procedures take the same three values, so one list serves for both. The text table
        // comes first and the sample table second, and if either does not touch exactly one row,
        // both are undone.
        for (const char* procedure : {"Vob_E_SampleDoc_del2", "Vob_SampleDoc_del2"}) {
            if (!ExecuteOne(fill(QStringLiteral("EXEC %1 $SD_CODE$, $ICONCURRENCY$, $LOGIN$")
                                     .arg(QLatin1String(procedure)),
                                 values)))
                return tran.rollBack();
        }
        tran.commit();
        return true;
    } catch (...) {
        tran.fail(QStringLiteral("Item_DeleteDB()"));
    }
}

QString VobSample::Item_Delete()
{
    try {
        mb_RecordGone = false;
        const long code = ITEM_CODE();
        // Asked before anything is changed, so an answer other than Yes leaves the detail as it
        // was and returns an empty text.
        if (MessageBox::show(QStringLiteral("Delete record?"), MessageBox::vbYesNo, ProgramFacts::title()) !=
            MessageBox::vbYes)
            return QString();
        // Ticked before the delete because GetDataSrcForGrid reads this box for the drop_flag
        // column: after a successful delete the list row then shows X. When the delete meets a
        // conflict the tick is taken back below.
        chk_dropFlag->setChecked(true);
        const long token = mo_db->GetFields(ml_RecordCursor, Value("iConcurrency")).toInt();
        if (Item_DeleteDB(code, token))
            return QString::number(code);
        chk_dropFlag->setChecked(false);
        if (!Item_RefreshData(code, Language_codeToolBar(), ml_RecordCursor)) {
            // The record was already gone, which is what the user wanted, so the code is returned
            // without a message. The flag makes Item_ExitToGrid ask the database for the row
            // instead of copying the detail.
            mb_RecordGone = true;
            return QString::number(code);
        }
        MessageBox::show(Updated, MessageBox::vbOKOnly, ProgramFacts::title());
        ResetDetail(ml_RecordCursor);
        return QString();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_Delete()"));
    }
}

// Reads the record again and copies it into the chosen list row. It returns false with the cursor
// at 0 when the record no longer exists, and the list row then stays as it was.
bool VobSample::Item_RefreshData(long al_Code, const QString& as_Language, int& al_Cursor)
{
    try {
        Item_LoadDB(al_Cursor, al_Code, as_Language);
        if (al_Cursor == 0)
            return false;
        const int row = grd_samples->Row();
        for (int i = 0; i < grd_samples->Cols(); ++i) {
            KelColumn* column = grd_samples->Columns(Value(i));
            const int field = mo_db->GetFieldIndex(al_Cursor, column->FieldName);
            // Columns are matched to the record by field name; one the record does not have keeps
            // its value. Without a chosen row nothing is copied, but the fresh record is still
            // loaded.
            if (field != -1 && row != -1)
                column->SetData(row, mo_db->GetFields(al_Cursor, Value(field)));
        }
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_RefreshData()"));
    }
}

// The value a list column takes from the detail after a save.
QString VobSample::GetDataSrcForGrid(KelColumn* ao_Column)
{
    try {
        const QString& name = ao_Column->FieldName;
        if (name == QLatin1String("SD_descE")) {
            // A translation leaves the English text of the row alone.
            if (Language_codeToolBar() != QLatin1String("E") && grd_samples->Row() != -1)
                return ao_Column->GetData(grd_samples->Row()).toText();
            return txt_sample->text();
        }
        if (name == QLatin1String("SD_desc"))
            return txt_sample->text();
        if (name == QLatin1String("SDG_desc")) {
            const KelComboItem* item = cbo_group->SelectedItem();
            return item ? item->GetData(1).toText() : QString();
        }
        // With cursor 0 a grey box gives an empty text, because no field is looked up.
        if (name == QLatin1String("drop_flag"))
            return GetInternet_flag(chk_dropFlag, 0, QStringLiteral("drop_flag"));
        if (name == QLatin1String("SD_Price"))
            return txt_price->text();
        // The comparison is case-sensitive, so these spellings must match the columns' FieldName
        // letter for letter.
        if (name == QLatin1String("SD_Max") || name == QLatin1String("SD_MIN") || name == QLatin1String("SD_QTY")) {
            // The stock columns follow the department chosen in the filter.
            const KelComboItem* item = cbo_sampleDepartment->SelectedItem();
            if (!item)
                return QString();
            const int department = item->Key().toInt();
            // A department with no box on the form, or whose box is cleared, shows empty stock in
            // the list.
            if (!chk_smpDpt(department) || !chk_smpDpt(department)->isChecked())
                return QString();
            QLineEdit* box = name == QLatin1String("SD_Max")   ? txt_smpMax(department)
                             : name == QLatin1String("SD_MIN") ? txt_smpMin(department)
                                                               : txt_smpQty(department);
            return box->text();
        }
        // A column not named above gets an empty text, and after an update that text overwrites
        // what the row showed. A new list column therefore needs a branch of its own here.
        return QString();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetDataSrcForGrid()"));
    }
}

namespace {

// Puts each non-key column's text from `source` into the grid row; a column the source gives no
// text for keeps what it shows.
template <class Source>
void fillGridRow(KelGrid* grid, int row, Source source)
{
    for (int i = 0; i < grid->Cols(); ++i) {
        KelColumn* column = grid->Columns(Value(i));
        // Key columns identify the row for later searches and are left untouched.
        if (column->Key())
            continue;
        const std::optional<QString> text = source(column);
        if (text && !column->SetData(row, Value(*text)))
            refuse(QStringLiteral("lo_Column.SetData"), QStringLiteral("Cannot update grid."));
    }
}

} // namespace

// Brings the list in line with the detail without asking the database. "Add" appends a line,
// "Upd", "Tran" and "Del" rewrite the line with the key, and any other action does nothing.
void VobSample::UpdateGridAfterAction(KelGrid* ao_grid, const QString& as_Action, const Value& av_Key)
{
    try {
        if (as_Action == QLatin1String("Add")) {
            Value line;
            SafeRedimString(line, ao_grid->Cols());
            // Must come before the columns are read. In a language other than E, GetDataSrcForGrid
            // takes SD_descE from the chosen row, so the new line would otherwise get the English
            // text of another sample.
            ao_grid->DeselectRow();
            int key = 0;
            for (int i = 0; i < ao_grid->Cols(); ++i) {
                KelColumn* column = ao_grid->Columns(Value(i));
                // The key parts are used up in column order: if columns 0 and 3 are keys, they
                // take parts 0 and 1 of av_Key. The key must hold at least as many parts as there
                // are key columns.
                line[i] = column->Key() ? av_Key.at(key++) : Value(GetDataSrcForGrid(column));
            }
            ao_grid->AddLine(line);
        } else if (as_Action == QLatin1String("Upd") || as_Action == QLatin1String("Tran") ||
                   as_Action == QLatin1String("Del")) {
            if (!FindGridRow(ao_grid, av_Key))
                refuse(QStringLiteral("ao_grid.SearchKey"), QStringLiteral("Cannot update grid."));
            // The source here returns a text for each column, so every non-key column is
            // overwritten, also with an empty text.
            fillGridRow(ao_grid, ao_grid->Row(),
                        [this](KelColumn* column) { return std::optional(GetDataSrcForGrid(column)); });
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateGridAfterAction()"));
    }
}

// The saved sample is nearly always the chosen row: that row is tried before the search from
// the top of the list, which reads every row's key.
bool VobSample::FindGridRow(KelGrid* ao_grid, const Value& av_Key)
{
    // Whichever way the row is found, it must end up as the grid's current row, because the
    // callers read Row() straight afterwards.
    if (ao_grid->RowHasKey(ao_grid->Row(), av_Key)) {
        ao_grid->ShowSelection(true);
        return true;
    }
    return ao_grid->SearchKey(true, av_Key);
}

// Brings one list row up to date from the database, for a record that proved to be gone while it
// was open. The detail cannot serve as the source then, as it still shows the old values.
void VobSample::ReloadGridRow(KelGrid* ao_grid, const Value& av_Key)
{
    int cursor = 0;
    try {
        if (!FindGridRow(ao_grid, av_Key))
            refuse(QStringLiteral("ao_grid.SearchKey"), QStringLiteral("Cannot update grid."));
        const int row = ao_grid->Row();
        cursor = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::listRow(av_Key.at(0).toLong(), SPD_CODE(),
                                                                         Language_codeToolBar()));
        // No row means the sample no longer belongs in this list, so its line is taken out. A row
        // may still come back, and the line then takes its values.
        if (mo_db->RowCount(cursor) == 0) {
            if (!ao_grid->RemoveRow(row))
                refuse(QStringLiteral("ao_grid.RemoveRow"), QStringLiteral("Cannot update grid."));
        } else {
            mo_db->First(cursor);
            fillGridRow(ao_grid, row, [&](KelColumn* column) -> std::optional<QString> {
                const int field = mo_db->GetFieldIndex(cursor, column->FieldName);
                // No value, as against an empty text, makes fillGridRow leave the column as it is.
                if (field == -1)
                    return std::nullopt;
                return mo_db->GetFields(cursor, Value(field)).toText();
            });
        }
        mo_db->Close(cursor);
    } catch (...) {
        if (cursor > 0)
            mo_db->Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("ReloadGridRow()"));
    }
}

// Closes the detail after a finished action. The list row has to be settled first: it depends on
// ms_State, which UpdateUI overwrites with "SampleDoc.Main" at the end.
void VobSample::Item_ExitToGrid(const Value& av_Key)
{
    try {
        if (mb_RecordGone)
            ReloadGridRow(grd_samples, av_Key);
        else
            UpdateGridAfterAction(grd_samples, GetString(ms_State, -1, QStringLiteral(".")), av_Key);
        mb_RecordGone = false;
        mo_db->Close(ml_RecordCursor);
        // Cleared after closing, since Item_LoadDB closes whatever cursor it is given that is not
        // 0.
        ml_RecordCursor = 0;
        UpdateUI(QStringLiteral("SampleDoc.Main"));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_ExitToGrid()"));
    }
}

void VobSample::Item_AddInit()
{
    try {
        ResetDetail(0);
        UpdateUI(QStringLiteral("SampleDoc.Add"));
        // Focus comes last, when the state has shown the detail frame and unlocked the text box.
        txt_sample->setFocus();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_AddInit()"));
    }
}

// Opens the selected record in one of the editing states.
void VobSample::Item_OpenInit(const QString& as_State, bool ab_Focus, const QString& as_Procedure)
{
    try {
        // The record is read again at each opening and not taken from the list, so the values and
        // the token are current when the editing starts. The token then serves the save or the
        // delete.
        Item_LoadDB(ml_RecordCursor, ITEM_CODE(), Language_codeToolBar());
        if (ml_RecordCursor == 0)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("Record was deleted or translation for language is missing.") +
                               Globals::CrLf + QStringLiteral("Refresh grid, please."));
        ResetDetail(ml_RecordCursor);
        // Applied after the detail is filled, as in Item_ViewInit, so that the state's locks are
        // not undone by the enabling that ShowRecord sets.
        UpdateUI(as_State);
        if (ab_Focus)
            txt_sample->setFocus();
    } catch (...) {
        Globals::RaiseGlobalError(as_Procedure);
    }
}

void VobSample::Item_UpdateInit() { Item_OpenInit(QStringLiteral("SampleDoc.Upd"), true, QStringLiteral("Item_UpdateInit()")); }
void VobSample::Item_DeleteInit() { Item_OpenInit(QStringLiteral("SampleDoc.Del"), false, QStringLiteral("Item_DeleteInit()")); }
void VobSample::Item_TranslateInit()
{
    Item_OpenInit(QStringLiteral("SampleDoc.Tran"), false, QStringLiteral("Item_TranslateInit()"));
}
