// The catalogue's rights, its screen states and the small control procedures the states use.

#include "catalogue/VobSample.h"

#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelCombobox.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <vector>

namespace {

// Who a step of the state table applies to.
enum class Who
{
    Everyone,
    Administrator,
    NotAdministrator,
    StockManager,
    NotStockManager,
};

// What a step enables or disables: the controls placed directly in a frame, the stock frame
// itself, one control by name, or every unit box of the stock rows.
enum class Target
{
    DetailControls,
    // Works on the controls in the frame one by one and leaves the frame's own setting as it is.
    StockControls,
    // Sets the frame alone. Qt keeps the children of a disabled frame disabled, and enabling it
    // again brings back those that were not disabled themselves.
    StockFrame,
    Control,
    UnitBoxes,
};

struct Enabling
{
    // A step whose group does not fit the user is skipped, not reversed. A state that must differ
    // between two groups therefore needs a step for each of them.
    Who who;
    Target target;
    // Object name of the control, read for Target::Control; the other targets leave it empty.
    const char* control;
    bool on;
};

enum class Frame
{
    Unchanged,
    // Hides both frames. The row for the bare "SampleDoc" uses it, and the longer state applied
    // after it then shows the frame it needs.
    None,
    List,
    Detail,
};

enum class Role
{
    Unchanged,
    // The names of the two market lists that SetVisibleList chooses between.
    Edit,
    Main,
    // "Edit" for an administrator, "Main" for anybody else.
    EditForAdministrator,
};

struct StateRow
{
    // The whole state name down to this level, such as "SampleDoc.Upd", and not just its last
    // part.
    const char* prefix;
    Frame frame;
    // Carried out in the order written, so a later step overrides an earlier one: first a whole
    // frame is unlocked, then single controls in it are locked again.
    std::vector<Enabling> enabling;
    // Controls shown (true) or hidden (false); "lbl_markets" is the markets label's Tag.
    std::vector<std::pair<const char*, bool>> visibility;
    Role role;
    // The toolbar face, empty for unchanged.
    const char* face;
};

const std::vector<StateRow>& stateTable()
{
    using W = Who;
    using T = Target;
    // Built on the first call and shared after that. The "SampleDoc" row runs before each longer
    // state, which is why it shows the markets and chk_internet again: the "SampleDoc.Tran" row
    // hides them, and any state that follows must not inherit that. Anything a new row hides needs
    // to be shown in the "SampleDoc" row in the same way.
    static const std::vector<StateRow> table = {
        {"SampleDoc",
         Frame::None,
         {},
         {{"cvw_markets", true}, {"lbl_markets", true}, {"chk_internet", true}, {"chk_dropFlag", true}},
         Role::Unchanged,
         ""},
        {"SampleDoc.Main", Frame::List, {}, {}, Role::Unchanged, "0"},
        {"SampleDoc.Upd",
         Frame::Detail,
         {{W::Administrator, T::DetailControls, "", true},
          {W::Administrator, T::Control, "chk_dropFlag", false},
          {W::Administrator, T::Control, "txt_dropDate", false},
          {W::Administrator, T::Control, "cbo_currency", false},
          {W::Administrator, T::Control, "cbo_group", false},
          {W::Administrator, T::Control, "cbo_category", true},
          {W::NotAdministrator, T::DetailControls, "", false},
          {W::StockManager, T::StockFrame, "", true},
          {W::NotStockManager, T::StockControls, "", false},
          {W::Everyone, T::UnitBoxes, "", false}},
         {},
         Role::EditForAdministrator,
         "1"},
        {"SampleDoc.Tran",
         Frame::Detail,
         {{W::Everyone, T::DetailControls, "", true},
          {W::Everyone, T::Control, "chk_dropFlag", false},
          {W::Everyone, T::Control, "txt_dropDate", false},
          {W::Everyone, T::Control, "chk_internet", false},
          {W::Everyone, T::Control, "chk_OvixProduct", false},
          {W::Everyone, T::Control, "txt_price", false},
          {W::Everyone, T::Control, "cbo_currency", false},
          {W::Everyone, T::StockControls, "", false},
          {W::Everyone, T::Control, "cbo_group", false},
          {W::Everyone, T::Control, "cbo_category", false}},
         {{"cvw_markets", false}, {"lbl_markets", false}, {"chk_internet", false}},
         Role::Unchanged,
         "1"},
        {"SampleDoc.Add",
         Frame::Detail,
         {{W::Everyone, T::DetailControls, "", true},
          {W::Everyone, T::Control, "chk_dropFlag", false},
          {W::Everyone, T::Control, "txt_dropDate", false},
          {W::Everyone, T::Control, "cbo_currency", false},
          {W::Everyone, T::StockControls, "", false}},
         {},
         Role::Edit,
         "1"},
        {"SampleDoc.View", Frame::Detail, {{W::Everyone, T::DetailControls, "", false}}, {}, Role::Main, "2"},
        {"SampleDoc.Del", Frame::Detail, {{W::Everyone, T::DetailControls, "", false}}, {}, Role::Main, "1"},
    };
    return table;
}

// The two rights are separate bits, so a user may hold both, either or neither. For an
// administrator who is no stock manager, Administrator and NotStockManager both apply.
bool applies(Who who, int flags)
{
    const bool administrator = flags & CatalogueRights::Administrator;
    const bool stockManager = flags & CatalogueRights::StockManager;
    switch (who) {
    case Who::Everyone:
        return true;
    case Who::Administrator:
        return administrator;
    case Who::NotAdministrator:
        return !administrator;
    case Who::StockManager:
        return stockManager;
    case Who::NotStockManager:
        return !stockManager;
    }
    // Reached only with a value outside the enumeration; such a step then applies to nobody.
    return false;
}

// The types whose Enabled follows the flag; a text box is locked instead, the others stay.
const QStringList& enabledTypes()
{
    // Written in capitals because SetEnabledCtrl raises the type name to capitals before it looks
    // here. A type missing from the list keeps its state, with no error.
    static const QStringList types = {
        QStringLiteral("CHECKBOX"),     QStringLiteral("TABSTRIP"),     QStringLiteral("Q_CALOCX"),
        QStringLiteral("KELGRID"),      QStringLiteral("KELCOMBOBOX"),  QStringLiteral("FRAME"),
        QStringLiteral("DIRLISTBOX"),   QStringLiteral("DRIVELISTBOX"), QStringLiteral("FILELISTBOX"),
        QStringLiteral("OPTIONBUTTON"), QStringLiteral("KELTREEVIEW"),  QStringLiteral("COMMANDBUTTON"),
        QStringLiteral("PICTUREBOX")};
    return types;
}

// Turns a control that was not found, or is no widget, into an error that names it. The callers
// can then use the result without a check.
QWidget* required(QObject* control, const QString& what)
{
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        throw KelError(KelErrors::ObjectNotSet, QStringLiteral("Object variable not set: ") + what);
    return widget;
}

} // namespace

