// The shipment editor's controls and layout, the members its host sets, the set-up, the screen
// texts, the edit modes and the release.

#include "shipments/ShipmentEditor.h"

#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/net/KelSys.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "shipments/DCCost.h"
#include "shipments/EditMode.h"
#include "shipments/Placed.h"
#include "shipments/ShipmentModes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The date pictures live in a static library, whose resources must be registered by hand.
static void initDatePictures()
{
    // The macro must stand outside namespaces, so this function is kept out of the unnamed
    // namespace below.
    Q_INIT_RESOURCE(Dates);
}

namespace {

using Shipments::placed;

QLabel* label(QWidget* parent, const char* name, const char* caption, double left, double top, double width)
{
    // A label is 255 high beside a box of 315, so (315 - 255) / 2 = 30 sets both on one middle
    // line.
    auto* l = placed<QLabel>(parent, name, left, top + 30, width, 255);
    l->setText(QString::fromUtf8(caption));
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, const char* tag, double left, double top, double width,
                   int maxLength)
{
    auto* box = placed<QLineEdit>(parent, name, left, top, width, 315);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    ControlType::setTag(box, QLatin1String(tag));
    return box;
}

KelCombobox* comboBox(QWidget* parent, const char* name, const char* tag, double left, double top,
                      double width)
{
    auto* combo = placed<KelCombobox>(parent, name, left, top, width, 315);
    ControlType::setTag(combo, QLatin1String(tag));
    return combo;
}

QComboBox* plainCombo(QWidget* parent, const char* name, const char* tag, double left, double top,
                      double width)
{
    auto* combo = placed<QComboBox>(parent, name, left, top, width, 315);
    // The user may type a text that is not listed; NoInsert keeps Enter from adding it to the
    // list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    ControlType::setTag(combo, QLatin1String(tag));
    return combo;
}

QPushButton* pictureButton(QWidget* parent, const char* name, double left, double top, double size)
{
    auto* button = placed<QPushButton>(parent, name, left, top, size, size);
    const int icon = Twips::toPixelsX(size) - 6;
    button->setIconSize(QSize(icon, icon));
    return button;
}

// Columns of the rows with two fields and of the rows with three.
constexpr double L1 = 120, F1 = 2160, L2 = 5160, F2 = 6780, Right = 10110;
constexpr double La = 120, Fa = 2160, Lb = 3990, Fb = 5640, Lc = 6840, Fc = 8460;
constexpr double Row = 405;
// Columns inside the two frames.
constexpr double FrameBox = 3000, FrameLabel2 = 5040, FrameBox2 = 7680;
// Rows count from 2, as the caption takes the place of the first: row 2 lies at 480, row 3 at 885
// and row 11, the last used, at 480 + 9 * 405 = 4125.
double rowTop(int row)
{
    return 480 + (row - 2) * Row;
}

// The controls the screen texts name, with the row that names each (one row is a character short).
const std::vector<std::pair<const char*, const char*>>& translated()
{
    // The first name is matched against the field_name of a text row, the second is the control's
    // object name. A control missing here, such as chk_isReturn or Opt_Yes, keeps the caption
    // createControls gave it.
    static const std::vector<std::pair<const char*, const char*>> rows = {
        {"lbl_ShipFromDC", "lbl_ShipFromDC"},
        {"lbl_ShipDate", "lbl_ShipDate"},
        {"lbl_CarrierCpy", "lbl_CarrierCpy"},
        {"lbl_Equipement", "lbl_Equipement"},
        {"lbl_CustName", "lbl_CustName"},
        {"lbl_ShipAdd", "lbl_ShipAdd"},
        {"lbl_VeskOrderNb", "lbl_VeskOrderNb"},
        {"lbl_VeskShipNb", "lbl_VeskShipNb"},
        {"lbl_DeliveryDate", "lbl_DeliveryDate"},
        {"lbl_QuantityWeight", "lbl_QuantityWeight"},
        {"lbl_RealQuantity", "lbl_RealQuantity"},
        {"lbl_UOM", "lbl_UOM"},
        {"lbl_COSContact", "lbl_COSContact"},
        {"lbl_RSRequire", "lbl_RSRequire"},
        {"Fr_Schedule", "Fr_Schedule"},
        {"lbl_HaulierBookNb", "lbl_HaulierBookNb"},
        {"lbl_StandTrailers", "lbl_StandTrailers"},
        {"lbl_LoadPlanStartTim", "lbl_LoadPlanStartTime"},
        {"lbl_LoadPlanEndTime", "lbl_LoadPlanEndTime"},
        {"Fr_Actual", "Fr_Actual"},
        {"lbl_ArrivalTime", "lbl_ArrivalTime"},
        {"lbl_TrailerNb", "lbl_TrailerNb"},
        {"lbl_LoadStartTime", "lbl_LoadStartTime"},
        {"lbl_LoadEndTime", "lbl_LoadEndTime"},
        {"lbl_LoadBy", "lbl_LoadBy"},
        {"lbl_paidByCustomer", "lbl_paidByCustomer"},
        {"lbl_masterTran", "lbl_masterTran"},
        {"lbl_transactionOrder", "lbl_transactionOrder"},
        {"lbl_VeskDeliveryNb", "lbl_VeskDeliveryNb"},
        {"lbl_totalQty", "lbl_totalQty"},
        {"lbl_totalCost", "lbl_totalCost"},
        {"lbl_country", "lbl_country"},
        {"lbl_postCode", "lbl_postCode"},
        {"chk_manualPrice", "chk_manualPrice"},
    };
    return rows;
}

void setCaption(QWidget* control, const QString& text)
{
    // qobject_cast of a null pointer gives null, so a text for a control the editor lacks, such as
    // lbl_totalCost in the sample editor, changes nothing.
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setText(text);
}

} // namespace

