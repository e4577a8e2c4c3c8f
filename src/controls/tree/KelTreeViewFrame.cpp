// The control's frame: its inner controls, set-up and release, the connection, the per-level
// settings, the layout and the report of errors that reach an event handler.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/NeverRaises.h"
#include "platform/treeview/ImageList.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <exception>

using namespace TreeViewCodes;

namespace {

// Builds the control's inner widgets and menus, holds its connection and per-level settings, and
// lays everything out. The constructor creates and wires the widgets; Load_Q_Com sets the starting
// values and loads the pictures, and Unload_Q_Com lets go of the data and the connection.
// setLevels sizes the per-level lists, so it has to come before the setters that fill them. The
// connection may belong to the host or to this control, and mb_OwnConnection decides who closes
// it. Layout is reckoned in twips and converted to pixels when widgets are placed.
constexpr double FindPanelHeight = 1815;
// Left and right margin of the text and level boxes, in twips; it matches the left edge of 120
// they are built with.
constexpr double PanelMargin = 120;
constexpr int FirstBitmap = 101;

} // namespace

KelTreeView::KelTreeView(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("KelTreeView"));
    // Resources linked in from a static library are not registered by themselves; without this
    // call the bitmap paths used in Load_Q_Com could find nothing.
    Q_INIT_RESOURCE(KelTreeView);
    createControls();
}

KelTreeView::~KelTreeView()
{
    // The inner view may hold pointers into the image list: take them away first.
    if (TreeViewCtrl) {
        // The members, the image list among them, are destroyed before the QWidget base deletes
        // its child widgets, so the view would outlive the list.
        TreeViewCtrl->setImageList(nullptr, TVSIL_NORMAL);
        TreeViewCtrl->setImageList(nullptr, TVSIL_STATE);
    }
}

