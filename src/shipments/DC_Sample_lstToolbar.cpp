// The shipment list: what each toolbar button does, opening an editor in the list's place and in
// which mode, the double click, the printed list and the carrier's e-mail address.

#include "shipments/DC_Sample_lst.h"

#include "controls/calendar/Q_calocx.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PendingEvents.h"
#include "shared/Globals.h"
#include "shipments/EditMode.h"
#include "shipments/mprint.h"

#include <QFileInfo>
#include <QLabel>

namespace {

// The marker column, which expands and collapses a master row.
constexpr int MarkerColumn = 2;

// The number a value holds, 0 for any other value.
double numberIn(const Value& v)
{
    // Null and text both read as 0, so callers can compare codes and flags without testing the
    // type first.
    return v.isNumeric() && !v.isNull() ? v.toDouble() : 0.0;
}

bool isOne(const Value& v)
{
    return numberIn(v) == 1.0;
}

Value firstOf(const Value& key)
{
    // A key that is no array, or an empty one, gives an empty value, which numberIn then turns
    // into code 0.
    return key.isArray() && key.upperBound() >= key.lowerBound() ? key.at(key.lowerBound()) : Value();
}

} // namespace

// Not a pure test: without a selection it tells the user so. Call it only where an action needs a
// row, and after any test that should silence the message.
bool DC_Sample_lst::RowSelected()
{
    if (grd_main->SelectedCount() > 0)
        return true;
    Globals::ShowDefaultMsg(2404, QStringLiteral("#Please select a row."), ms_Language, MessageBox::vbOKOnly);
    return false;
}

// Runs one button's action at a time, with the screen locked. The line values are read from the
// first selected row, so the branches that use them ask RowSelected first.
void DC_Sample_lst::tlb_main_action(const QString& as_Role, const QString& as_Language)
{
    Q_UNUSED(as_Language);
    // A message box runs its own event loop, so another click can arrive while an action is still
    // under way. It is dropped here, before the lock is taken, which keeps locks and unlocks
    // paired.
    if (mb_Busy)
        return;
    mb_Busy = true;
    m_helpers.LockScreen(true);
    try {
        const auto line = [this](const char* column) {
            return grd_main->SelectedLine(0, Value(QString::fromLatin1(column)));
        };
        if (as_Role == QLatin1String("A")) {
            Item_AddInit(0);
        } else if (as_Role == QLatin1String("s")) {
            // Adding a shipment to a group is adding: it needs the right to insert.
            if (ShipmentListRules::RoleAllowed(as_Role, m_rights) && RowSelected()) {
                const Value master = line("Master_TRANS_Code");
                const Value key = firstOf(grd_main->SelectedKey(0));
                // A line whose own code equals its master's stands alone. With type "S", master
                // 120 and key 120 the sample is refused; with master 118 and key 120 the line
                // belongs to a group, and the new sample goes to 118 if the carrier takes samples.
                if (numberIn(master) == numberIn(key) && line("TT_Code").toText() == QLatin1String("S"))
                    Globals::ShowDefaultMsg(
                        5301, QStringLiteral("#Cannot add sample shipment to single sample shipment."),
                        ms_Language, MessageBox::vbOKOnly);
                else if (numberIn(line("IsSampleCarrier")) == ShipmentListRules::RefusesSamples)
                    Globals::ShowDefaultMsg(
                        5302, QStringLiteral("#Carrier for this shipment do not allow sample shipments."),
                        ms_Language, MessageBox::vbOKOnly);
                else
                    Item_AddInit(qint64(numberIn(master)));
            }
        } else if (as_Role == QLatin1String("B")) {
            if (RowSelected()) {
                const QString type = line("TT_Code").toText();
                // Only a line of a sample carrier or a sample shipment opens for change. Any other
                // line opens for viewing, and in the sample editor whatever its own type, because
                // "S" is passed in place of it.
                if (isOne(line("IsSampleCarrier")) || type == QLatin1String("S"))
                    Item_UpdateInit(grd_main->SelectedKey(0), type);
                else
                    Item_ViewInit(grd_main->SelectedKey(0), QStringLiteral("S"));
            }
        } else if (as_Role == QLatin1String("C")) {
            if (RowSelected())
                Item_DeleteInit(grd_main->SelectedKey(0), line("TT_Code").toText());
        } else if (as_Role == QLatin1String("D")) {
            DCLoadPrint(ms_DCCarrier);
        } else if (as_Role == QLatin1String("F")) {
            // The changed mark is cleared after the refresh, so a refresh that raises an error
            // leaves it set.
            grd_main->Refresh();
            mb_Changed = false;
        } else if (as_Role == QLatin1String("G")) {
            ExportDay();
        } else if (as_Role == QLatin1String("T")) {
            emit ExitRequested();
        }
    } catch (...) {
        // Unlocked before the error is shown, so that the message does not come up over a locked
        // screen; the busy mark goes too, or the toolbar would stay dead.
        m_helpers.LockScreen(false);
        mb_Busy = false;
        m_helpers.ShowFatalError(QStringLiteral("tlb_main_action"));
        return;
    }
    m_helpers.LockScreen(false);
    mb_Busy = false;
}