void VobSample::GetUserRight(UserRight& at_Rights)
{
    // Declared outside the try block so that the handler can close a cursor left open by a failed
    // check or rule.
    int cursor = 0;
    try {
        using Rule = void (*)(UserRight&, const QString&, int);
        // Reads one configuration row by its key and hands the first column's text, with ml_Ucode,
        // to the rule, which writes its finding into at_Rights. A missing row is an error and does
        // not count as a right withheld.
        auto read = [&](const QString& key, Rule rule) {
            cursor = Globals::OpenSQLSafe(*mo_db, QStringLiteral("EXEC Q_Config_sel '%1'").arg(key));
            if (mo_db->RowCount(cursor) <= 0)
                throw KelError(KelErrors::ApplicationError, CatalogueRights::missingRowDescription(key),
                               QStringLiteral("mo_db.RowCount"));
            rule(at_Rights, mo_db->GetFields(cursor, Value(0)).toText(), ml_Ucode);
            mo_db->Close(cursor);
            // Set back to 0 after closing; otherwise an error in the next read would make the
            // handler close the same cursor twice.
            cursor = 0;
        };
        read(QStringLiteral("VOB_SAMPLE_ADMIN"), &CatalogueRights::readAdministrators);
        read(QStringLiteral("VOB_SAMPLE_TRAN"), &CatalogueRights::readTranslators);
        // Cleared before the stock managers are read, so no department from an earlier call
        // survives when the rule sets none. A 0 matches no stock row on the screen, because the
        // detail skips index 0.
        at_Rights.Department = 0;
        read(QStringLiteral("VOB_SAMPLE_STOCKMNGR"), &CatalogueRights::readStockManagers);
    } catch (...) {
        if (cursor != 0)
            mo_db->Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("GetUserRight()"));
    }
}