void KelTreeView::createControls()
{
    // m_imageList owns the list; ImageListCtrl is only a plain pointer to it and must not be
    // deleted.
    m_imageList = std::make_unique<::ImageList>(QSize(16, 16));
    ImageListCtrl = m_imageList.get();

    // This widget is the parent and so deletes the view; the same goes for the find panel and the
    // popup menu below.
    TreeViewCtrl = new ::TreeView(this);
    TreeViewCtrl->setObjectName(QStringLiteral("TreeViewCtrl"));
    // A starting place only: UserControl_Resize lays the view and the find panel out anew with
    // each resize.
    Twips::place(TreeViewCtrl, 240, 2040, 3495, 3855);

    frmFind = new QFrame(this);
    frmFind->setObjectName(QStringLiteral("frmFind"));
    frmFind->setFrameShape(QFrame::StyledPanel);
    Twips::place(frmFind, 240, 120, 3375, FindPanelHeight);
    lblLevel = new QLabel(QStringLiteral("Level"), frmFind);
    lblLevel->setObjectName(QStringLiteral("lblLevel"));
    Twips::place(lblLevel, 120, 120, 3135, 255);
    cmbLevel = new QComboBox(frmFind);
    cmbLevel->setObjectName(QStringLiteral("cmbLevel"));
    cmbLevel->setEditable(false);
    Twips::place(cmbLevel, 120, 360, 3135, 315);
    lblText = new QLabel(QStringLiteral("Text"), frmFind);
    lblText->setObjectName(QStringLiteral("lblText"));
    Twips::place(lblText, 120, 720, 3135, 255);
    txtFind = new QLineEdit(frmFind);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setMaxLength(50);
    Twips::place(txtFind, 120, 960, 3135, 285);
    cmdFindNext = new QPushButton(QStringLiteral("&Find next"), frmFind);
    cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
    Twips::place(cmdFindNext, 240, 1320, 1215, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), frmFind);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    Twips::place(cmdCancel, 1920, 1320, 1215, 375);
    // An explicit hide makes isVisibleTo answer false in UserControl_Resize, so the tree gets the
    // full area until the panel is shown.
    frmFind->hide();

    MenuPopup = new QMenu(this);
    MenuPopup->setObjectName(QStringLiteral("MenuPopup"));
    MenuFind = MenuPopup->addAction(QStringLiteral("Find..."));
    MenuFind->setObjectName(QStringLiteral("MenuFind"));
    MenuInfo = MenuPopup->addMenu(QStringLiteral("More Info..."));
    MenuInfo->setObjectName(QStringLiteral("MenuInfo"));
    // MenuData is a list, and this entry is its first element.
    MenuData.push_back(MenuInfo->addAction(QStringLiteral("Data")));
    MenuData.front()->setObjectName(QStringLiteral("MenuData"));
    MenuCheckBoxes = MenuPopup->addAction(QStringLiteral("Use checkboxes"));
    MenuCheckBoxes->setObjectName(QStringLiteral("MenuCheckBoxes"));
    MenuCheckBoxes->setCheckable(true);
    MenuCheckAll = MenuPopup->addAction(QStringLiteral("Check all"));
    MenuCheckAll->setObjectName(QStringLiteral("MenuCheckAll"));
    // The entries that need check boxes start hidden; setCheckboxes shows them when the boxes are
    // turned on.
    MenuCheckAll->setVisible(false);
    MenuUnCheckAll = MenuPopup->addAction(QStringLiteral("UnCheck all"));
    MenuUnCheckAll->setObjectName(QStringLiteral("MenuUnCheckAll"));
    MenuUnCheckAll->setVisible(false);
    MenuSeparator = MenuPopup->addSeparator();
    MenuSeparator->setObjectName(QStringLiteral("MenuSeparator"));
    MenuCount = MenuPopup->addMenu(QStringLiteral("Count"));
    MenuCount->setObjectName(QStringLiteral("MenuCount"));
    MenuCountChildren = MenuCount->addAction(QStringLiteral("Children"));
    MenuCountChildren->setObjectName(QStringLiteral("MenuCountChildren"));
    MenuCountChecked = MenuCount->addAction(QStringLiteral("Checked"));
    MenuCountChecked->setObjectName(QStringLiteral("MenuCountChecked"));
    MenuCountChecked->setVisible(false);
    MenuCountAll = MenuCount->addAction(QStringLiteral("All"));
    MenuCountAll->setObjectName(QStringLiteral("MenuCountAll"));

    connect(TreeViewCtrl, &TreeView::Expand, this, &KelTreeView::TreeViewCtrl_Expand);
    connect(TreeViewCtrl, &TreeView::Collapse, this, &KelTreeView::TreeViewCtrl_Collapse);
    connect(TreeViewCtrl, &TreeView::Click, this, &KelTreeView::TreeViewCtrl_Click);
    connect(TreeViewCtrl, &TreeView::DblClick, this, &KelTreeView::TreeViewCtrl_DblClick);
    connect(TreeViewCtrl, &TreeView::NodeClick, this, &KelTreeView::TreeViewCtrl_NodeClick);
    connect(TreeViewCtrl, &TreeView::KeyDown, this, &KelTreeView::TreeViewCtrl_KeyDown);
    connect(TreeViewCtrl, &TreeView::KeyPress, this, &KelTreeView::TreeViewCtrl_KeyPress);
    connect(TreeViewCtrl, &TreeView::KeyUp, this, &KelTreeView::TreeViewCtrl_KeyUp);
    connect(TreeViewCtrl, &TreeView::MouseDown, this, &KelTreeView::TreeViewCtrl_MouseDown);

    connect(MenuFind, &QAction::triggered, this, &KelTreeView::MenuFind_Click);
    connect(MenuCheckBoxes, &QAction::triggered, this, &KelTreeView::MenuCheckBoxes_Click);
    // Both entries share one handler and differ only in the state they pass.
    connect(MenuCheckAll, &QAction::triggered, this, [this] { MenuCheckAll_Click(StateChecked); });
    connect(MenuUnCheckAll, &QAction::triggered, this, [this] { MenuCheckAll_Click(StateUnchecked); });
    connect(cmdFindNext, &QPushButton::clicked, this, &KelTreeView::cmdFindNext_Click);
    // Enter in the text box does the same as the Find next button.
    connect(txtFind, &QLineEdit::returnPressed, this, &KelTreeView::cmdFindNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &KelTreeView::cmdCancel_Click);
    // Any change of the text or the level makes the next press a new search.
    connect(txtFind, &QLineEdit::textChanged, this, [this] { mb_FindRestart = true; });
    connect(cmbLevel, &QComboBox::currentIndexChanged, this, [this] { mb_FindRestart = true; });
}

