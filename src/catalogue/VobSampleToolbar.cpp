// VobSample: the toolbar's roles, the list's filters, the group of the detail and the getters
// that read the filters and the chosen row.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueRequests.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"

// Type and group get slots of their own because each must also renew a dependent category list;
// the other five filters share FilterChanged.
void VobSample::ConnectHandlers()
{
    connect(tlb_main, &ToolbarControl::Action, this,
            [this](const QString& role, const QString& language) { tlb_main_Action(role, language); });
    connect(grd_samples, &KelGrid::ItemSelected, this, [this] { grd_samples_ItemSelected(); });
    const std::pair<KelCombobox*, const char*> filters[] = {
        {cbo_dropped, "cbo_dropped_ComboItemSelected()"},
        {cbo_market, "cbo_market_ComboItemSelected()"},
        {cbo_sampleDepartment, "cbo_sampleDepartment_ComboItemSelected()"},
        {cbo_SmpCategory, "cbo_SmpCategory_ComboItemSelected()"},
        {cbo_yearFoAct, "cbo_yearFoAct_ComboItemSelected()"}};
    for (const auto& [combo, procedure] : filters) {
        // The lambda captures the name by value, since it runs long after this loop's variables
        // are gone.
        const QString name = QLatin1String(procedure);
        connect(combo, &KelCombobox::ComboItemSelected, this, [this, name] { FilterChanged(name); });
    }
    connect(cbo_SmpType, &KelCombobox::ComboItemSelected, this, [this] { cbo_SmpType_ComboItemSelected(); });
    connect(cbo_group, &KelCombobox::ComboItemSelected, this, [this] { cbo_group_ComboItemSelected(); });
}

// Runs one toolbar role. KelError is reported here and goes no further, since Qt's signal dispatch
// isn't meant to carry exceptions out of a slot.
void VobSample::tlb_main_Action(const QString& as_Role, const QString& as_Language)
{
    try {
        MousePointer::set(MousePointer::Hourglass);
        ScopeGuard pointer([] { MousePointer::set(MousePointer::Default); });
        if (as_Role == QLatin1String("A")) {
            Item_AddInit();
        } else if (as_Role == QLatin1String("E")) {
            // Row -1 means no chosen row, so edit and delete do nothing then. For edit, language
            // "E" opens the update and every other language the translation.
            if (grd_samples->Row() != -1) {
                if (as_Language == QLatin1String("E"))
                    Item_UpdateInit();
                else
                    Item_TranslateInit();
            }
        } else if (as_Role == QLatin1String("D")) {
            if (grd_samples->Row() != -1) {
                if (grd_samples->SelectedLine(0, Value("DROPFLAG")).toText() == QLatin1String("X"))
                    MessageBox::show(QStringLiteral("Record is already deleted."), MessageBox::vbOKOnly,
                                     ProgramFacts::title());
                else
                    Item_DeleteInit();
            }
        } else if (as_Role == QLatin1String("L")) {
            // The grid is refilled for the toolbar's language before the rights are applied for
            // that same language.
            RenewGrid(true);
            ApplyRights(mt_Rights, Language_codeToolBar());
        } else if (as_Role == QLatin1String("H")) {
            // The state's segment chooses which save runs. With a segment other than these four,
            // code stays empty and the role has no effect.
            const QString segment = GetString(ms_State, -1, QStringLiteral("."));
            QString code;
            if (segment == QLatin1String("Add"))
                code = Item_Add();
            else if (segment == QLatin1String("Upd"))
                code = Item_Update();
            else if (segment == QLatin1String("Tran"))
                code = Item_Translate();
            else if (segment == QLatin1String("Del"))
                code = Item_Delete();
            // An empty code keeps the detail open; otherwise the returned code becomes the key
            // handed to the grid on the way back.
            if (!code.isEmpty())
                Item_ExitToGrid(Value(ValueList{Value(code)}));
        } else if (as_Role == QLatin1String("I")) {
            ResetDetail(ml_RecordCursor);
        } else if (as_Role == QLatin1String("R")) {
            RenewGrid(false);
        } else if (as_Role == QLatin1String("T")) {
            // Cursor 0 stands for none open. Zeroing it after the close keeps a second "T" from
            // closing the same cursor again.
            if (ml_RecordCursor != 0)
                mo_db->Close(ml_RecordCursor);
            ml_RecordCursor = 0;
            UpdateUI(QStringLiteral("SampleDoc.Main"));
        } else if (as_Role == QLatin1String("Q")) {
            emit RowUpdated();
        }
    } catch (const KelError& error) {
        // The pointer's guard has already put the arrow back.
        ShowError(QStringLiteral("tlb_main_Action()"), error);
    }
}