ShipmentEditor::ShipmentEditor(ScreenHelpers::Config helpers, std::vector<ShipmentRecord::Field> fields,
                               QWidget* parent)
    : QWidget(parent), m_helpers(std::move(helpers)), m_fields(std::move(fields))
{
    initDatePictures();
    // The helpers parameter has been moved from by now, so the name is read from m_helpers. Some
    // error reports put this object name in front of the procedure's name.
    setObjectName(m_helpers.config().screenName);
    ControlType::setTypeName(this, m_helpers.config().screenName);
    m_helpers.setScreen(this);
    createControls();
    connectSaveButtons();
}

// Defined here because the header declares KelSys and QDomDocument forward; the unique_ptr members
// need the full types to delete them.
ShipmentEditor::~ShipmentEditor() = default;

void ShipmentEditor::createControls()
{
    resize(Twips::toPixelsX(10230), Twips::toPixelsY(10440));

    lbl_caption = placed<QLabel>(this, "lbl_caption", L1, 60, Right - L1, 300);
    lbl_caption->setText(QStringLiteral("Opened action desc"));
    QFont bold = lbl_caption->font();
    bold.setBold(true);
    lbl_caption->setFont(bold);

    // r is the row being filled: a block inserted with its own ++r pushes the later rows down by
    // 405. The two frames and the buttons have fixed tops and do not follow: row 11 ends at 4125 +
    // 645 = 4770, just above Fr_Schedule at 4860.
    int r = 2;
    lbl_ShipFromDC = label(this, "lbl_ShipFromDC", "Ship from DC", L1, rowTop(r), F1 - L1);
    // Fields of the left column stop 120 before the second label: 5160 - 120 - 2160 gives a width
    // of 2880.
    txt_ShipFromDC = textBox(this, "txt_ShipFromDC", "DC_Name", F1, rowTop(r), L2 - 120 - F1, 30);
    txt_ShipFromDC->setText(QStringLiteral("Brissonac"));
    txt_ShipFromDC->setReadOnly(true);
    lbl_masterTran = label(this, "lbl_masterTran", "Master tran.", L2, rowTop(r), F2 - L2);
    cbo_masterTran = comboBox(this, "cbo_masterTran", "Master_TRANS_Code", F2, rowTop(r), Right - F2);

    ++r;
    lbl_ShipDate = label(this, "lbl_ShipDate", "Shipping date", L1, rowTop(r), F1 - L1);
    txt_ShipDate = textBox(this, "txt_ShipDate", "TRANS_Date", F1, rowTop(r), 1200, 10);
    // The button starts 30 after the 1200-wide box and sits 15 higher, since it is 345 high beside
    // a box of 315.
    SSShipDate = pictureButton(this, "SSShipDate", F1 + 1230, rowTop(r) - 15, 345);
    lbl_transactionOrder = label(this, "lbl_transactionOrder", "Transaction order", L2, rowTop(r), F2 - L2);
    txt_tranOrder = textBox(this, "txt_tranOrder", "TRANS_Order", F2, rowTop(r), 600, 0);
    chk_manualPrice = placed<QCheckBox>(this, "chk_manualPrice", F2 + 720, rowTop(r), Right - F2 - 720, 315);
    chk_manualPrice->setText(QStringLiteral("#Manual country/zip"));
    // Its text stands on the left of the box.
    chk_manualPrice->setLayoutDirection(Qt::RightToLeft);

    ++r;
    lbl_CarrierCpy = label(this, "lbl_CarrierCpy", "Carrier company", L1, rowTop(r), F1 - L1);
    cbo_carrier = comboBox(this, "cbo_carrier", "CARRIER_Code", F1, rowTop(r), L2 - 120 - F1);
    lbl_Equipement = label(this, "lbl_Equipement", "Equipement", L2, rowTop(r), F2 - L2);
    cbo_Equipement = comboBox(this, "cbo_Equipement", "EQ_Code", F2, rowTop(r), Right - F2);

    ++r;
    lbl_CustName = label(this, "lbl_CustName", "Customer name", L1, rowTop(r), F1 - L1);
    txt_CustName = textBox(this, "txt_CustName", "CUSTN1", F1, rowTop(r), L2 - 120 - F1, 80);
    // The country's names need more room than the other fields of the column.
    lbl_country = label(this, "lbl_country", "Country", L2, rowTop(r), 780);
    // The country list begins at 5160 + 780 = 5940 and ends at 7740, 60 before the post-code label
    // at 7800; the post code starts at 9000 and takes the 1110 left up to Right.
    cbo_country = comboBox(this, "cbo_country", "Ship_To_CT_Code", L2 + 780, rowTop(r), 1800);
    lbl_postCode = label(this, "lbl_postCode", "Post Code", L2 + 2640, rowTop(r), 1200);
    cbo_postCode =
        plainCombo(this, "cbo_postCode", "Ship_To_Zip_Code", L2 + 3840, rowTop(r), Right - L2 - 3840);

    ++r;
    lbl_ShipAdd = label(this, "lbl_ShipAdd", "Ship to address", L1, rowTop(r), F1 - L1);
    txt_ShipAdd = textBox(this, "txt_ShipAdd", "Ship_To_Address", F1, rowTop(r), Right - F1, 80);

    ++r;
    lbl_VeskOrderNb = label(this, "lbl_VeskOrderNb", "Vesk Order n°", La, rowTop(r), Fa - La);
    txt_VeskOrderNb = textBox(this, "txt_VeskOrderNb", "Order_Number", Fa, rowTop(r), 1380, 20);
    lbl_VeskDeliveryNb = label(this, "lbl_VeskDeliveryNb", "Vesk Delivery  n°", Lb, rowTop(r), Fb - Lb);
    cbo_delivery = plainCombo(this, "cbo_delivery", "Delivery_Number", Fb, rowTop(r), Lc - Fb - 60);
    lbl_VeskShipNb = label(this, "lbl_VeskShipNb", "Vesk Shipment n°", Lc, rowTop(r), Fc - Lc);
    txt_VeskShipNb = textBox(this, "txt_VeskShipNb", "Shipment_Number", Fc, rowTop(r), Right - Fc, 20);

    ++r;
    lbl_DeliveryDate = label(this, "lbl_DeliveryDate", "Delivery date", La, rowTop(r), Fa - La);
    txt_DeliveryDate = textBox(this, "txt_DeliveryDate", "Delivery_Date", Fa, rowTop(r), 1200, 10);
    SSDeliveryDate = pictureButton(this, "SSDeliveryDate", Fa + 1230, rowTop(r) - 15, 345);
    chk_isReturn = placed<QCheckBox>(this, "chk_isReturn", Lb, rowTop(r), Fb - Lb + 600, 315);
    chk_isReturn->setText(QStringLiteral("#Is return"));
    ControlType::setTag(chk_isReturn, QStringLiteral("chk_isReturn"));

    ++r;
    lbl_QuantityWeight = label(this, "lbl_QuantityWeight", "Quantity/Weight", La, rowTop(r), Fa - La);
    txt_QuantityWeight = textBox(this, "txt_QuantityWeight", "Quantity", Fa, rowTop(r), 1000, 6);
    lbl_UOM = label(this, "lbl_UOM", "UOM", Lb, rowTop(r), Fb - Lb);
    // The unit list has no Tag: clearing the record leaves it as it is.
    cbo_UOM = comboBox(this, "cbo_UOM", "", Fb, rowTop(r), Lc - Fb - 60);
    lbl_RealQuantity = label(this, "lbl_RealQuantity", "Real Quantity loaded", Lc, rowTop(r), Fc - Lc);
    txt_RealQuantity = textBox(this, "txt_RealQuantity", "Quantity_loaded", Fc, rowTop(r), 1000, 6);
    // The total stands on the very place of the loaded quantity, which is hidden below; showing
    // both would lay one over the other.
    lbl_totalQty = label(this, "lbl_totalQty", "Total", Lc, rowTop(r), Fc - Lc);
    txt_totalQty = textBox(this, "txt_totalQty", "Total_qty", Fc, rowTop(r), 1000, 0);

    ++r;
    lbl_COSContact = label(this, "lbl_COSContact", "COS Contact", La, rowTop(r), Fa - La);
    txt_COSContact = textBox(this, "txt_COSContact", "COS_Contact", Fa, rowTop(r), 1380, 15);
    lbl_paidByCustomer = label(this, "lbl_paidByCustomer", "Customer Freight cost", Lb, rowTop(r), Fb - Lb);
    txt_paidByCustomer = textBox(this, "txt_paidByCustomer", "CUST_Freight_Cost", Fb, rowTop(r), 1000, 6);
    cbo_currency = comboBox(this, "cbo_currency", "CUST_FC_Currency", Fb + 1060, rowTop(r), 1500);

    ++r;
    lbl_RSRequire = label(this, "lbl_RSRequire", "R/S requirements", L1, rowTop(r), F1 - L1);
    txt_RSRequire = placed<QPlainTextEdit>(this, "txt_RSRequire", F1, rowTop(r), Right - F1, 645);
    ControlType::setTag(txt_RSRequire, QStringLiteral("Remark"));

    Fr_Schedule = placed<QGroupBox>(this, "Fr_Schedule", L1, 4860, Right - L1, 1230);
    Fr_Schedule->setTitle(QStringLiteral("Schedule"));
    lbl_HaulierBookNb =
        label(Fr_Schedule, "lbl_HaulierBookNb", "Haulier bookin n°", 120, 300, FrameBox - 120);
    txt_HaulierBookNb =
        textBox(Fr_Schedule, "txt_HaulierBookNb", "Haulier_Booking_Number", FrameBox, 300, 1650, 15);
    lbl_StandTrailers =
        label(Fr_Schedule, "lbl_StandTrailers", "Stand trailers", FrameLabel2, 300, FrameBox2 - FrameLabel2);
    Opt_Yes = placed<QRadioButton>(Fr_Schedule, "Opt_Yes", FrameBox2, 300, 900, 315);
    Opt_Yes->setText(QStringLiteral("Yes"));
    Opt_No = placed<QRadioButton>(Fr_Schedule, "Opt_No", FrameBox2 + 960, 300, 900, 315);
    Opt_No->setText(QStringLiteral("No"));
    // Radio buttons with the same parent exclude each other, so Yes and No form their pair by both
    // lying in Fr_Schedule, with No as the start.
    Opt_No->setChecked(true);
    lbl_LoadPlanStartTime =
        label(Fr_Schedule, "lbl_LoadPlanStartTime", "Load planned starting time", 120, 720, FrameBox - 120);
    txt_LoadPlanStartTime =
        textBox(Fr_Schedule, "txt_LoadPlanStartTime", "Load_Planned_Starting_Time", FrameBox, 720, 700, 5);
    lbl_LoadPlanEndTime = label(Fr_Schedule, "lbl_LoadPlanEndTime", "Load planned ending time", FrameLabel2,
                                720, FrameBox2 - FrameLabel2);
    txt_LoadPlanEndTime =
        textBox(Fr_Schedule, "txt_LoadPlanEndTime", "Load_Planned_Ending_Time", FrameBox2, 720, 700, 5);

    Fr_Actual = placed<QGroupBox>(this, "Fr_Actual", L1, 6180, Right - L1, 3060);
    Fr_Actual->setTitle(QStringLiteral("Actual"));
    const auto actualRow = [](int i) { return 300.0 + i * Row; };
    lbl_ArrivalTime = label(Fr_Actual, "lbl_ArrivalTime", "Arrival time", 120, actualRow(0), FrameBox - 120);
    txt_ArrivalTime =
        textBox(Fr_Actual, "txt_ArrivalTime", "Load_Arrival_Time", FrameBox, actualRow(0), 700, 5);
    lbl_LoadStartTime =
        label(Fr_Actual, "lbl_LoadStartTime", "Load starting time", 120, actualRow(1), FrameBox - 120);
    txt_LoadStartTime =
        textBox(Fr_Actual, "txt_LoadStartTime", "Load_Starting_Time", FrameBox, actualRow(1), 700, 5);
    lbl_LoadBy = label(Fr_Actual, "lbl_LoadBy", "Load by", 120, actualRow(2), FrameBox - 120);
    txt_LoadBy = textBox(Fr_Actual, "txt_LoadBy", "Load_By", FrameBox, actualRow(2), 1650, 15);
    lbl_TrailerNb = label(Fr_Actual, "lbl_TrailerNb", "Trailer n°", 120, actualRow(3), FrameBox - 120);
    txt_TrailerNb = textBox(Fr_Actual, "txt_TrailerNb", "Trailer_Number", FrameBox, actualRow(3), 1650, 15);
    lbl_LoadEndTime =
        label(Fr_Actual, "lbl_LoadEndTime", "Load ending time", 120, actualRow(4), FrameBox - 120);
    txt_LoadEndTime =
        textBox(Fr_Actual, "txt_LoadEndTime", "Load_Ending_Time", FrameBox, actualRow(4), 700, 5);

    // Counted from the right edge: save lies at 10230 - 120 - 1230 - 60 = 8820 and quit at 9495,
    // so 60 remain between the two buttons of 615.
    spp_save = pictureButton(this, "spp_save", 10230 - 120 - 2 * 615 - 60, 9720, 615);
    ssp_quit = pictureButton(this, "ssp_quit", 10230 - 120 - 615, 9720, 615);
    spp_save->setToolTip(QStringLiteral("Save"));
    ssp_quit->setToolTip(QStringLiteral("Quit"));

    // Derived or never shown to the user.
    for (QWidget* hidden : {static_cast<QWidget*>(lbl_RealQuantity), static_cast<QWidget*>(txt_RealQuantity),
                            static_cast<QWidget*>(lbl_paidByCustomer),
                            static_cast<QWidget*>(txt_paidByCustomer), static_cast<QWidget*>(cbo_currency)})
        hidden->setVisible(false);

    connect(cbo_carrier, &KelCombobox::ComboItemSelected, this,
            &ShipmentEditor::cbo_carrier_ComboItemSelected);
    // toggled also fires when code changes the tick, so a load relies on mb_Busy to keep this
    // handler from running its look-ups.
    connect(chk_manualPrice, &QCheckBox::toggled, this, &ShipmentEditor::chk_manualPrice_Click);
    connect(cbo_country, &KelCombobox::ComboItemSelected, this,
            &ShipmentEditor::cbo_country_ComboItemSelected);
    connect(cbo_masterTran, &KelCombobox::ComboItemSelected, this,
            &ShipmentEditor::cbo_masterTran_ComboItemSelected);
    connect(txt_DeliveryDate, &QLineEdit::textChanged, this, &ShipmentEditor::txt_DeliveryDate_Change);
    connect(SSDeliveryDate, &QPushButton::clicked, this, &ShipmentEditor::SSDeliveryDate_Click);
    connect(SSShipDate, &QPushButton::clicked, this, &ShipmentEditor::SSShipDate_Click);
    // eventFilter treats any line edit it watches as a time of day, so a box of another kind must
    // not get this filter.
    for (QLineEdit* time :
         {txt_LoadPlanStartTime, txt_LoadPlanEndTime, txt_ArrivalTime, txt_LoadStartTime, txt_LoadEndTime})
        time->installEventFilter(this);
}