// ---- Life cycle ---------------------------------------------------------------------------------

void KelTreeView::Load_Q_Com()
{
    // Puts the control in its starting state: not connected, no levels, no hits, popup menu on.
    mb_Connected = false;
    mo_FoundNodes.clear();
    ml_Levels = 0;
    mb_UsePopup = true;
    mb_RemoveNodeDuplicity = false;

    // The bitmaps are numbered from 101 without a gap; the first missing one ends the list.
    for (int id = FirstBitmap;; ++id) {
        const QPixmap bitmap(QStringLiteral(":/bitmaps/%1").arg(id));
        // This is the only way out of the loop, and a picture the list does not take ends it as
        // well.
        if (bitmap.isNull() || !ImageListCtrl->add(bitmap))
            break;
    }

    TreeViewCtrl->setHideSelection(false);
    // Attaching the list here means pictures are on from the start, as UseImages will report.
    TreeViewCtrl->setImageList(ImageListCtrl, TVSIL_NORMAL);
    TreeViewCtrl->setIndentation(19);
    TreeViewCtrl->setLabelEdit(1);
    TreeViewCtrl->setLineStyle(1);
    TreeViewCtrl->setSelectedNode(nullptr);

    // A language the host has set beforehand is kept; only an empty one gets the default.
    if (ms_Language.isEmpty())
        ms_Language = QStringLiteral("E");
    mb_OwnConnection = false;
}

void KelTreeView::Unload_Q_Com()
{
    // The order matters: the tree is emptied first, and the connection is closed while m_db still
    // points to the object, since CloseConnection works through it.
    Clear();
    // A connection that the host opened is left open.
    if (mb_OwnConnection)
        CloseConnection();
    m_db = nullptr;
    mo_FoundNodes.clear();
}

// ---- Connection -----------------------------------------------------------------------------------

void KelTreeView::setKelDb(::KelDb* db)
{
    // A connection the tree made belongs to the object it was made on.
    if (db != m_db)
        mb_OwnConnection = false;
    m_db = db;
    // An object that was handed over counts as connected in this flag. IsConnected falls back on
    // the flag only when asking the object throws.
    mb_Connected = db != nullptr;
}

bool KelTreeView::IsConnected() const
{
    // Without an object the answer is false whatever the flag says.
    if (!m_db)
        return false;
    try {
        return m_db->IsConnected();
    } catch (...) {
        return mb_Connected;
    }
}

void KelTreeView::setConnectString(const QString& text)
{
    m_connection.setConnectString(text);
}

bool KelTreeView::OpenConnection()
{
    try {
        // An existing connection also gives false: true means that this very call made the
        // connection.
        if (IsConnected())
            return false;
        // The tree connects the object its host gave it; it never makes one of its own.
        const bool answer = m_connection.hasLogin() && m_connection.connect(*m_db);
        // Only a connection this control made is its own to close later; a host's object that
        // it could not connect stays the host's.
        if (answer)
            mb_OwnConnection = true;
        mb_Connected = answer;
        return answer;
    } catch (...) {
        return false;
    }
}

void KelTreeView::CloseConnection()
{
    NeverRaises::run("kel.tree", "CloseConnection", [&] {
        // Closes whatever connection is open, without asking who made it; Unload_Q_Com checks the
        // ownership before it calls. The flag is cleared only once Disconnect has returned.
        if (IsConnected()) {
            m_db->Disconnect();
            mb_OwnConnection = false;
        }
    });
}