// Reads the filters afresh on each call, so callers must have their combos settled first. "L" and
// filter changes pass true, "R" passes false.
void VobSample::RenewGrid(bool ab_Reload)
{
    FillSampleGrid(grd_samples, SDG_CODE(), SDC_CODE(), LMK_CODE(), SPD_CODE(), Language_codeToolBar(),
                   ab_Reload);
}

// as_Procedure only names the source in the error message; the work is the same for each filter.
void VobSample::FilterChanged(const QString& as_Procedure)
{
    try {
        RenewGrid(true);
    } catch (const KelError& error) {
        ShowError(as_Procedure, error);
    }
}

void VobSample::cbo_SmpType_ComboItemSelected()
{
    try {
        // The categories must be reloaded before the grid, because RenewGrid reads the chosen
        // category through SDC_CODE. With no type chosen, SDG_CODE gives 0 and the request
        // receives "NULL".
        cbo_SmpCategory->setRequest(CatalogueRequests::categories(GetDBItemValue(SDG_CODE()), ms_Language));
        cbo_SmpCategory->Load();
        RenewGrid(true);
    } catch (const KelError& error) {
        ShowError(QStringLiteral("cbo_SmpType_ComboItemSelected()"), error);
    }
}

// The category list of the detail follows its group; it loads when the user opens it.
void VobSample::cbo_group_ComboItemSelected()
{
    try {
        // While mb_Loading is set, a group selection must leave the category list as it is.
        if (mb_Loading)
            return;
        // Emptied before the group is checked, so entries of the former group don't linger when no
        // group is chosen.
        cbo_category->Clear();
        const KelComboItem* item = cbo_group->SelectedItem();
        if (!item)
            return;
        cbo_category->setRequest(CatalogueRequests::categories(item->Key().toText(), ms_Language));
    } catch (const KelError& error) {
        ShowError(QStringLiteral("cbo_group_ComboItemSelected()"), error);
    }
}

namespace {

// The key of a filter's chosen entry as a whole number, 0 for none; a key that is no number
// raises the conversion error.
long comboNumber(const KelCombobox* combo)
{
    const KelComboItem* item = combo->SelectedItem();
    return item ? long(item->Key().toLong()) : 0;
}

} // namespace

// A key that is no number raises in comboNumber and is passed on under this getter's name.
// RaiseGlobalError must not return, as no value follows it; the same holds for the other getters.
long VobSample::SDG_CODE() const
{
    try {
        return comboNumber(cbo_SmpType);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SDG_CODE(Get)"));
    }
}

long VobSample::SDC_CODE() const
{
    try {
        return comboNumber(cbo_SmpCategory);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SDC_CODE(Get)"));
    }
}

long VobSample::SPD_CODE() const
{
    try {
        return comboNumber(cbo_sampleDepartment);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SPD_CODE(Get)"));
    }
}

// Market keys are text, so no choice gives an empty string instead of 0.
QString VobSample::LMK_CODE() const
{
    try {
        const KelComboItem* item = cbo_market->SelectedItem();
        return item ? item->Key().toText() : QString();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("LMK_CODE(Get)"));
    }
}

// Turns the getters' 0 for "none chosen" into the word NULL for a request: 0 gives "NULL", 12
// gives "12".
QString VobSample::GetDBItemValue(long al_Value)
{
    return al_Value == 0 ? QStringLiteral("NULL") : QString::number(al_Value);
}