// Without a selection the whole list goes out through the grid's own export. With one the user
// chooses: No gives the whole list, Yes the rows of the first selected line's carrier, and Cancel
// nothing.
void DC_Sample_lst::ExportDay()
{
    if (grd_main->SelectedCount() == 0) {
        grd_main->ExportToExcel(true);
        return;
    }
    const QString carrier = grd_main->SelectedLine(0, Value(QStringLiteral("CARRIER_Code"))).toText();
    const QString question =
        m_helpers.GetMsgTextEx(5300, ms_Language,
                               QStringLiteral("#Press NO to export Complete list") + Globals::CrLf +
                                   QStringLiteral("Press YES to export Selected Carrier ($CARRIER$) only."),
                               {{QStringLiteral("$CARRIER$"), carrier}});
    const int answer = MessageBox::show(question, MessageBox::vbYesNoCancel | MessageBox::vbQuestion);
    if (answer == MessageBox::vbNo)
        grd_main->ExportToExcel(true);
    else if (answer == MessageBox::vbYes)
        ExportToExcel(*grd_main, grd_main->ExportTitles(), QStringLiteral("CARRIER_Code"), Value(carrier));
}

void DC_Sample_lst::grd_main_DblClick()
{
    // A double click on the marker column belongs to expanding and collapsing, so it opens no
    // editor. The busy mark is shared with the toolbar, so neither can start while the other
    // works.
    if (grd_main->Col() == MarkerColumn || mb_Busy)
        return;
    mb_Busy = true;
    m_helpers.LockScreen(true);
    try {
        // The double click only ever views. The line's own type picks the editor for a sample
        // carrier or a sample shipment; all other lines go to the sample editor.
        if (grd_main->SelectedCount() > 0) {
            const QString type = grd_main->SelectedLine(0, Value(QStringLiteral("TT_Code"))).toText();
            if (isOne(grd_main->SelectedLine(0, Value(QStringLiteral("IsSampleCarrier")))) ||
                type == QLatin1String("S"))
                Item_ViewInit(grd_main->SelectedKey(0), type);
            else
                Item_ViewInit(grd_main->SelectedKey(0), QStringLiteral("S"));
        }
    } catch (...) {
        m_helpers.LockScreen(false);
        mb_Busy = false;
        m_helpers.ShowFatalError(QStringLiteral("grd_main_DblClick"));
        return;
    }
    m_helpers.LockScreen(false);
    mb_Busy = false;
}

// ---- Edit modes and the editors -------------------------------------------------------------------

void DC_Sample_lst::Item_AddInit(qint64 al_TransCode)
{
    try {
        // The mode is set before the launch because Launch_DC_Sample reads it to decide on
        // presets, and the editor reads it as it opens.
        Shipments::EditMode = QStringLiteral("Add");
        bool opened = false;
        // A code other than 0 is the group a sample is added to and leads to the sample editor; 0
        // starts a new entry in the customer editor.
        if (ms_TableName == QLatin1String("DC_Sample"))
            opened = al_TransCode != 0 ? Launch_DC_Sample(al_TransCode) : Launch_DC_Customer(0);
        // No editor reads the mode of an opening that did not happen.
        if (!opened)
            Shipments::EditMode = QStringLiteral("List");
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("Item_AddInit"));
    }
}

