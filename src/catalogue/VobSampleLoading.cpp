// The catalogue's sample list and its detail: the list request, the record shown in or blanked
// from the detail frame with its markets and stock rows, the flag boxes read back, and the
// opening of the record a grid row names.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueRequests.h"
#include "catalogue/SampleFields.h"
#include "controls/checkview/KelCheckList.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/checkview/KelItemInfo.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MousePointer.h"
#include "shared/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Joins the parts of the key given to the markets list: sample code, language and ml_Ucode. With
// sample 12, language E and ml_Ucode 7 the key reads 12®©E®©7. It is a pair of signs, unlike the
// single ® that splits a combo's Tag in SetCboItem.
const QString PartSeparator = QStringLiteral("\u00AE\u00A9");

} // namespace

void VobSample::FillSampleGrid(KelGrid* ao_grid, long al_SDG, long al_SDC, const QString& as_LMK, long al_SDP,
                               const QString& as_Language, bool ab_Reload)
{
    try {
        // The old rows go before anything that can fail, so an error further down leaves an empty
        // grid and not the rows of an earlier filter.
        ao_grid->ClearGrid();
        const int codePage = GetCodePageFromLanguage(*mo_db, as_Language);
        // The code page follows the language asked for. The grid and the sample text box take it
        // together, and before the load, so that the texts arriving are shown in the right
        // character set.
        ChangeCharset({ao_grid, txt_sample}, QString::number(codePage));
        ao_grid->setLocalID(GetLCIDFromCodePage(codePage));

        CatalogueRequests::SampleList list;
        list.group = al_SDG;
        list.category = al_SDC;
        list.market = as_LMK;
        list.department = al_SDP;
        list.dropped = Globals::SQLComboBoxValue(*cbo_dropped, QStringLiteral("1"), true);
        list.year = Globals::SQLComboBoxValue(*cbo_yearFoAct, QStringLiteral("Null"), true);
        list.language = as_Language;
        list.userLevel = mt_Rights.Flags;
        list.login = ms_Login;
        if (!ao_grid->Load(Value(CatalogueRequests::sampleList(list)), false, 0, false, ab_Reload))
            throw KelError::runtime(KelErrors::ApplicationError, QStringLiteral("ao_grid.Load"));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("FillSampleGrid()"));
    }
}

// The argument only picks the branch: any value but 0 leads to ShowRecord, which reads
// ml_RecordCursor itself. Callers therefore pass that member, or 0 for a new sample.
void VobSample::ResetDetail(int al_Cursor)
{
    try {
        // Filling the detail sets the department boxes from code, and chk_smpDpt_Click returns at
        // once while this flag is up. Without it a box set here could write default stock values
        // over the ones just read. The guard lowers the flag on an exception too.
        mb_Loading = true;
        ScopeGuard loaded([this] { mb_Loading = false; });
        if (al_Cursor != 0)
            ShowRecord();
        else
            BlankDetail();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ResetDetail()"));
    }
}

