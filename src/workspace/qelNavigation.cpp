// Moving around the workspace: the workspace tabs, the status tabs that reload the action tree, a
// tree node that loads its actions into the grid with the rows coloured by action, the refresh
// pictures; and the end of the run through the log-out.
#include "workspace/qel.h"

#include "catalogue/VobSample.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "controls/tree/NodeInfo.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/treeview/TreeNode.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "shipments/DC_Sample_lst.h"
#include "workspace/ActionBands.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"

#include <QGroupBox>

namespace {

// The height of the action grid while the detail frame is hidden: the handlers here that set it
// hide m_fr_detail as well.
constexpr int FullGridHeight = 9650;

// Doubles each single quote so that the text can stand inside a quoted SQL literal: d'or becomes
// d''or. The caller adds the outer quotes itself.
QString doubled(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\''), QStringLiteral("''"));
    return result;
}

} // namespace

// The result goes into the request without quotes, so tab 1 gives the SQL word Null and not a
// string. The codes do not follow the tab order: tab 2 gives 2, tab 3 gives 1. For any other index
// the empty result tells tw_tab_Click to load nothing.
QString qel::StatusValue(int ai_Tab)
{
    switch (ai_Tab) {
    case 1:
        return QStringLiteral("Null");
    case 2:
        return QStringLiteral("2");
    case 3:
        return QStringLiteral("1");
    default:
        return QString();
    }
}

// Shows the panel of the chosen tab and hides the others. K_1 and K_2 share one panel and differ
// in ms_Mode, from which the tree and grid requests are built. K_3 and K_4 clear ms_Mode, so
// coming back from them to K_1 or K_2 counts as a change and reloads the tree.
void qel::Main_tab_Click()
{
    if (mb_Terminated)
        return;
    try {
        const QString before = ms_Mode;
        const QString key = m_Main_tab->selectedKey();
        if (key == QLatin1String("K_1") || key == QLatin1String("K_2")) {
            ms_Mode = key == QLatin1String("K_1") ? QStringLiteral("D") : QStringLiteral("B");
            // A click on the tab already in force ends here, which keeps the loaded tree, the grid
            // rows and an open detail as they are.
            if (ms_Mode == before)
                return;
            m_uc_DC_Sample_lst->setVisible(false);
            m_frm_sample->setVisible(false);
            m_fr_main->setVisible(true);
            Raz_Detail();
            // The run can have ended during Raz_Detail; the controls are not touched after that.
            if (mb_Terminated)
                return;
            m_fr_detail->setVisible(false);
            m_grd_detail->setHeight(FullGridHeight);
            // Must follow the change of ms_Mode, since the reload picks its request by it.
            tw_tab_Click();
        } else if (key == QLatin1String("K_3")) {
            ms_Mode.clear();
            m_fr_main->setVisible(false);
            m_uc_DC_Sample_lst->setVisible(false);
            m_frm_sample->setVisible(true);
            m_uc_sample->setVisible(true);
        } else if (key == QLatin1String("K_4")) {
            ms_Mode.clear();
            m_fr_main->setVisible(false);
            m_frm_sample->setVisible(false);
            // The list is set up on the first visit. The flag is raised after InitControl has
            // returned, so a refusal or an exception leaves the set-up to be tried again on the
            // next click.
            if (!mb_ShipmentListOpened) {
                if (!m_uc_DC_Sample_lst->Initialized()) {
                    MessageBox::show(
                        QStringLiteral("You do not have rights to access this application. Please "
                                       "contact your IT support."),
                        MessageBox::vbOKOnly);
                    m_uc_DC_Sample_lst->Unload_Q_Com();
                    return;
                }
                m_uc_DC_Sample_lst->InitControl();
                mb_ShipmentListOpened = true;
            }
            m_uc_DC_Sample_lst->setVisible(true);
        }
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("Main_tab_Click"));
    }
}

// Empties both grids, then gives the tree one request for each of its two levels, built from the
// mode, the status tab and the user's name. It also serves as the general reload, called after a
// mode change, by the refresh picture and after a new action is saved.
void qel::tw_tab_Click()
{
    if (mb_Terminated)
        return;
    try {
        m_grd_detail->ClearGrid();
        m_grd_detail->setHeight(FullGridHeight);
        m_grd_DetailLine->ClearGrid();
        m_fr_detail->setVisible(false);
        QString request = ms_Mode == QLatin1String("D") ? QStringLiteral("VobTv_Action_qel_direct_Lx")
                                                        : QStringLiteral("VobTv_Action_qel_Bulk_Lx");
        const int tab = m_tw_tab->selectedIndex();
        const QString status = StatusValue(tab);
        // An index outside 1 to 3 stops here: the grids are already empty, but the tree keeps its
        // nodes.
        if (status.isEmpty())
            return;
        // Update and delete apply to outstanding actions only.
        if (tab != 2) {
            m_upd->setVisible(false);
            m_del->setVisible(false);
            m_print_detail->setVisible(mb_RightPrint);
        }
        m_tw->Clear();
        const QString name = doubled(ms_QelName);
        // The replacement works in place, so level 0 is made from a copy and level 1 may use up
        // the original. In mode D on tab 2 for user ABC the texts are VobTv_Action_qel_direct_L0
        // 'E',2,'ABC' and VobTv_Action_qel_direct_L1 'E',2,$1$,'ABC', with $1$ handed to the tree
        // unreplaced.
        const QString level0 =
            QString(request).replace(QStringLiteral("_Lx"), QStringLiteral("_L0"), Qt::CaseInsensitive) +
            QStringLiteral(" 'E',") + status + QStringLiteral(",'") + name + QLatin1Char('\'');
        const QString level1 =
            request.replace(QStringLiteral("_Lx"), QStringLiteral("_L1"), Qt::CaseInsensitive) +
            QStringLiteral(" 'E',") + status + QStringLiteral(",$1$,'") + name + QLatin1Char('\'');
        m_tw->setNodeRequests(Value(ValueList{Value(level0), Value(level1)}));
        m_tw->LoadTree(KelTreeView::LoadOnDemand);
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("tw_tab_Click"));
    }
}