// ---- Members set by the host ---------------------------------------------------------------------

void ShipmentEditor::SetReconnectParams(const QString& as_Server, const QString& as_Db,
                                        const QString& as_User, const QString& as_Password,
                                        const QString& as_App)
{
    try {
        m_helpers.SetReconnectParams(as_Server, as_Db, as_User, as_Password, as_App);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("SetReconnectParams"));
    }
}

void ShipmentEditor::setLanguage_Code(const QString& as_Language)
{
    // The language is just stored. Captions, character set and the currency request read it in
    // Load_Q_Com, so it has to be set before that call; message texts use the value of the moment.
    try {
        ms_Language = as_Language;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Language_Code.Let"));
    }
}

void ShipmentEditor::setU_Code(int al_U_Code)
{
    try {
        m_helpers.setU_Code(al_U_Code);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("U_Code.Let"));
    }
}

void ShipmentEditor::setLoginName(const QString& as_LoginName)
{
    try {
        ms_LoginName = as_LoginName;
    } catch (...) {
        m_helpers.ShowFatalError(objectName() + QStringLiteral(".LoginName(Let)"));
    }
}

void ShipmentEditor::setKelDb(::KelDb* ao_Db)
{
    try {
        m_helpers.setKelDb(ao_Db);
    } catch (...) {
        // The failure goes on to the host here, where the setters above end theirs in the fatal
        // report.
        Globals::RaiseGlobalError(QStringLiteral("KelDb.Set"));
    }
}

