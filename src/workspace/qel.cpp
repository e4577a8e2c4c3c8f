// The workspace's controls as they are laid out (twips), and the properties the host sets.
#include "workspace/qel.h"

#include "catalogue/VobSample.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/treeview/TreeNode.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shipments/DC_Sample_lst.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// Builds the workspace's widget tree in one pass and wires it to the handlers. Small helpers make
// the frames, strips and pictures, giving each an object name and a place in twips relative to its
// parent. The constructor therefore makes every container before its contents, and connects
// signals only once the controls they come from exist. Later siblings lie over earlier ones, so
// the order of creation also decides what covers what. The setters at the end just store what the
// host hands over.
QGroupBox* frame(const char* name, QWidget* parent, double left, double top, double width, double height)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    Twips::place(box, left, top, width, height);
    return box;
}

// A strip that holds picture buttons.
QWidget* strip(const char* name, QWidget* parent, double left, double top, double width, double height)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QString::fromLatin1(name));
    ControlType::setTypeName(holder, QStringLiteral("PictureBox"));
    Twips::place(holder, left, top, width, height);
    return holder;
}

// Top and size are fixed so that the pictures of a strip line up; only the left edge varies. The
// file is a bare name below the resource prefix ":/workspace/".
PictureButton* picture(const char* name, const char* file, const QString& tip, QWidget* parent, double left)
{
    auto* button = new PictureButton(QStringLiteral(":/workspace/") + QString::fromLatin1(file), tip, parent);
    button->setObjectName(QString::fromLatin1(name));
    Twips::place(button, left, 60, 615, 495);
    return button;
}

} // namespace