void qel::tw_refresh_Click()
{
    tw_tab_Click();
}

void qel::tw_NodeClick(TreeNode* ao_Node)
{
    if (mb_Terminated)
        return;
    // Tells the catch block whether the screen lock is still held, so that an error between lock
    // and release cannot leave the screen locked.
    bool locked = false;
    try {
        if (!m_tw->SelectedItem()) {
            m_upd->setVisible(false);
            m_del->setVisible(false);
            m_print_detail->setVisible(false);
            return;
        }
        const NodeInfoPtr node = m_tw->NodeInfo(ao_Node);
        if (!node)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        // A region holds no actions of its own: the grid keeps its rows.
        if (node->ml_Level == 0) {
            m_print_detail->setVisible(false);
            return;
        }
        LockScreen(true);
        locked = true;
        // The run can end inside this call; then the lock is given back and the controls are left
        // alone.
        ChangeCharSet(node->GetData(0).toText());
        if (mb_Terminated) {
            LockScreen(false);
            return;
        }
        m_fr_detail->setVisible(false);
        m_upd->setVisible(false);
        m_del->setVisible(false);
        m_print_detail->setVisible(false);
        const int tab = m_tw_tab->selectedIndex();
        m_grd_detail->setVisible(false);
        m_grd_detail->ClearGrid();
        // The node's second data value comes last, after the user's name. Mode D, tab 3, data FR
        // and 12, user ABC give Vob_Action_ext_direct 'E',1,'FR','ABC','12'.
        const QString request = (ms_Mode == QLatin1String("D") ? QStringLiteral("Vob_Action_ext_direct")
                                                               : QStringLiteral("Vob_Action_ext_Bulk")) +
                                QStringLiteral(" 'E',") + StatusValue(tab) + QStringLiteral(",'") +
                                doubled(node->GetData(0).toText()) + QStringLiteral("','") +
                                doubled(ms_QelName) + QStringLiteral("','") +
                                doubled(node->GetData(1).toText()) + QLatin1Char('\'');
        // The outstanding actions come at once, the longer lists of the other tabs in blocks.
        m_grd_detail->Load(Value(request), tab == 2);
        m_grd_detail->setHeight(FullGridHeight);
        m_grd_detail->setVisible(true);
        // Cleared before the release, so the catch block does not release a second time if that
        // call throws.
        locked = false;
        LockScreen(false);
    } catch (...) {
        if (locked)
            LockScreen(false);
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("tw_Click"));
    }
}

// Repeats the click on the selected node, so the present tab and mode apply. With a region
// selected the grid is not reloaded.
void qel::grd_detail_refresh_Click()
{
    if (mb_Terminated)
        return;
    if (TreeNode* selected = m_tw->SelectedItem())
        tw_NodeClick(m_tw->Nodes(selected->index()));
}

void qel::grd_detail_RowLoaded(int al_Row)
{
    try {
        // The column by its place and the row before from the last call: a column found by name
        // for every row would cost more than the whole load.
        const Value column(ml_CodeColumn);
        const QString code = m_grd_detail->Data(al_Row, column).toText();
        bool sameAction = false;
        if (al_Row > 0) {
            // The remembered code serves when the last call was for the row just above; otherwise
            // it is read from the grid. Row 5 after row 4 uses ms_CodeOfRow, row 5 after row 9
            // reads row 4.
            const QString previous =
                al_Row - 1 == ml_CodeRow ? ms_CodeOfRow : m_grd_detail->Data(al_Row - 1, column).toText();
            sameAction = code == previous;
        }
        // Stored after the comparison, which still needs the code of the row before. For codes 7,
        // 7, 9 sameAction is false, true, false.
        ml_CodeRow = al_Row;
        ms_CodeOfRow = code;
        ml_RowColour = ActionBands::next(al_Row, ml_RowColour, sameAction);
        m_grd_detail->setLineColor(al_Row, ml_RowColour);
    } catch (...) {
        // The row keeps its colour and the load goes on.
    }
}

void qel::quit_Click()
{
    try {
        LogOut();
    } catch (...) {
        ProgramEnd::now();
    }
}

void qel::LogOut()
{
    if (mb_Terminated)
        return;
    // Set before anything is unloaded: handlers that run meanwhile return at once, and so does a
    // second log-out.
    mb_Terminated = true;
    try {
        LogError(QStringLiteral("Samples Program Log out, User was") + ms_QelName + QLatin1Char(' ') +
                     QString::number(ml_CompletedCount) + QStringLiteral(" action(s) completed"),
                 false, false);
        m_tw->Unload_Q_Com();
        m_grd_detail->Unload_Q_Com();
        m_uc_sample->Unload_Q_Com();
        if (m_uc_DC_Sample_lst->Initialized())
            m_uc_DC_Sample_lst->Unload_Q_Com();
    } catch (...) {
        // The program ends all the same.
    }
    emit LoggedOut();
}

void qel::Unload_Q_Com()
{
    m_grd_detail->Unload_Q_Com();
    m_tw->Unload_Q_Com();
    if (ml_TextCursor > 0) {
        // After the log-out the host has disconnected the object; the cursor went with it.
        if (m_db && !mb_Terminated)
            m_db->Close(ml_TextCursor);
        // Zero means no open cursor, so a second call does not close it again.
        ml_TextCursor = 0;
    }
}