void ShipmentEditor::setTransportCostEngine(std::unique_ptr<TransportCostEngine> ao_Engine)
{
    // The editor takes ownership and an earlier engine is destroyed, so a pointer got from
    // transportCost() before this call is no longer valid. With nullptr the truck check passes
    // without being made.
    mo_TransportCost = std::move(ao_Engine);
}

void ShipmentEditor::setEvaluatorFactory(std::function<std::unique_ptr<FormulaEvaluator>()> ao_Factory)
{
    // The factory is kept and run by Load_Q_Com, so it must be set before that call. It outlives
    // Unload_Q_Com, which lets a later set-up make a new evaluator.
    m_makeEvaluator = std::move(ao_Factory);
}

// ---- Set-up, opening and release -------------------------------------------------------------------

void ShipmentEditor::Load_Q_Com()
{
    try {
        if (mb_Initialized)
            return;
        // Set before the work, so a set-up that fails part way is not run again by a second call
        // until Unload_Q_Com clears the flag.
        mb_Initialized = true;
        // While this is set, the lists' signals start no chain: filling them here must not trigger
        // look-ups for a shipment that is not open yet.
        mb_Busy = true;
        ::KelDb* db = KelDb();
        for (QObject* child : ControlType::controls(this)) {
            if (auto* combo = qobject_cast<KelCombobox*>(child)) {
                // The list gets its database before its own set-up. Walking the controls also
                // reaches lists a derived editor has added.
                combo->setKelDb(db);
                combo->Load_Q_Com();
            }
        }
        ChangeCharset();
        mo_Sys = std::make_unique<KelSys>();
        mo_XmlDoc = std::make_unique<QDomDocument>();
        if (m_makeEvaluator)
            mo_Evaluator = m_makeEvaluator();
        spp_save->setIcon(QIcon(QStringLiteral(":/dates/31.png")));
        ssp_quit->setIcon(QIcon(QStringLiteral(":/dates/35.png")));
        SSShipDate->setIcon(QIcon(QStringLiteral(":/dates/10.png")));
        SSDeliveryDate->setIcon(QIcon(QStringLiteral(":/dates/10.png")));
        // Customer_constants below reads the database, so the connection is restored ahead of it;
        // ChangeCharset above copes without one.
        if (!db->IsConnected())
            m_helpers.ReconnectSafe();
        if (DCCost1) {
            DCCost1->setDc_user(ms_LoginName);
            DCCost1->setKelDb(db);
            DCCost1->SetReconnectParams(m_helpers.ReconnectServer(), m_helpers.ReconnectDatabase(),
                                        m_helpers.ReconnectUser(), QString(),
                                        m_helpers.ReconnectApplication());
            DCCost1->setLang(ms_Language);
            DCCost1->setU_Code(U_Code());
            DCCost1->Load_Q_Com();
        }
        Customer_constants();
        const QString language = Globals::SQLString(ms_Language, 1);
        for (KelCombobox* combo : {cbo_carrier, cbo_country, cbo_Equipement, cbo_UOM})
            combo->setFirstBlankItem(false);
        // These three may stay unchosen, so they start with a blank entry, which the four above do
        // without. The test is for cbo_surcharges, which the sample editor lacks.
        for (KelCombobox* combo : {cbo_surcharges, cbo_masterTran, cbo_currency}) {
            if (combo)
                combo->setFirstBlankItem(true);
        }
        cbo_currency->setRequest(QStringLiteral("EXEC DC_currencies_cbo ") + language);
        cbo_Equipement->setRequest(QStringLiteral("EXEC DC_Equipement_cbo"));
        // This is the starting request for the units; PriceListUnitRequest gives the one used with
        // a price-list carrier. The carrier list depends on the centre and the day, so InitControl
        // sets its request for each shipment.
        cbo_UOM->setRequest(QStringLiteral("EXEC DC_UOM_cbo2"));
        mb_Busy = false;
    } catch (...) {
        mb_Busy = false;
        m_helpers.ShowFatalError(QStringLiteral("Load_Q_COM"));
    }
}