// Common path of update, delete and view, which differ only in the mode and in the procedure name
// reported with an error. The type picks the editor: "S" for sample, "C" for customer. Any other
// type opens nothing and puts the mode back to "List".
void DC_Sample_lst::Item_Open(const QString& as_Mode, const QString& as_Procedure, const Value& av_Key,
                              const QString& as_Type)
{
    try {
        Shipments::EditMode = as_Mode;
        // Only the first part of the key is used. A key that is not an array becomes code 0 here
        // rather than an error.
        const qint64 code = qint64(numberIn(firstOf(av_Key)));
        bool opened = false;
        if (as_Type == QLatin1String("S"))
            opened = Launch_DC_Sample(code);
        else if (as_Type == QLatin1String("C"))
            opened = Launch_DC_Customer(code);
        // The launch methods catch their own errors and return false, so a failed opening also
        // comes through here and the mode does not stay on "Update" or "Delete".
        if (!opened)
            Shipments::EditMode = QStringLiteral("List");
    } catch (...) {
        m_helpers.RaiseError(as_Procedure);
    }
}

void DC_Sample_lst::Item_UpdateInit(const Value& av_Key, const QString& as_Type)
{
    Item_Open(QStringLiteral("Update"), QStringLiteral("Item_UpdateInit"), av_Key, as_Type);
}

void DC_Sample_lst::Item_DeleteInit(const Value& av_Key, const QString& as_Type)
{
    Item_Open(QStringLiteral("Delete"), QStringLiteral("Item_DeleteInit"), av_Key, as_Type);
}

void DC_Sample_lst::Item_ViewInit(const Value& av_Key, const QString& as_Type)
{
    Item_Open(QStringLiteral("MoreInfo"), QStringLiteral("Item_ViewInit"), av_Key, as_Type);
}

// The way back from an editor, undoing what LaunchEditor did: mode to "List", editors hidden, list
// controls shown. An editor that was not created is passed over.
void DC_Sample_lst::Item_ListInit()
{
    try {
        Shipments::EditMode = QStringLiteral("List");
        for (HostedEditor* editor : {m_sampleEditor.get(), m_customerEditor.get()}) {
            if (editor)
                editor->widget()->hide();
        }
        ShowListControls(true);
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("Item_ListInit"));
    }
}

void DC_Sample_lst::ShowListControls(bool ab_Shown)
{
    grd_main->setVisible(ab_Shown);
    // The second grid comes back only when there is a summary request; without one it stays hidden
    // along with an open editor and after it.
    grd_UOM->setVisible(ab_Shown && !ms_SummaryRequest.isEmpty());
    lbl_shippingDay->setVisible(ab_Shown);
    cal_shippingDay->setVisible(ab_Shown);
    lbl_tranType->setVisible(ab_Shown);
    cbo_tt_code->setVisible(ab_Shown);
}

// Puts an editor in the list's place. A missing editor returns false before anything on the screen
// changes, so the list stays in view and the caller resets the mode.
bool DC_Sample_lst::LaunchEditor(HostedEditor* editor, qint64 al_TransCode,
                                 const HostedEditor::Presets& presets)
{
    PendingEvents::process();
    if (!editor)
        return false;
    // The day, code and presets must be in place before InitControl, which runs last, when the
    // editor is shown and the list is hidden.
    editor->setOpening(md_ShippingDay, al_TransCode, presets);
    editor->widget()->show();
    editor->widget()->raise();
    ShowListControls(false);
    editor->InitControl();
    return true;
}

bool DC_Sample_lst::Launch_DC_Sample(qint64 al_TransCode)
{
    try {
        HostedEditor::Presets presets;
        // A sample shipment started from a line of a group ships where that line ships.
        if (Shipments::EditMode == QLatin1String("Add") && al_TransCode != 0) {
            const auto line = [this](const char* column) {
                return grd_main->SelectedLine(0, Value(QString::fromLatin1(column))).toText();
            };
            // The presets are filled by position, so the order of these four must match the
            // members of the type.
            presets = {line("CUSTN1"), line("Ship_To_Address"), line("Ship_To_CT_Code"),
                       line("Ship_To_Zip_Code")};
        }
        return LaunchEditor(m_sampleEditor.get(), al_TransCode, presets);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Launch_DC_Sample"));
        return false;
    }
}