// ---- Levels and per-level lists -----------------------------------------------------------------

void KelTreeView::setLevels(int ll_Levels)
{
    // Every call blanks the per-level lists, even for the same number of levels, so their contents
    // must be set again afterwards.
    ml_Levels = ll_Levels;
    // A negative number is stored as given but sizes the lists as 0. Loops that run up to
    // ml_Levels then do nothing.
    const int n = std::max(0, ll_Levels);
    // The braces are needed: with round brackets C++ would read the line as the declaration of a
    // function named empty.
    const Value empty{ValueList(size_t(n))};
    m_NodeRequests = empty;
    m_CountRequests = empty;
    m_Images = empty;
    m_SelectedImages = empty;
    ms_LevelIDFields = QStringList();
    for (int i = 0; i < n; ++i)
        ms_LevelIDFields << QString();
    m_NodeDataNames = empty;
    // Unlike the other lists this one has a default: three levels start with the sizes 2, 2, 2.
    m_NodeDataSizes = Value(ValueList(size_t(n), Value(2)));
    m_FindRequests = empty;
    m_GridRequests = empty;
    m_GridCountRequests = empty;
    FillLevelCombo();
}

void KelTreeView::setNodeRequests(const Value& requests)
{
    // Copies into the list that setLevels has sized instead of replacing it. The same holds for
    // the other setters of whole lists below.
    TreeValues::CopyArrayValues(requests, m_NodeRequests);
}

void KelTreeView::setCountRequests(const Value& requests)
{
    TreeValues::CopyArrayValues(requests, m_CountRequests);
}

void KelTreeView::setImages(const Value& images)
{
    TreeValues::CopyArrayValues(images, m_Images);
}

void KelTreeView::setSelectedImages(const Value& images)
{
    TreeValues::CopyArrayValues(images, m_SelectedImages);
}

void KelTreeView::setFindRequests(const Value& requests)
{
    TreeValues::CopyArrayValues(requests, m_FindRequests);
}

void KelTreeView::setGridRequests(const Value& requests)
{
    TreeValues::CopyArrayValues(requests, m_GridRequests);
}

void KelTreeView::setGridCountRequests(const Value& requests)
{
    TreeValues::CopyArrayValues(requests, m_GridCountRequests);
}

void KelTreeView::setNodeDataSizes(const Value& sizes)
{
    // Works on top of the default of 2 that setLevels gave each level.
    TreeValues::CopyArrayValues(sizes, m_NodeDataSizes);
}

Value KelTreeView::NodeDataNames(int ll_Level) const
{
    return TreeValues::LevelEntry(m_NodeDataNames, ll_Level);
}

void KelTreeView::setNodeDataNames(int ll_Level, const Value& names)
{
    // A negative level raises an error before the list is touched.
    if (ll_Level < 0)
        throw KelError::runtime(KelErrors::SubscriptOutOfRange, QStringLiteral("KelTreeView::NodeDataNames"));
    m_NodeDataNames.redimPreserve(0, ll_Level);
    m_NodeDataNames[ll_Level] = names;
}

// ---- Pictures and appearance ----------------------------------------------------------------------

bool KelTreeView::UseImages() const
{
    // The attached list is the setting itself, as with the check boxes, so no flag can drift away
    // from what is drawn.
    return TreeGetImageList(TVSIL_NORMAL) != nullptr;
}

void KelTreeView::setAllowFind(bool allow)
{
    MenuFind->setVisible(allow);
}

void KelTreeView::setUseImages(bool on)
{
    // Turning pictures off only detaches the list. Its pictures stay loaded, and turning them on
    // again attaches the same list.
    TreeViewCtrl->setImageList(on ? ImageListCtrl : nullptr, TVSIL_NORMAL);
}

bool KelTreeView::Enabled() const
{
    // Speaks of the inner tree alone; the find panel is neither asked here nor switched by
    // setTreeEnabled.
    return TreeViewCtrl->isEnabled();
}

void KelTreeView::setTreeEnabled(bool on)
{
    TreeViewCtrl->setEnabled(on);
}