void ShipmentEditor::ChangeCharset()
{
    int codePage = 0;
    // Without a connection (the set-up makes it again afterwards) the default character set stays.
    if (KelDb()->IsConnected()) {
        try {
            codePage = Globals::GetCodePageFromLanguage(*KelDb(), ms_Language).toInt();
        } catch (const KelError& e) {
            // A language without a row keeps the default character set.
            if (e.number() != Globals::WrongRowCount)
                throw;
        }
    }
    // The editor's controls, as the other screens hand over theirs.
    Globals::ChangeCharset(this, codePage);
}

void ShipmentEditor::InitControl()
{
    try {
        // Set without asking whether it is set already, unlike in chain. The events that clearing
        // and loading cause then start no look-ups of their own.
        mb_Busy = true;
        const QString mode = Shipments::EditMode;
        // The setting is a list of centre codes joined by the two characters "®©": "A01®©B02"
        // gives A01 and B02. The comparison takes whole codes with their case, so "a01" or "A0"
        // finds nothing.
        const QStringList centres =
            m_helpers.Get_Q_Config(QStringLiteral("DC_PL_STYLE")).split(QStringLiteral("\u00AE\u00A9"));
        // SupportPriceList reads this flag, so it has to be right before the record is loaded.
        mb_PriceListDC = centres.contains(ms_DCCode, Qt::CaseSensitive);
        ms_OrderDataURL = OrderDataAddress();
        Item_Clear();
        // The arguments are the centre, 'C', the shipping day and the text from CarrierListInUse,
        // so an update sends 1 as the last one. The host must have set DC_Code and ShippingDay
        // before this point.
        cbo_carrier->setRequest(QStringLiteral("EXEC DC_Carrier_lst2 ") + Globals::SQLString(ms_DCCode, 4) +
                                QStringLiteral(", 'C',") + Globals::SqlDate(Value(md_ShippingDay)) +
                                QStringLiteral(", ") + CarrierListInUse(mode));
        // UpdateUI can set the enabled state of the whole form, so it comes before the load; run
        // after UpdateMasterTransUI it could open the carrier and truck again for a shipment in
        // another's group.
        UpdateUI(mode);
        // A title "Customer" with the add text "Add" reads "Customer - Add"; a mode other than
        // Add, Update and Delete shows the title alone.
        const QString separator = QStringLiteral(" - ");
        if (mode == QLatin1String("Add"))
            lbl_caption->setText(ms_Title + separator + ms_TitleAdd);
        else if (mode == QLatin1String("Update"))
            lbl_caption->setText(ms_Title + separator + ms_TitleUpdate);
        else if (mode == QLatin1String("Delete"))
            lbl_caption->setText(ms_Title + separator + ms_TitleDelete);
        else
            lbl_caption->setText(ms_Title);
        OpenRecord(mode);
        // Released before AfterOpen, so the steps an editor adds there can run chains, which would
        // return at once while the flag is set.
        mb_Busy = false;
        AfterOpen();
    } catch (...) {
        mb_Busy = false;
        m_helpers.ShowFatalError(QStringLiteral("InitControl"));
    }
}

