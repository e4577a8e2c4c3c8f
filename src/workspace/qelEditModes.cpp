// The action editor's two edit modes: a new action (the add picture) and the update of an
// outstanding action (the update picture), what each enables around the editor, the cancel that
// leaves them, and the OK that saves: a new action by Add_db, an existing one by SaveAction.
#include "workspace/qel.h"

#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int OutstandingTab = 2;

Value firstValue(const Value& key)
{
    return key.isArray() ? key.at(key.lowerBound()) : key;
}

} // namespace

void qel::ConnectEditModes()
{
    connect(m_add, &PictureButton::Click, this, &qel::add_Click);
    connect(m_upd, &PictureButton::Click, this, &qel::upd_Click);
    connect(m_del, &PictureButton::Click, this, &qel::del_Click);
    connect(m_valid_upd, &PictureButton::Click, this, &qel::valid_upd_Click);
    connect(m_quit_upd, &PictureButton::Click, this, &qel::quit_upd_Click);
}

QString qel::ChosenStatus() const
{
    // The items are keyed "®©" and the status code.
    return m_cb_status->currentData().toString().mid(2, 1);
}

void qel::add_Click()
{
    if (mb_Terminated)
        return;
    try {
        m_dt_bck->setText(m_dt.text(ActionEditorFields::Comment));
        Chg_to_add(true);
        if (mb_Terminated)
            return;
        add_init();
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("add_Click"));
    }
}

void qel::upd_Click()
{
    if (mb_Terminated)
        return;
    try {
        if (m_grd_detail->SelectedCount() == 0) {
            Globals::ShowDefaultMsg(2404, QStringLiteral("#Please select a row."), ms_Language,
                                    MessageBox::vbOKOnly);
            return;
        }
        // Only the action shown, and only on the outstanding actions.
        if (m_dt.text(ActionEditorFields::ActionKey) != firstValue(m_grd_detail->CurrentKey()).toText() ||
            m_tw_tab->selectedIndex() != OutstandingTab)
            return;
        if (m_grd_detail->SelectedLine(0, Value("ACT_raisedFor")).toText() != ms_QelName) {
            Globals::ShowDefaultMsg(995, QStringLiteral("#Action is not raised for logged user."),
                                    ms_Language, MessageBox::vbOKOnly);
            return;
        }
        m_dt_bck->setText(m_dt.text(ActionEditorFields::Comment));
        // The mode offers "For Q.E.L." only on an action the user raised himself.
        Chg_to_upd(true);
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("upd_Click"));
    }
}

void qel::quit_upd_Click()
{
    if (mb_Terminated)
        return;
    try {
        m_dt.setText(ActionEditorFields::Comment, m_dt_bck->text());
        ml_Concurrency = m_grd_detail->CurrentLine(Value("iConcurrency")).toInt();
        if (!m_dt.text(ActionEditorFields::ActionKey).isEmpty()) {
            // The lines keep what was typed, with their marks.
            Chg_to_upd(false);
        } else {
            Chg_to_add(false);
            if (mb_Terminated)
                return;
            grd_detail_Click();
        }
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("quit_upd_Click"));
    }
}

void qel::valid_upd_Click()
{
    if (mb_Terminated)
        return;
    LockScreen(true);
    if (m_dt.text(ActionEditorFields::ActionKey).isEmpty()) {
        Add_db();
        LockScreen(false);
    } else {
        // Releases the lock on every path.
        SaveAction();
    }
}

void qel::Chg_to_add(bool ab_Mode)
{
    try {
        SetEditing(ab_Mode);
        ApplyEditorMode(ab_Mode ? EditorMode::NewAction : EditorMode::Shown);
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("Chg_to_add"));
    }
}

void qel::Chg_to_upd(bool ab_Mode)
{
    try {
        SetEditing(ab_Mode);
        ApplyEditorMode(ab_Mode ? EditorMode::Update : EditorMode::Shown);
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("Chg_to_upd"));
    }
}

void qel::SetEditing(bool ab_Mode)
{
    // While an action is edited nothing else of the workspace can be reached.
    const bool off = !ab_Mode;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_Main_tab, m_grd_detail, m_fr_tw, m_tw_tab, m_tw_refresh,
                                         m_grd_detail_refresh, m_upd, m_add, m_quit})
        control->setEnabled(off);
    m_upd->setVisible(off && mb_RightUpdate);
    m_del->setVisible(off && mb_RightDelete);
    m_print_detail->setVisible(off && mb_RightPrint);
    m_add->setVisible(off && mb_RightInsert);
}