// The held record into the detail: its fields by the controls' Tags, its markets, and on each
// department row its stock, which only the user's own department may change.
void VobSample::ShowRecord()
{
    const int record = ml_RecordCursor;
    for (const SampleFields::Field& f : SampleFields::fields()) {
        // Each control name in the field table must belong to a child widget of the type its kind
        // calls for, because the pointer is used as found. Combos are passed over here, since they
        // need a lookup in their own lists.
        const Value value = mo_db->GetFields(record, Value(f.field));
        if (f.kind == SampleFields::Kind::Flag) {
            findChild<QCheckBox*>(f.control)->setChecked(SampleFields::ticked(value));
        } else if (f.kind != SampleFields::Kind::Combo) {
            findChild<QLineEdit*>(f.control)->setText(SampleFields::shownText(f, value));
        }
    }

    // The group goes first: the request for the categories is built from the selected group's key,
    // or from NULL when no group is selected. The category itself is looked up once that request
    // is in place.
    SetCboItem(record, cbo_group);
    // The categories follow the group shown.
    cbo_category->Clear();
    const KelComboItem* group = cbo_group->SelectedItem();
    cbo_category->setRequest(
        CatalogueRequests::categories(group ? group->Key().toText() : QStringLiteral("NULL"), ms_Language));
    SetCboItem(record, cbo_category);
    SetCboItem(record, cbo_currency);

    // The two loads below take no arguments, so the key must be set before them; otherwise they
    // would still work with the key of the sample shown earlier.
    cvw_markets->setCalling_Key_Values(mo_db->GetFields(record, Value("SD_code")).toText() + PartSeparator +
                                       ms_Language + PartSeparator + QString::number(ml_Ucode));
    cvw_markets->LoadEditLists();
    cvw_markets->LoadList();
    // A market in which the sample is in use keeps its tick.
    if (KelCheckList* edit = cvw_markets->RoleList(Value("Edit"))) {
        // An X in data column 2 locks the item. The flag is assigned for every item, so one
        // without the X becomes changeable again.
        for (const auto& item : edit->Items())
            item->ReadOnly = item->GetData(2).toText() == QLatin1String("X");
    }

    // Stays 0 until the open succeeds, so the guard, set up before the open, closes a real cursor
    // only, and does so on an exception as well.
    int stock = 0;
    ScopeGuard closeStock([&] {
        if (stock != 0)
            mo_db->Close(stock);
    });
    // The stock is asked for by the code of the chosen grid row and not by the record's own field,
    // so the grid must still stand on the sample held in ml_RecordCursor.
    stock = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::stockRows(ITEM_CODE()));
    for (int department : chk_smpDpt.indexes()) {
        if (department == 0)
            continue;
        SetCboItem(record, cbo_UOM(department));
        QCheckBox* box = chk_smpDpt(department);
        QLineEdit* quantity = txt_smpQty(department);
        QLineEdit* minimum = txt_smpMin(department);
        QLineEdit* maximum = txt_smpMax(department);
        QPushButton* button = btn_qtyAddj(department);
        // A result below 0 means the department has no stock row for this sample. Otherwise the
        // GetFields calls below read from the row found, so nothing may move this cursor between
        // the search and the last of them.
        const bool held = mo_db->FindBinary(stock, Value("SDP_Code"), Value(department)) >= 0;
        box->setChecked(held);
        const QString quantityText = held ? mo_db->GetFields(stock, Value("SD_Qty")).toText() : QString();
        quantity->setText(quantityText);
        // The Tag keeps the quantity as it was read, whatever the box shows later. The button's
        // Tag keeps the row's iConcurrency in the same way, with "0" standing for no row.
        ControlType::setTag(quantity, quantityText);
        minimum->setText(held ? mo_db->GetFields(stock, Value("SD_Min")).toText() : QString());
        maximum->setText(held ? mo_db->GetFields(stock, Value("SD_Max")).toText() : QString());
        ControlType::setTag(button, held ? mo_db->GetFields(stock, Value("iConcurrency")).toText()
                                         : QStringLiteral("0"));

        // For a user of department 3, row 3 gets its tick box, and with a stock row also its
        // limits and button; row 5 is locked throughout. The quantity text is locked on every row,
        // the user's own included.
        const bool own = department == mt_Rights.Department;
        SetEnabledCtrl(box, own);
        SetEnabledCtrl(quantity, false);
        SetEnabledCtrl(minimum, own && held);
        SetEnabledCtrl(maximum, own && held);
        SetEnabledCtrl(button, own && held);
    }
}