QString ShipmentEditor::OrderDataAddress()
{
    return m_helpers.Get_Q_Config(QStringLiteral("DC_WEBSERVICE_ORDER_DATA"));
}

QString ShipmentEditor::CarrierListInUse(const QString& as_Mode) const
{
    // The result is put into the statement as SQL text, so NULL is the keyword and 1 a number,
    // both unquoted.
    return as_Mode == QLatin1String("MoreInfo") ? QStringLiteral("NULL") : QStringLiteral("1");
}

void ShipmentEditor::OpenRecord(const QString& as_Mode)
{
    if (as_Mode == QLatin1String("Add")) {
        Item_load(0);
        if (DCCost1)
            DCCost1->setButtonsEnabled(true);
    } else {
        Item_load(ml_TransCode);
        // The cost lines can be changed in Add and Update; a delete or a look at the record leaves
        // the panel's buttons disabled.
        if (DCCost1)
            DCCost1->setButtonsEnabled(as_Mode == QLatin1String("Update"));
    }
}

void ShipmentEditor::Unload_Q_Com()
{
    try {
        // Clearing the flag lets the next Load_Q_Com do the whole set-up again. The cost engine is
        // left alone, because Load_Q_Com would not make a new one.
        mb_Initialized = false;
        for (QObject* child : ControlType::controls(this)) {
            if (auto* combo = qobject_cast<KelCombobox*>(child))
                combo->Unload_Q_Com();
        }
        if (DCCost1)
            DCCost1->Unload_Q_Com();
        mo_Sys.reset();
        mo_Evaluator.reset();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UnLoad_Q_Com"));
    }
}

