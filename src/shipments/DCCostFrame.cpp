// The cost panel: its controls and layout, the set-up and release, the rights, and the procedures
// of the shared module it uses on its own controls.

#include "shipments/DCCost.h"
#include "shipments/Placed.h"

#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "controls/grid/KelGrid.h"
#include "controls/grid/LoadLabels.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

// The panel's bitmaps live in a static library, whose resources must be registered by hand.
static void initShipmentResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays at global scope,
    // outside the unnamed namespace below. Without the call the linker may drop the library's
    // resource data and the ":/shipments/" paths find nothing.
    Q_INIT_RESOURCE(shipments);
}

namespace {

using Shipments::placed;

// The left edge is fixed at 120, so a caller gives just the top and the size. The name serves as
// the control's name and, when tagged, as its tag too; renaming a label therefore changes both.
QLabel* label(QWidget* parent, const char* name, const char* caption, double top, double width, double height,
              bool tagged)
{
    auto* l = placed<QLabel>(parent, name, 120, top, width, height);
    l->setText(QString::fromUtf8(caption));
    if (tagged)
        ControlType::setTag(l, QLatin1String(name));
    return l;
}

// A picture that acts as a button.
QPushButton* pictureButton(QWidget* parent, const char* name, const char* picture, double left, double top)
{
    // The button is 540 square and its icon 480, which leaves 60 twips around the picture.
    auto* button = placed<QPushButton>(parent, name, left, top, 540, 540);
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/shipments/") + QLatin1String(picture)));
    button->setIconSize(QSize(Twips::toPixelsX(480), Twips::toPixelsY(480)));
    // With TabFocus a mouse click does not take the focus, so the field being edited keeps it
    // while the button's slot runs. The keyboard can still reach the button.
    button->setFocusPolicy(Qt::TabFocus);
    // Code that asks ControlType for the type name gets "PictureBox" here, not the name of a
    // button class.
    ControlType::setTypeName(button, QStringLiteral("PictureBox"));
    return button;
}

} // namespace