void VobSample::ApplyRights(const UserRight& at_Rights, const QString& as_Language)
{
    try {
        tlb_main->setRedraw(false);
        // Drawing is switched on again when the procedure is left, by an exception as well;
        // without the guard a failure would leave the toolbar frozen.
        ScopeGuard redraw([this] { tlb_main->setRedraw(true); });
        // All three buttons are hidden first and the allowed ones shown after, so a button
        // permitted in the last language does not stay when the language changes.
        for (const char* role : {"A", "E", "D"})
            tlb_main->setButtonVisible(QLatin1String(role), false);
        const CatalogueRights::Buttons shown = CatalogueRights::buttons(at_Rights, as_Language);
        if (shown.add)
            tlb_main->setButtonVisible(QStringLiteral("A"), true);
        if (shown.edit)
            tlb_main->setButtonVisible(QStringLiteral("E"), true);
        if (shown.del)
            tlb_main->setButtonVisible(QStringLiteral("D"), true);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ApplyRights()"));
    }
}

void VobSample::UpdateUI(const QString& as_State)
{
    try {
        tlb_main->setRedraw(false);
        ScopeGuard redraw([this] { tlb_main->setRedraw(true); });
        // Kept for later: Item_ExitToGrid takes the last part of this name to decide how the list
        // row is brought up to date.
        ms_State = as_State;
        QString prefix;
        // The state is applied from the general to the particular. "SampleDoc.Upd" runs the row
        // "SampleDoc" and then the row "SampleDoc.Upd", so the second may override the first.
        for (const QString& segment : as_State.split(QLatin1Char('.'))) {
            prefix = prefix.isEmpty() ? segment : prefix + QLatin1Char('.') + segment;
            ApplyState(prefix);
        }
        // Comes after the table's rows, since a row may change the toolbar's face, and the buttons
        // have to match the rights whichever face is shown.
        ApplyRights(mt_Rights, Language_codeToolBar());
        update();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateUI()"));
    }
}

void VobSample::ApplyState(const QString& as_Prefix)
{
    const StateRow* row = nullptr;
    for (const StateRow& r : stateTable()) {
        if (as_Prefix == QLatin1String(r.prefix))
            row = &r;
    }
    // A prefix without a row is passed over without an error, so a misspelt state name changes
    // nothing at its level.
    if (!row)
        return;

    // The frames are looked up by Tag and not by object name, so a change of either Tag in the
    // form makes the lookup fail with an error.
    const QList<QObject*> frames(frm_frames.cbegin(), frm_frames.cend());
    QWidget* list = required(GetControl(frames, QStringLiteral("frm_main")), QStringLiteral("frm_main"));
    QWidget* detail =
        required(GetControl(frames, QStringLiteral("frm_detail")), QStringLiteral("frm_detail"));
    switch (row->frame) {
    case Frame::Unchanged:
        break;
    case Frame::None:
        list->hide();
        detail->hide();
        break;
    case Frame::List:
        // The frame that goes is hidden before the other is shown, so the two are not visible side
        // by side.
        detail->hide();
        list->show();
        break;
    case Frame::Detail:
        list->hide();
        detail->show();
        break;
    }

    for (const Enabling& e : row->enabling) {
        // The rights come from mt_Rights, so GetUserRight must have filled them before a state is
        // applied; otherwise the steps for the wrong group would run.
        if (!applies(e.who, mt_Rights.Flags))
            continue;
        switch (e.target) {
        case Target::DetailControls:
            // Takes the controls whose parent is the detail frame itself. One nested in an inner
            // frame is not in the list and is reached only through that frame.
            SetEnabled(GetContainedControls(detail), e.on);
            break;
        case Target::StockControls:
            SetEnabled(GetContainedControls(frm_stock), e.on);
            break;
        case Target::StockFrame:
            SetEnabledCtrl(frm_stock, e.on);
            break;
        case Target::Control:
            // A name in the table that fits no child raises an error, which UpdateUI passes up;
            // the steps after it are then not carried out.
            SetEnabledCtrl(required(findChild<QObject*>(QLatin1String(e.control)), QLatin1String(e.control)),
                           e.on);
            break;
        case Target::UnitBoxes:
            for (int index : cbo_UOM.indexes())
                SetEnabledCtrl(cbo_UOM(index), e.on);
            break;
        }
    }

    for (const auto& [name, shown] : row->visibility) {
        const QString control = QLatin1String(name);
        // The markets label is found by its Tag among the labels, while the other names in this
        // list are object names.
        QObject* target = control == QLatin1String("lbl_markets") ? GetControl(labels(), control)
                                                                  : findChild<QObject*>(control);
        required(target, control)->setVisible(shown);
    }

    switch (row->role) {
    case Role::Unchanged:
        break;
    case Role::Edit:
        cvw_markets->SetVisibleList(QStringLiteral("Edit"));
        break;
    case Role::Main:
        cvw_markets->SetVisibleList(QStringLiteral("Main"));
        break;
    case Role::EditForAdministrator:
        // The test is the same as the one behind the Administrator steps, so the editable market
        // list appears for those users whose detail controls were unlocked above.
        cvw_markets->SetVisibleList((mt_Rights.Flags & CatalogueRights::Administrator)
                                        ? QStringLiteral("Edit")
                                        : QStringLiteral("Main"));
        break;
    }
    if (*row->face)
        tlb_main->DisplayFace(QLatin1String(row->face));
}