qel::qel(QWidget* parent) : QWidget(parent), m_lock(this)
{
    ControlType::setTypeName(this, QStringLiteral("qel"));
    // Registers the compiled-in pictures, which a static library would otherwise not do reliably.
    // It has to come before the first picture() call, whose paths point into these resources.
    Q_INIT_RESOURCE(qel);
    Twips::place(this, 0, 0, 16245, 13080);

    m_fr_main = frame("fr_main", this, 30, 0, 16200, 10475);
    // Hiding the frame hides all that is parented to it. The sample frame and the shipment list
    // are children of the workspace itself, so this does not cover them.
    m_fr_main->setVisible(false);

    m_fr_tw = frame("fr_tw", m_fr_main, 120, 120, 3195, 10295);
    m_tb = strip("tb", m_fr_tw, 120, 120, 2955, 615);
    m_tw_refresh = picture("tw_refresh", "refresh.png", QStringLiteral("Refresh"), m_tb, 120);
    m_tw = new KelTreeView(m_fr_tw);
    m_tw->setObjectName(QStringLiteral("tw"));
    Twips::place(m_tw, 120, 720, 2970, 9150);
    m_tw_tab = new TabStrip(m_fr_tw);
    m_tw_tab->setObjectName(QStringLiteral("tw_tab"));
    Twips::place(m_tw_tab, 120, 9855, 2955, 375);
    // The order of these tabs matters: upd_Click compares selectedIndex() with the fixed
    // OutstandingTab, 2, so a tab inserted or moved here changes which one permits an update.
    m_tw_tab->add(QStringLiteral("All"), QString(), QStringLiteral("QEL20"));
    m_tw_tab->add(QStringLiteral("Oustanding"), QString(), QStringLiteral("QEL21"));
    m_tw_tab->add(QStringLiteral("Complete"), QString(), QStringLiteral("QEL22"));

    m_tbl = strip("tbl", m_fr_main, 3375, 195, 12720, 615);
    m_grd_detail_refresh =
        picture("grd_detail_refresh", "refresh.png", QStringLiteral("Refresh"), m_tbl, 120);
    m_upd = picture("upd", "update.png", QStringLiteral("Update"), m_tbl, 840);
    m_add = picture("add", "add.png", QStringLiteral("Add"), m_tbl, 1630);
    m_del = picture("del", "delete.png", QStringLiteral("Delete"), m_tbl, 2445);
    m_print_detail = picture("print_detail", "print.png", QStringLiteral("Print"), m_tbl, 3225);
    m_excel_export =
        picture("excel_export", "excel.png", QStringLiteral("Export to spreadsheet"), m_tbl, 4000);
    // Set apart at the right end: 12000 + 615 = 12615, just inside the strip's width of 12720.
    m_quit = picture("quit", "quit.png", QStringLiteral("Log out"), m_tbl, 12000);

    m_grd_detail = new KelGrid(m_fr_main);
    m_grd_detail->setObjectName(QStringLiteral("grd_detail"));
    Twips::place(m_grd_detail, 3375, 795, 12750, 5400);

    // The action editor's frame; the editor's controls stand in it.
    m_fr_detail = frame("fr_detail", m_fr_main, 3375, 6180, 12735, 4215);
    m_cb_status = new QComboBox(m_fr_detail);
    m_cb_status->setObjectName(QStringLiteral("cb_status"));
    ControlType::setTypeName(m_cb_status, QStringLiteral("ImageCombo"));
    Twips::place(m_cb_status, 8160, 3480, 2895, 330);
    // Hidden, yet still read: ChosenStatus takes the status code from the current item's data.
    m_cb_status->setVisible(false);
    // Needs m_fr_detail, the parent of the editor's controls, to exist already.
    BuildEditor();

    m_frm_sample = frame("frm_sample", this, 4125, 1155, 9675, 5190);
    m_uc_sample = new VobSample(m_frm_sample);
    m_uc_sample->setObjectName(QStringLiteral("uc_sample"));
    m_uc_sample->Move(285, 300, 8955, 4740);

    m_uc_DC_Sample_lst = new DC_Sample_lst(this);
    m_uc_DC_Sample_lst->setObjectName(QStringLiteral("uc_DC_Sample_lst"));
    m_uc_DC_Sample_lst->Move(3795, 1890, 9840, 3285);

    // Made last, so that it lies over the bottom edge of the main frame.
    m_Main_tab = new TabStrip(this);
    m_Main_tab->setObjectName(QStringLiteral("Main_tab"));
    // The main frame ends at 0 + 10475 and this strip starts at 10425, so the two overlap by 50
    // twips.
    Twips::place(m_Main_tab, 0, 10425, 16185, 375);
    m_Main_tab->add(QStringLiteral("Direct to Customers"), QStringLiteral("K_1"), QStringLiteral("QEL23"));
    m_Main_tab->add(QStringLiteral("Bulk Shipment to Harlund"), QStringLiteral("K_2"),
                    QStringLiteral("QEL24"));
    m_Main_tab->add(QStringLiteral("Samples management"), QStringLiteral("K_3"), QStringLiteral("QEL32"));
    m_Main_tab->add(QStringLiteral("Samples shipment"), QStringLiteral("K_4"), QStringLiteral("QEL49"));

    // A fault reported by the screen lock is logged without a log-out or a box. After the log-out
    // it is dropped, since the database object may be disconnected by then.
    m_lock.setReport([this](const QString& text) {
        if (!mb_Terminated)
            LogError(text, false, false);
    });

    // The add, update and delete pictures are left out because ConnectEditModes wires them; a
    // second connection would run their handlers twice per click.
    connect(m_Main_tab, &TabStrip::Click, this, &qel::Main_tab_Click);
    connect(m_tw_tab, &TabStrip::Click, this, &qel::tw_tab_Click);
    connect(m_tw_refresh, &PictureButton::Click, this, &qel::tw_refresh_Click);
    connect(m_tw, &KelTreeView::NodeClick, this, &qel::tw_NodeClick);
    connect(m_grd_detail_refresh, &PictureButton::Click, this, &qel::grd_detail_refresh_Click);
    connect(m_grd_detail, &KelGrid::RowLoaded, this, &qel::grd_detail_RowLoaded);
    connect(m_grd_detail, &KelGrid::Click, this, &qel::grd_detail_Click);
    connect(m_quit, &PictureButton::Click, this, &qel::quit_Click);
    connect(m_print_detail, &PictureButton::Click, this, &qel::print_detail_Click);
    connect(m_excel_export, &PictureButton::Click, this, &qel::excel_export_Click);
    connect(m_uc_sample, &VobSample::RowUpdated, this, &qel::LogOut);
    connect(m_uc_DC_Sample_lst, &DC_Sample_lst::ExitRequested, this, &qel::LogOut);
}

// Qt deletes the child widgets through their parents. The database object is not owned and is left
// alone.
qel::~qel() = default;

void qel::setDB(KelDb* ao_db)
{
    m_db = ao_db;
}

// The conversion comes before the assignment, so a value that raises leaves the former setting in
// place.
void qel::setUse_by_QEL(const Value& av_Use)
{
    mb_UseByQel = av_Use.toBool();
}

void qel::setConnectionNames(const QString& as_Server, const QString& as_Database)
{
    ms_Server = as_Server;
    ms_Database = as_Database;
}