// Builds the controls and connects them but sends no request to the database; that waits for
// Load_Q_Com, which needs the connection given through setKelDb. The pointers set here are used by
// resizeEvent and by nearly every other method without a null check, so a new control used there
// must be created here as well.
DCCost::DCCost(QWidget* parent) : QWidget(parent)
{
    // Must run before the first pictureButton call and before the bin's pixmap is read, or those
    // pictures would come out empty.
    initShipmentResources();
    setObjectName(QStringLiteral("DCCost1"));
    ControlType::setTypeName(this, QStringLiteral("DCCost"));
    // The widget is still hidden, so Qt holds the resize event back until it is shown, and
    // resizeEvent then finds the controls it moves. The height of 2400 is the grid's top of 540
    // plus its height of 1860.
    resize(Twips::toPixelsX(4770), Twips::toPixelsY(2400));
    m_helpers.setScreen(this);
    // The helper object has no signal of the panel to emit, so a failed connection comes back
    // through this function and leaves as ConnectFailed for the host.
    m_helpers.setConnectFailed([this] { emit ConnectFailed(); });

    pic_Add = pictureButton(this, "pic_Add", "ADD", 0, 0);
    pic_Upd = pictureButton(this, "pic_Upd", "UPD", 555, 0);
    pic_Del = pictureButton(this, "pic_Del", "DEL", 1020, 0);
    grd_link = placed<KelGrid>(this, "grd_link", 0, 540, 4770, 1860);
    ControlType::setTag(grd_link, QStringLiteral("grd_link"));

    // Created after the grid with the same parent, so Qt stacks it above the grid. Its top of 2460
    // lies below the panel's height of 2400; resizeEvent later moves it to the top left corner.
    frame = placed<QFrame>(this, "frame", -15, 2460, 4755, 2460);
    frame->setFrameShape(QFrame::NoFrame);
    // A child widget does not paint its own background by default; without this the grid under the
    // open frame would show through between the fields.
    frame->setAutoFillBackground(true);
    ControlType::setTypeName(frame, QStringLiteral("Frame"));
    lbl_CostType = label(frame, "lbl_CostType", "Cost type", 120, 1575, 255, true);
    cbo_costType = placed<KelCombobox>(frame, "cbo_costType", 1755, 60, 3015, 345);
    lbl_Amount = label(frame, "lbl_Amount", "Amount", 600, 1575, 255, true);
    txt_Amount = placed<QLineEdit>(frame, "txt_Amount", 1755, 600, 1635, 288);
    txt_Amount->setMaxLength(80);
    lbl_Currency = label(frame, "lbl_Currency", "Currency", 1080, 1575, 255, true);
    cbo_currency = placed<KelCombobox>(frame, "cbo_currency", 1755, 960, 3015, 345);
    lbl_comment = label(frame, "lbl_comment", "#Comment", 1500, 1575, 255, true);
    txt_comment = placed<QLineEdit>(frame, "txt_comment", 1755, 1410, 2805, 288);
    txt_comment->setMaxLength(80);
    lbl_emails = placed<QLabel>(frame, "lbl_emails", 120, 1845, 720, 225);
    lbl_emails->setText(QStringLiteral("#Links"));
    lv_emails = placed<LinkList>(frame, "lv_emails", 840, 1755, 2610, 660);
    pic_bin = placed<QLabel>(frame, "pic_bin", 105, 2115, 540, 300);
    pic_bin->setPixmap(QPixmap(QStringLiteral(":/shipments/BIN")));
    ControlType::setTypeName(pic_bin, QStringLiteral("PictureBox"));
    // Links are removed by dragging them onto the bin.
    pic_bin->setAcceptDrops(true);
    // The cursor sets the bin apart from the picture buttons: it is a plain label, is not
    // connected to a click, and acts as a drop target.
    pic_bin->setCursor(Qt::CrossCursor);
    // A QLabel has no drop handling of its own. The filter passes its events, drag and drop
    // included, to this panel first; Qt delivers those because the label accepts drops.
    pic_bin->installEventFilter(this);
    pic_Valid = pictureButton(frame, "pic_Valid", "VALID", 3525, 1860);
    pic_quit = pictureButton(frame, "pic_quit", "QUIT", 4080, 1860);
    frame->setVisible(false);

    connect(pic_Add, &QPushButton::clicked, this, &DCCost::pic_add_Click);
    connect(pic_Upd, &QPushButton::clicked, this, &DCCost::pic_upd_Click);
    connect(pic_Del, &QPushButton::clicked, this, &DCCost::pic_Del_Click);
    connect(pic_Valid, &QPushButton::clicked, this, &DCCost::pic_Valid_Click);
    connect(pic_quit, &QPushButton::clicked, this, &DCCost::pic_quit_Click);
    // Connected here, before any load can run, so that rows reported while the grid loads get
    // their theoretical cost.
    connect(grd_link, &KelGrid::RowLoaded, this, &DCCost::grd_link_RowLoaded);
    connect(lv_emails, &LinkList::OLEDragDrop, this, &DCCost::lv_emails_OLEDragDrop);
    connect(lv_emails, &QListWidget::itemDoubleClicked, this, &DCCost::lv_emails_DblClick);
}

DCCost::~DCCost() = default;

// An error ends in ShowFatalError, as in setU_Code, whereas setKelDb raises it to its caller.
void DCCost::SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                                const QString& as_Password, const QString& as_App)
{
    try {
        m_helpers.SetReconnectParams(as_Server, as_Db, as_User, as_Password, as_App);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("SetReconnectParams"));
    }
}

// Call this before Load_Q_Com, which fetches the connection once and hands it to both combos and
// the grid.
void DCCost::setKelDb(::KelDb* lo_Db)
{
    try {
        m_helpers.setKelDb(lo_Db);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("KelDb.Set"));
    }
}