void VobSample::SetEnabled(const QList<QObject*>& ao_Controls, bool ab_Enabled)
{
    try {
        for (QObject* control : ao_Controls)
            SetEnabledCtrl(control, ab_Enabled);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SetEnabled()"));
    }
}

// Enables or locks one control according to its type name. Text boxes turn read-only, the listed
// types follow Qt's enabled flag, and anything else is left as it is, so a mixed list of controls
// can be passed in.
void VobSample::SetEnabledCtrl(QObject* ao_Control, bool ab_Enabled)
{
    try {
        const QString type = ControlType::typeName(ao_Control).toUpper();
        if (type == QLatin1String("TEXTBOX")) {
            auto* text = qobject_cast<QLineEdit*>(ao_Control);
            // The type name alone does not settle it: an object called a text box that is no
            // QLineEdit is left alone.
            if (!text)
                return;
            text->setReadOnly(!ab_Enabled);
            // A locked box stays readable and selectable; its face shows that it is locked.
            QPalette palette = text->palette();
            // The colours come from the application's palette and not from the box's own, so
            // unlocking brings back the normal background however often the box was locked before.
            const QPalette system = QApplication::palette();
            palette.setColor(QPalette::Base, system.color(ab_Enabled ? QPalette::Base : QPalette::Button));
            text->setPalette(palette);
        } else if (enabledTypes().contains(type)) {
            if (auto* widget = qobject_cast<QWidget*>(ao_Control))
                widget->setEnabled(ab_Enabled);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SetEnabledCtrl()"));
    }
}

// Lists the controls whose direct parent is the container, without going down into inner frames.
// No container gives an empty list, so SetEnabled then does nothing.
QList<QObject*> VobSample::GetContainedControls(const QObject* ao_Container) const
{
    try {
        QList<QObject*> contained;
        if (!ao_Container)
            return contained;
        for (QObject* control : controlsCollection()) {
            if (control->parent() != this && control->parent() == ao_Container)
                contained << control;
        }
        return contained;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetContainedControls()"));
    }
}

// Returns the first control whose Tag matches, without regard to case, or null when there is none.
// The Tags searched for should therefore be unique within the list passed in.
QObject* VobSample::GetControl(const QList<QObject*>& ao_Controls, const QString& as_Tag) const
{
    try {
        for (QObject* control : ao_Controls) {
            if (ControlType::tag(control).compare(as_Tag, Qt::CaseInsensitive) == 0)
                return control;
        }
        return nullptr;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetControl()"));
    }
}

// Splits the text and returns one part; an index outside the parts gives an empty string and no
// error. A negative index counts from the end: in "SampleDoc.Upd" split at the dot, 0 gives
// "SampleDoc", -1 gives "Upd" and 2 gives nothing.
QString VobSample::GetString(const QString& as_Text, long al_Index, const QString& as_Delimiter) const
{
    try {
        if (as_Text.isEmpty())
            return {};
        const QStringList parts = as_Text.split(as_Delimiter);
        // With two parts, -1 becomes 1, the last one, while -3 becomes -1 and falls to the range
        // check below.
        const qsizetype index = al_Index < 0 ? parts.size() + al_Index : al_Index;
        return index >= 0 && index < parts.size() ? parts.at(index) : QString();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetString()"));
    }
}