// A detail for a new sample: empty texts, "0" in the spare numbers, EUR, no markets and on every
// department row no stock, in pieces.
void VobSample::BlankDetail()
{
    for (const SampleFields::Field& f : SampleFields::fields()) {
        if (f.kind == SampleFields::Kind::Flag)
            findChild<QCheckBox*>(f.control)->setChecked(false);
        else if (f.kind != SampleFields::Kind::Combo)
            findChild<QLineEdit*>(f.control)->setText(f.blank);
    }
    cbo_group->setSelectedItem(nullptr);
    // The categories depend on the group, and none is selected now, so the list is emptied as
    // well.
    cbo_category->Clear();
    const QString currency = SampleFields::byControl(QStringLiteral("cbo_currency"))->blank;
    // The list is loaded only when it does not hold the default currency yet, and the search is
    // then repeated on the fresh entries.
    if (!cbo_currency->SearchItem(Value(currency))) {
        cbo_currency->Load();
        cbo_currency->SearchItem(Value(currency));
    }

    // Code 0 stands for the sample that has no code yet. Item_AddDB replaces this key with the
    // real code before it saves the markets.
    cvw_markets->setCalling_Key_Values(QStringLiteral("0") + PartSeparator + ms_Language + PartSeparator +
                                       QString::number(ml_Ucode));
    cvw_markets->LoadEditLists();
    cvw_markets->LoadList();

    for (int department : chk_smpDpt.indexes()) {
        if (department == 0)
            continue;
        cbo_UOM(department)->SearchItem(Value(SampleFields::unit().blank));
        chk_smpDpt(department)->setChecked(false);
        for (QLineEdit* text : {txt_smpQty(department), txt_smpMin(department), txt_smpMax(department)}) {
            text->clear();
            SetEnabledCtrl(text, false);
        }
        // The Tags are reset along with the texts; otherwise the new sample would carry the
        // quantity and the iConcurrency of the one shown before it.
        ControlType::setTag(txt_smpQty(department), QString());
        ControlType::setTag(btn_qtyAddj(department), QStringLiteral("0"));
        // The box of the user's own department is the one way into a stock row here: ticking it
        // makes chk_smpDpt_Click unlock the limits and the button.
        SetEnabledCtrl(chk_smpDpt(department), department == mt_Rights.Department);
        SetEnabledCtrl(btn_qtyAddj(department), false);
    }
}

// Turns a three-state box into the stored flag: X when ticked, empty when cleared. A grey box
// means unchanged and gives back what the cursor holds in as_Field, so a grey box over a stored X
// returns X. With cursor 0 there is no stored value and grey counts as empty.
QString VobSample::GetInternet_flag(QCheckBox* ao_Check, int al_Cursor, const QString& as_Field)
{
    try {
        switch (ao_Check->checkState()) {
        case Qt::Checked:
            return QStringLiteral("X");
        case Qt::Unchecked:
            return QString();
        case Qt::PartiallyChecked:
            break;
        }
        if (al_Cursor == 0)
            return QString();
        // Checked before the read, so that a wrong field name is reported by name as error 2407.
        if (mo_db->GetFieldIndex(al_Cursor, as_Field) == -1)
            throw KelError(2407,
                           QStringLiteral("Field ") + as_Field + QStringLiteral(" is not part of record."));
        return mo_db->GetFields(al_Cursor, Value(as_Field)).toText();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetInternet_flag()"));
    }
}

// The combo's Tag names two fields of the record, key then display text, parted by ®. From a Tag
// KEY®TEXT the value of KEY is searched in the list, and TEXT is read only when that search fails.
void VobSample::SetCboItem(int al_Cursor, KelCombobox* ao_Combo)
{
    try {
        const QString tag = ao_Combo->Tag();
        const QString keyField = GetString(tag, 0, QStringLiteral("\u00AE"));
        const QString displayField = GetString(tag, 1, QStringLiteral("\u00AE"));
        const Value key = mo_db->GetFields(al_Cursor, Value(keyField));
        if (ao_Combo->SearchItem(key, Value(0)))
            return;
        // An entry the list no longer holds (a dropped group, say) is still shown.
        ao_Combo->AddItem(Value(ValueList{key, mo_db->GetFields(al_Cursor, Value(displayField))}), true);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SetCboItem()"));
    }
}