void DCCost::setU_Code(int al_U_Code)
{
    try {
        m_helpers.setU_Code(al_U_Code);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("U_Code.Let"));
    }
}

// One button can stand for the three because setButtonsEnabled switches them together. Qt also
// reports a child of a disabled widget as disabled, so this is false while the whole panel is
// disabled, whatever was set on the buttons.
bool DCCost::Enabled() const
{
    return pic_Add->isEnabled();
}

// Enabling is separate from the rights: Permission works on visibility, so a button hidden there
// stays hidden when it is enabled here.
void DCCost::setButtonsEnabled(bool ab_Enabled)
{
    pic_Add->setEnabled(ab_Enabled);
    pic_Upd->setEnabled(ab_Enabled);
    pic_Del->setEnabled(ab_Enabled);
}

void DCCost::Load_Q_Com()
{
    try {
        // A second call does nothing until Unload_Q_Com has cleared the flag. The flag is set
        // before the work starts, so after a set-up that raised an error, call Unload_Q_Com before
        // trying again.
        if (mb_Loaded)
            return;
        mb_Loaded = true;
        ::KelDb* db = KelDb();
        // Each control gets its connection first and is then loaded; the requests set further down
        // are for combos that already have one.
        for (KelCombobox* combo : {cbo_costType, cbo_currency}) {
            combo->setKelDb(db);
            combo->Load_Q_Com();
        }
        grd_link->setKelDb(db);
        grd_link->Load_Q_Com();
        // The list of links shows each linked file under the picture of a file.
        il_imgList.insert(QStringLiteral("file"), QIcon(QStringLiteral(":/bitmaps/103")));
        // Rows that are not manual show this figure as their theoretical cost, so it starts at 0
        // until the host calls setPartialCost.
        md_PartialCost = 0;
        cbo_currency->setFirstBlankItem(false);
        // The language must be set by now. The length passed is the text's own, so the code goes
        // into the request uncut.
        cbo_currency->setRequest(QStringLiteral("EXEC DC_currencies_cbo ") +
                                 Globals::SQLString(ms_Lang, int(ms_Lang.size())));
        cbo_costType->setFirstBlankItem(false);
        cbo_costType->setRequest(QStringLiteral("EXEC DC_CostType_cbo ") +
                                 Globals::SQLString(ms_Lang, int(ms_Lang.size())));
        Permission();
        grd_link->setAllowExcelExport(true);
        grd_link->setTitle(QStringLiteral("#Transport cost"));
        grd_link->setMultiSelect(false);
        // The definitions come from CostLines::columns(), the same list UpdateGridAfterAction
        // walks to build a new line. Both must keep that order, since a line's values carry no
        // column names.
        ValueList definitions;
        for (const CostLines::Column& column : CostLines::columns())
            definitions.push_back(Value(CostLines::definition(column)));
        if (!grd_link->SetColumns(Value(definitions)))
            MessageBox::show(QStringLiteral("Grid not initialized!"), MessageBox::vbOKOnly);
        // Labels and character set come last, when the title and the columns are in place.
        LoadLabels();
        ChangeCharset();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Load_Q_COM"));
    }
}

void DCCost::Unload_Q_Com()
{
    try {
        mb_Loaded = false;
        cbo_costType->Unload_Q_Com();
        cbo_currency->Unload_Q_Com();
        grd_link->Unload_Q_Com();
        // The copies EML_CacheFile makes lie in this cache. Links of new lines that are still to
        // be stored must go through EML_InsertFileFromCache before this point.
        m_cache.remove();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UnLoad_Q_Com"));
    }
}