QFont KelTreeView::Font() const
{
    return TreeViewCtrl->font();
}

void KelTreeView::setTreeFont(const QFont& font)
{
    // Changes the inner tree only; the level box and the text box have font setters of their own.
    TreeViewCtrl->setFont(font);
}

QFont KelTreeView::FontCombo() const
{
    return cmbLevel->font();
}

void KelTreeView::setFontCombo(const QFont& font)
{
    cmbLevel->setFont(font);
}

QFont KelTreeView::FontText() const
{
    return txtFind->font();
}

void KelTreeView::setFontText(const QFont& font)
{
    txtFind->setFont(font);
}

// ---- Layout ---------------------------------------------------------------------------------------

void KelTreeView::resizeEvent(QResizeEvent*)
{
    // Qt does not support exceptions that leave an event handler, so they end here and are shown
    // to the user.
    try {
        UserControl_Resize();
    } catch (...) {
        // Must be called inside the catch block, because the report reads the exception being
        // handled.
        ReportEventError(QStringLiteral("UserControl_Resize"));
    }
}

void KelTreeView::UserControl_Resize()
{
    const double width = Twips::fromPixelsX(this->width());
    const double height = Twips::fromPixelsY(this->height());
    Twips::place(frmFind, 0, 0, width, FindPanelHeight);
    const double nextLeft = Twips::fromPixelsX(cmdFindNext->x());
    const double cancelWidth = Twips::fromPixelsX(cmdCancel->width());
    // Cancel keeps the same gap on the right that Find next has on the left. At a width of 3375
    // the place is 3375 - 1215 - 240 = 1920, just where it was built.
    cmdCancel->move(Twips::toPixelsX(width - cancelWidth - nextLeft), cmdCancel->y());
    // isVisibleTo asks whether the panel would show along with this control, so the layout is also
    // right before the control itself is on screen.
    if (frmFind->isVisibleTo(this)) {
        // A control lower than the panel leaves the tree no height rather than a negative one.
        Twips::place(TreeViewCtrl, 0, FindPanelHeight, width, std::max(0.0, height - FindPanelHeight));
        // Both boxes stretch with the panel: 3375 less two margins of 120 is 3135, their built
        // width. A panel narrower than the margins gives 0 and not a negative width.
        for (QWidget* w : {static_cast<QWidget*>(cmbLevel), static_cast<QWidget*>(txtFind)})
            w->resize(std::max(0, Twips::toPixelsX(width - 2 * PanelMargin)), w->height());
    } else {
        Twips::place(TreeViewCtrl, 0, 0, width, height);
    }
    // Sent after the inner widgets are placed, so a handler sees the new layout.
    emit Resize();
}

// ---- Errors at the entry points ---------------------------------------------------------------------

void KelTreeView::ReportEventError(const QString& procedure)
{
    const QString name = QStringLiteral("KelTreeView::") + procedure;
    // Number and source stand as set here unless the exception is a KelError, which brings its
    // own.
    int number = KelErrors::ApplicationError;
    QString description;
    QString source = name;
    const std::exception_ptr current = std::current_exception();
    // Outside a catch block there is no current exception, and nothing is reported.
    if (!current)
        return;
    try {
        // Throwing it again is the way to learn its type, as an exception_ptr cannot be looked
        // into directly.
        std::rethrow_exception(current);
    } catch (const KelError& e) {
        // The error is extended with this procedure's name, and all three reported values are read
        // from the extended one.
        const KelError chained = e.chained(name);
        number = chained.number();
        description = chained.description();
        source = chained.source();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("Unknown error");
    }
    try {
        // Source and description go in through one arg call, so a %1 or %2 inside the source text
        // is not taken for a placeholder. A failure of the message box itself is dropped, since
        // the caller is already handling an error.
        MessageBox::show(
            QStringLiteral("Error %1 in %2\r\nDescription: %3").arg(number).arg(source, description),
            MessageBox::vbOKOnly | MessageBox::vbCritical);
    } catch (...) {
    }
}