// Replaces the record behind the caller's cursor variable. On return it is 0 when no record was
// found, and otherwise an open cursor on its first row, which the caller must close or hand back
// here.
void VobSample::Item_LoadDB(int& al_Cursor, long al_Code, const QString& as_Language)
{
    try {
        if (al_Cursor != 0)
            mo_db->Close(al_Cursor);
        // Cleared before the open, so that a failing open does not leave the caller with the
        // number of a cursor already closed.
        al_Cursor = 0;
        al_Cursor = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::record(al_Code, as_Language));
        if (mo_db->RowCount(al_Cursor) == 0) {
            mo_db->Close(al_Cursor);
            al_Cursor = 0;
        } else {
            mo_db->First(al_Cursor);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_LoadDB()"));
    }
}

void VobSample::Item_ViewInit()
{
    try {
        Item_LoadDB(ml_RecordCursor, ITEM_CODE(), Language_codeToolBar());
        if (ml_RecordCursor == 0)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("Record was deleted or translation for language is missing.") +
                               Globals::CrLf + QStringLiteral("Refresh grid, please."));
        // The fields are filled before the state is applied, so where both set the enabling of one
        // control, the state has the last word.
        ResetDetail(ml_RecordCursor);
        UpdateUI(QStringLiteral("SampleDoc.View"));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_ViewInit()"));
    }
}

void VobSample::grd_samples_ItemSelected()
{
    try {
        if (grd_samples->Row() != -1)
            Item_ViewInit();
    } catch (const KelError& error) {
        MousePointer::set(MousePointer::Default);
        ShowError(QStringLiteral("grd_samples_ItemSelected()"), error);
    }
}

// Returns 0 when no grid row is chosen, so callers need no check of their own before asking.
long VobSample::ITEM_CODE() const
{
    try {
        if (grd_samples->Row() == -1)
            return 0;
        return grd_samples->SelectedLine(0, Value("SDCODE")).toInt();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ITEM_CODE(Get)"));
    }
}

QString VobSample::Language_codeToolBar() const
{
    // Records are read and saved in this language, while the categories and the markets key use
    // ms_Language. The two may differ, so one must not be put in place of the other.
    return tlb_main->Language();
}

// The tick of a department row, by the user or by the program. Only the own department's box
// may change: it brings default stock values when ticked and takes them away when cleared.
void VobSample::chk_smpDpt_Click(int ai_Index)
{
    try {
        // The first flag stops the call that the setChecked below brings about, the second the
        // calls made while ResetDetail fills the rows.
        if (mb_InDepartmentClick || mb_Loading)
            return;
        QCheckBox* box = chk_smpDpt(ai_Index);
        if (ai_Index != mt_Rights.Department) {
            mb_InDepartmentClick = true;
            ScopeGuard done([this] { mb_InDepartmentClick = false; });
            // The box has already changed when this runs, so a foreign department's tick is undone
            // by turning it once more.
            box->setChecked(!box->isChecked());
            return;
        }
        const bool ticked = box->isChecked();
        // Ticking an empty row gives 0, 1 and 100. Clearing takes away only texts still equal to
        // these: with limits 1 and 250 the 1 goes and the 250 stays, as somebody typed or stored
        // it.
        const std::pair<QLineEdit*, const char*> defaults[] = {
            {txt_smpQty(ai_Index), "0"}, {txt_smpMin(ai_Index), "1"}, {txt_smpMax(ai_Index), "100"}};
        for (const auto& [text, value] : defaults) {
            if (ticked && text->text().isEmpty())
                text->setText(QLatin1String(value));
            else if (!ticked && text->text() == QLatin1String(value))
                text->clear();
        }
        SetEnabledCtrl(txt_smpMin(ai_Index), ticked);
        SetEnabledCtrl(txt_smpMax(ai_Index), ticked);
        SetEnabledCtrl(btn_qtyAddj(ai_Index), ticked);
    } catch (const KelError& error) {
        ShowError(QStringLiteral("chk_smpDpt_Click()"), error);
    }
}