bool DC_Sample_lst::Launch_DC_Customer(qint64 al_TransCode)
{
    try {
        return LaunchEditor(m_customerEditor.get(), al_TransCode, {});
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Launch_DC_Customer"));
        return false;
    }
}

// ---- The printed list and the carrier's address --------------------------------------------------

void DC_Sample_lst::DCLoadPrint(const QString& as_CarrierCode)
{
    // 0 means no open cursor. The handler closes whatever else it finds here, so the value has to
    // follow each opening and closing.
    int cursor = 0;
    Printer& printer = Printer::current();
    try {
        if (ms_TableName != QLatin1String("DC_Sample")) {
            MessageBox::show(QStringLiteral("Print not supported"), MessageBox::vbOKOnly);
            return;
        }
        mprint::DCPrintSetup(Printer::Landscape);
        printer.setScaleMode(Printer::ScaleCharacters);
        mprint::DCPrintArea(Printer::ScaleCharacters);
        const QString statement = QStringLiteral("EXEC DC_ShipPrint4_SAMPLE ") +
                                  m_helpers.SqlStr(Value(ms_DCCode), 4) + QStringLiteral(", ") +
                                  m_helpers.SqlDate(Value(md_ShippingDay)) + QStringLiteral(", ") +
                                  m_helpers.SqlStr(Value(as_CarrierCode), 10, true);
        const mprint::Layout layout = mprint::InitShipmentPrintLayout();
        ::KelDb& db = *KelDb();
        cursor = m_helpers.OpenSQLSafe(statement);
        // Asked while the cursor is still open, since the answer is needed after it is closed. An
        // empty list still goes to DCPrintList, but no file is opened for it afterwards.
        const bool printed = db.RowCount(cursor) > 0;
        mprint::DCPrintList(db, cursor, layout,
                            QStringLiteral("SHIPMENT LIST OF ") + ms_DCName.toUpper() +
                                QStringLiteral(" PLANT"),
                            QStringLiteral("Shipping date : ") + ShippingDayText(md_ShippingDay));
        db.Close(cursor);
        // Reset at once, because opening the file below can still fail and the handler would then
        // close the same cursor a second time.
        cursor = 0;
        // Without a printer the list is a PDF file, which the user gets to see.
        if (printed && printer.printsToFile()) {
            const QString file = printer.outputFile();
            // When no program opens the file, the user is told its full path instead.
            if (!SpreadsheetApp::openFile(file))
                MessageBox::show(QStringLiteral("The shipment list was printed to ") +
                                     QFileInfo(file).absoluteFilePath(),
                                 MessageBox::vbInformation);
        }
    } catch (...) {
        // A document broken off would otherwise open the next print.
        printer.killDoc();
        if (cursor != 0 && KelDb())
            KelDb()->Close(cursor);
        m_helpers.RaiseError(QStringLiteral("DCLoadPrint"));
    }
}

// Gives the carrier's address, or an empty text when no carrier has the code. The code goes
// through SqlStr before it is put into the statement.
QString DC_Sample_lst::GetEmailForCarrier(const QString& as_CarrierCode)
{
    int cursor = 0;
    try {
        const QString query = Globals::fillTemplate(
            QStringLiteral("SELECT CARRIER_Email FROM DC_Carrier WHERE CARRIER_Code=$CARRIER_Code$"),
            {{QStringLiteral("$CARRIER_Code$"), m_helpers.SqlStr(Value(as_CarrierCode), 10)}});
        ::KelDb& db = *KelDb();
        cursor = m_helpers.OpenSQLSafe(query);
        const QString email = db.First(cursor)
                                  ? db.GetFields(cursor, Value(QStringLiteral("CARRIER_Email"))).toText()
                                  : QString();
        db.Close(cursor);
        return email;
    } catch (...) {
        if (cursor != 0 && KelDb())
            KelDb()->Close(cursor);
        m_helpers.RaiseError(QStringLiteral("GetEmailForCarrier"));
    }
}