// Starts from no rights: the three buttons are hidden first and each one is shown again by a row
// that names its action. No rows, or an error on the way, leaves hidden what was not granted.
void DCCost::Permission()
{
    int cursor = 0;
    try {
        pic_Add->setVisible(false);
        pic_Upd->setVisible(false);
        pic_Del->setVisible(false);
        ::KelDb* db = KelDb();
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC Check_Security 'DC_Cost', ") +
                                       Globals::SQLString(ms_dcUser, int(ms_dcUser.size())));
        // Created after the cursor is open, so a failed open leaves nothing to close. It closes
        // the cursor on the normal way out and also when reading a row throws, before the catch
        // block below runs.
        ScopeGuard close([&] { db->Close(cursor); });
        for (bool row = db->First(cursor); row && !db->Eof(cursor); db->Next(cursor)) {
            // Upper case makes the comparison independent of how the action is written: "Insert"
            // and "INSERT" both show pic_Add. Other actions are passed over, and a repeated one
            // changes nothing.
            const QString action = db->GetFields(cursor, QStringLiteral("Action")).toText().toUpper();
            if (action == QLatin1String("INSERT"))
                pic_Add->setVisible(true);
            else if (action == QLatin1String("UPDATE"))
                pic_Upd->setVisible(true);
            else if (action == QLatin1String("DELETE"))
                pic_Del->setVisible(true);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Permission"));
    }
}

// The last argument is the object name, "DCCost1" from the constructor, so renaming the widget
// also changes what is passed here.
void DCCost::LoadLabels()
{
    Globals::LoadLabels(*KelDb(), this, QStringLiteral("DC_Cost"), ms_Lang, objectName());
}

// The code page stays 0 when the lookup raises WrongRowCount, and that 0 goes on to
// Globals::ChangeCharset. Other errors pass unchanged to the caller; the try block surrounds the
// lookup alone, so an error in the change itself is not swallowed.
void DCCost::ChangeCharset()
{
    int codePage = 0;
    try {
        codePage = Globals::GetCodePageFromLanguage(*KelDb(), ms_Lang).toInt();
    } catch (const KelError& e) {
        // A language without a row keeps the default character set.
        if (e.number() != Globals::WrongRowCount)
            throw;
    }
    Globals::ChangeCharset(this, codePage);
}

QString DCCost::GetCboKey(KelCombobox& combo)
{
    return Globals::GetCboKey(combo);
}

QString DCCost::GetCboValue(KelCombobox& combo, const QString& column)
{
    // No default: the selected item's value as it is, empty when none is selected.
    return Globals::GetCboValue(combo, Value(column), QString());
}

// RaiseGlobalError does not come back, here or in the other methods with a result; that is why no
// value is returned after the catch block.
bool DCCost::SetComboItemValue(KelCombobox& combo, const QString& text)
{
    try {
        return Globals::SetComboItemValue(combo, text);
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".SetComboItemValue"));
    }
}

void DCCost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    // The grid follows the width alone; its top and height stay as they were.
    grd_link->setGeometry(0, grd_link->y(), width, grd_link->height());
    // The open frame lies over the top of the panel.
    frame->setGeometry(0, 0, width, frame->height());
    // The right edge of these fields follows the panel while their left edge stays. The lower
    // bound of 0 matters in a narrow panel: a field at x 117 in a width of 100 would otherwise get
    // -17.
    for (QWidget* w : {static_cast<QWidget*>(cbo_costType), static_cast<QWidget*>(cbo_currency),
                       static_cast<QWidget*>(txt_comment)})
        w->resize(std::max(0, width - w->x()), w->height());
    // These three steps go from right to left, each using the position just set. In a width of 318
    // with buttons 36 wide and gaps of 2 and 4 pixels, pic_quit lands at 282, pic_Valid at 244,
    // and a list starting at 56 becomes 184 wide.
    pic_quit->move(width - pic_quit->width(), pic_quit->y());
    pic_Valid->move(pic_quit->x() - pic_Valid->width() - Twips::toPixelsX(30), pic_Valid->y());
    lv_emails->resize(std::max(0, pic_Valid->x() - lv_emails->x() - Twips::toPixelsX(60)),
                      lv_emails->height());
}