// ---- Screen texts and modes ------------------------------------------------------------------------

void ShipmentEditor::Customer_constants()
{
    ::KelDb* db = KelDb();
    int cursor = 0;
    try {
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC Screen_Csts 'mtnc_DC_Customer' , ") +
                                       Globals::SQLString(ms_Language, 1));
        // Made once the cursor is open, so the guard closes it on a normal end as well as on a
        // failure while reading, and a failed open closes nothing.
        ScopeGuard close([&] { db->Close(cursor); });
        // First tells whether there is a row at all; after that Eof ends the loop, as the result
        // of Next is not looked at.
        for (bool row = db->First(cursor); row && !db->Eof(cursor); db->Next(cursor)) {
            const QString name = db->GetFields(cursor, QStringLiteral("field_name")).toText();
            const QString text = db->GetFields(cursor, QStringLiteral("local_text")).toText();
            if (name == QLatin1String("title")) {
                ms_Title = text;
            } else if (name == QLatin1String("titleA")) {
                ms_TitleAdd = text;
            } else if (name == QLatin1String("titleU")) {
                ms_TitleUpdate = text;
            } else if (name == QLatin1String("titleD")) {
                ms_TitleDelete = text;
            } else {
                // A name that matches no entry of the table is passed over, so a text for a
                // control not listed there has no effect.
                for (const auto& [row, controlName] : translated()) {
                    if (name == QLatin1String(row)) {
                        setCaption(control(QLatin1String(controlName)), text);
                        break;
                    }
                }
            }
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Customer_constants"));
    }
}

bool ShipmentEditor::SupportPriceList()
{
    try {
        // Read from the selected carrier's row and the date box at each call. A change of carrier
        // or shipping day can change the answer, so it must not be kept across such a change.
        const double lists =
            ShipmentChecks::leadingNumber(GetCboValue(cbo_carrier, QStringLiteral("DCPL_Count"), {}));
        return lists > 0 && !txt_ShipDate->text().isEmpty() && mb_PriceListDC;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SupportPriceList()"));
    }
}

void ShipmentEditor::UpdatePriceListUI()
{
    try {
        const bool destination = SupportPriceList() || chk_manualPrice->isChecked();
        // Both widths start from the same left edge: beside the country the name ends with the
        // carrier list (2880 wide), otherwise it runs the length of the address (7950), over the
        // place of the hidden country label at 5160.
        txt_CustName->resize(destination ? cbo_carrier->width() : txt_ShipAdd->width(),
                             txt_CustName->height());
        for (QWidget* w : {static_cast<QWidget*>(cbo_country), static_cast<QWidget*>(lbl_country),
                           static_cast<QWidget*>(cbo_postCode), static_cast<QWidget*>(lbl_postCode)})
            w->setVisible(destination);
        if (cbo_surcharges) {
            // Surcharges depend on the carrier's own DCS_Count and not on the price list, so the
            // list can show while the country and post code are hidden.
            const bool surcharges =
                ShipmentChecks::leadingNumber(GetCboValue(cbo_carrier, QStringLiteral("DCS_Count"), {})) > 0;
            cbo_surcharges->setVisible(surcharges);
            if (lbl_surcharges)
                lbl_surcharges->setVisible(surcharges);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdatePriceListUI()"));
    }
}

void ShipmentEditor::UpdateMasterTransUI()
{
    try {
        const QString mode = Shipments::EditMode;
        // In the other modes, and for schedule and actuals, the two lists keep what UpdateUI gave
        // them; enabling them here would open fields the mode has closed.
        if ((mode != QLatin1String("Add") && mode != QLatin1String("Update")) ||
            ms_TableName == ShipmentModes::ScheduleAndActuals)
            return;
        // A transaction that belongs to another transaction's group keeps that group's carrier and
        // truck.
        const bool own = qint64(ShipmentChecks::leadingNumber(GetCboKey(cbo_masterTran))) == ml_TransCode;
        // With TRANS_Code 57, master 57 leaves the carrier and truck open, while master 40 locks
        // both.
        m_helpers.EnableControl(cbo_carrier, own);
        m_helpers.EnableControl(cbo_Equipement, own);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateMasterTransUI()"));
    }
}

void ShipmentEditor::UpdateUI(const QString& as_Mode)
{
    try {
        const ShipmentModes::Rule rule = ShipmentModes::rule(as_Mode, ms_TableName);
        if (rule.base != ShipmentModes::Base::Unchanged) {
            // The steps go from general to particular: the whole form, then frames, then single
            // controls. The disabled names come last, so a control named in both lists ends up
            // disabled.
            m_helpers.SetEnabled(ControlType::controls(this), rule.base == ShipmentModes::Base::Enabled);
            for (const QString& frame : rule.enabledFrames) {
                // Here a disabled frame disables what it holds, so the frame itself is enabled too.
                QWidget* f = control(frame);
                if (!f)
                    continue;
                f->setEnabled(true);
                m_helpers.SetEnabled(m_helpers.GetContainedControlsChain(f), true);
            }
            for (const QString& name : rule.enabled)
                m_helpers.EnableControl(control(name), true);
            for (const QString& name : rule.disabled)
                m_helpers.EnableControl(control(name), false);
            SSShipDate->setVisible(rule.shipDateShown);
            spp_save->setVisible(rule.saveShown);
        }
        // A read-only box refuses typing but still takes setText, so the date buttons go on
        // working. This comes last and under whatever rule, so the enabling above cannot open
        // these boxes to typing.
        for (const QString& name : ShipmentModes::lockedDateBoxes()) {
            if (auto* box = qobject_cast<QLineEdit*>(control(name)))
                box->setReadOnly(true);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("UpdateUI()"));
    }
}

// ---- Shared pieces -------------------------------------------------------------------------------

QWidget* ShipmentEditor::control(const QString& as_Name) const
{
    // findChild takes a null name as a match for any child, so a failure without a control name
    // would otherwise get some arbitrary widget.
    if (as_Name.isEmpty())
        return nullptr;
    return findChild<QWidget*>(as_Name);
}

QString ShipmentEditor::GetCboKey(KelCombobox* combo) const
{
    // A null combo is allowed, so callers need not ask whether the editor has a surcharge list.
    return combo ? Globals::GetCboKey(*combo) : QString();
}

QString ShipmentEditor::GetCboValue(KelCombobox* combo, const QString& as_Column,
                                    const QString& as_Default) const
{
    return combo ? Globals::GetCboValue(*combo, Value(as_Column), as_Default) : as_Default;
}

bool ShipmentEditor::SetComboItemValue(KelCombobox* combo, const QString& as_Key)
{
    try {
        return combo && Globals::SetComboItemValue(*combo, as_Key);
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".SetComboItemValue"));
    }
}

void ShipmentEditor::chain(const QString& procedure, bool lock, const std::function<void(ScreenLock*)>& work)
{
    // An event that comes while another runs is dropped, not kept for later; the running chain
    // must itself bring the dependent fields up to date.
    if (mb_Busy)
        return;
    mb_Busy = true;
    ScreenLock* held = nullptr;
    try {
        if (lock) {
            // held is set before take, so a failure in take is released below as well. The work
            // gets nullptr when no lock was asked for.
            held = &m_helpers.lock();
            held->take();
        }
        work(held);
        if (held)
            held->release();
        mb_Busy = false;
    } catch (...) {
        if (held)
            held->release();
        mb_Busy = false;
        // Reported after both are released: a modal report would otherwise hold the editor busy
        // and the screen locked.
        m_helpers.ShowFatalError(procedure);
    }
}
