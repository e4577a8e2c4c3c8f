// The shipment list: its controls and layout, the values its host sets, the one-time set-up and
// the release.

#include "shipments/DC_Sample_lst.h"

#include "controls/calendar/Q_calocx.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "shared/MailClient.h"
#include "shipments/DC_Customer.h"
#include "shipments/DC_Sample.h"
#include "shipments/Placed.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Splits the list of PDF devices and joins the fields of a grid column. The stored setting has to
// use the same two characters, or the whole text counts as one device.
const QString PackedSeparator = QStringLiteral("\u00AE\u00A9");
// The row that Load_Q_Com() looks for among the toolbar definitions; without it the set-up fails.
constexpr int ToolbarId = 3002;
constexpr int ToolbarNotFound = 13;
// The smallest area the list lays its controls out in.
constexpr double MinimumWidth = 11910;
constexpr double MinimumHeight = 5500;

// These four helpers turn a widget's pixel geometry back into twips, so that Form_Resize() can
// reckon in one unit with what it has just placed.
double leftOf(const QWidget* w)
{
    return Twips::fromPixelsX(w->x());
}
double topOf(const QWidget* w)
{
    return Twips::fromPixelsY(w->y());
}
double widthOf(const QWidget* w)
{
    return Twips::fromPixelsX(w->width());
}
double heightOf(const QWidget* w)
{
    return Twips::fromPixelsY(w->height());
}

} // namespace

// Makes the program's real editors, with the list as their Qt parent. Any kind other than Customer
// yields the sample editor.
DC_Sample_lst::EditorFactory DC_Sample_lst::programEditors()
{
    return [](EditorKind kind, QWidget* parent) -> std::unique_ptr<HostedEditor> {
        if (kind == EditorKind::Customer)
            return hostEditor(new DC_Customer(parent));
        return hostEditor(new DC_Sample(parent));
    };
}

DC_Sample_lst::DC_Sample_lst(QWidget* parent) : DC_Sample_lst(parent, programEditors()) {}

// The factory may be empty: no editors are made, both pointers stay null, and the code that uses
// them tests for that.
DC_Sample_lst::DC_Sample_lst(QWidget* parent, const EditorFactory& editors) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("DC_Sample_lst"));
    m_helpers.setScreen(this);
    resize(Twips::toPixelsX(MinimumWidth), Twips::toPixelsY(MinimumHeight));
    // Qt stacks later children above earlier ones. The frame is therefore made before the editors,
    // which have to lie over it when they open.
    createControls();
    if (editors) {
        m_sampleEditor = editors(EditorKind::Sample, this);
        m_customerEditor = editors(EditorKind::Customer, this);
    }
    // Filled by position: added, updated, deleted, closed. A change in the order of the members of
    // HostedEditor::Events has to be repeated here.
    const HostedEditor::Events events{
        [this](const Value& v) { mo_DC_Sample_RowAdded(v); },
        [this](const Value& v) { mo_DC_Sample_RowUpdated(v); },
        [this](const Value& v) { mo_DC_Sample_RowDeleted(v); },
        [this] { mo_DC_Sample_EditorClosed(); },
    };
    // Both editors are served by the same handlers.
    for (HostedEditor* editor : {m_sampleEditor.get(), m_customerEditor.get()}) {
        if (!editor)
            continue;
        // Open, an editor covers the list's controls.
        editor->widget()->setAutoFillBackground(true);
        editor->widget()->setGeometry(rect());
        editor->widget()->hide();
        editor->connectEvents(this, events);
    }
}

DC_Sample_lst::~DC_Sample_lst() = default;

void DC_Sample_lst::createControls()
{
    frm_DC_Samples_lst =
        Shipments::placed<QFrame>(this, "frm_DC_Samples_lst", 0, 0, MinimumWidth, MinimumHeight);
    frm_DC_Samples_lst->setFrameShape(QFrame::NoFrame);
    ControlType::setTypeName(frm_DC_Samples_lst, QStringLiteral("Frame"));
    // The controls are children of the frame because Load_Q_Com() and Unload_Q_Com() find them by
    // walking it. The editors are children of the list itself and are handled apart.
    QFrame* f = frm_DC_Samples_lst;

    tlb_main = Shipments::placed<ToolbarControl>(f, "tlb_main", 60, 130, MinimumWidth - 120, 720);
    grd_main = Shipments::placed<KelGrid>(f, "grd_main", 60, 850, MinimumWidth - 120, 2800);
    ControlType::setTag(grd_main, QStringLiteral("grd_main"));
    // Set flush right under the main grid: 11910 - 60 - 2760 = 9090 on the left, ending at 11850
    // like the main grid, and starting at 3650, where that grid ends (850 + 2800).
    grd_UOM = Shipments::placed<KelGrid>(f, "grd_UOM", MinimumWidth - 60 - 2760, 3650, 2760, 1500);
    ControlType::setTag(grd_UOM, QStringLiteral("grd_UOM"));
    lbl_shippingDay = Shipments::placed<QLabel>(f, "lbl_shippingDay", 60, 3800, 1950, 255);
    lbl_shippingDay->setText(QStringLiteral("#Shipping day"));
    ControlType::setTag(lbl_shippingDay, QStringLiteral("lbl_shippingDay"));
    cal_shippingDay = Shipments::placed<Q_calocx>(f, "cal_shippingDay", 2010, 3710, 1830, 350);
    lbl_tranType = Shipments::placed<QLabel>(f, "lbl_tranType", 60, 4175, 1950, 255);
    lbl_tranType->setText(QStringLiteral("#Tran. type"));
    ControlType::setTag(lbl_tranType, QStringLiteral("lbl_tranType"));
    cbo_tt_code = Shipments::placed<KelCombobox>(f, "cbo_tt_code", 2010, 4115, 2600, 315);

    connect(tlb_main, &ToolbarControl::Action, this, &DC_Sample_lst::tlb_main_action);
    connect(grd_main, &KelGrid::RowLoaded, this, &DC_Sample_lst::grd_main_RowLoaded);
    connect(grd_main, &KelGrid::DblClick, this, &DC_Sample_lst::grd_main_DblClick);
    connect(grd_main, &KelGrid::AfterExcelExport, this, &DC_Sample_lst::grd_main_AfterExcelExport);
    connect(cal_shippingDay, &Q_calocx::datechangee, this, &DC_Sample_lst::cal_shippingDay_datechangee);
    connect(cal_shippingDay, &Q_calocx::changeposition, this, &DC_Sample_lst::cal_shippingDay_changeposition);
    connect(cbo_tt_code, &KelCombobox::ComboItemSelected, this,
            &DC_Sample_lst::cbo_tt_code_ComboItemSelected);
}

// ---- Values of the host --------------------------------------------------------------------------

void DC_Sample_lst::SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                                       const QString& as_Password, const QString& as_App)
{
    try {
        // The password is not kept: a reconnection asks the user for it.
        Q_UNUSED(as_Password);
        // The password's place stays in the list as an empty text, so the other values keep their
        // positions for the editors, which receive this list in Load_Q_Com().
        m_reconnect = QStringList{as_Server, as_Db, as_User, QString(), as_App};
        m_helpers.SetReconnectParams(as_Server, as_Db, as_User, QString(), as_App);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("SetReconnectParams"));
    }
}

QStringList DC_Sample_lst::ReconnectParams() const
{
    return m_reconnect;
}

// Only stores the language. It has to be set before Load_Q_Com(), which passes it to the toolbar,
// the calendar and the editors.
void DC_Sample_lst::setLanguage_Code(const QString& as_Language)
{
    try {
        ms_Language = as_Language;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Language_Code.Let"));
    }
}

void DC_Sample_lst::setU_Code(int al_UCode)
{
    try {
        m_helpers.setU_Code(al_UCode);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("U_Code.Let"));
    }
}

void DC_Sample_lst::setLoginName(const QString& as_Login)
{
    try {
        ms_LoginName = as_Login;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("DC_Sample_lst.LoginName(Let)"));
    }
}

// Needed before Load_Q_Com(), which hands the connection to the grids, the combo box, the mail
// client and the editors. Errors are raised to the host here, while the setters above show them.
void DC_Sample_lst::setKelDb(::KelDb* ao_db)
{
    try {
        m_helpers.setKelDb(ao_db);
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("KelDb.Set"));
    }
}

// Keeps the three texts and loads nothing. The summary text also steers the layout: while it is
// empty, Form_Resize() hides the unit grid and gives its room to the main grid.
void DC_Sample_lst::GridRequests(const QString& as_gridRequest, const QString& as_detailRequest,
                                 const QString& as_summaryRequest)
{
    ms_GridRequest = as_gridRequest;
    ms_DetailRequest = as_detailRequest;
    ms_SummaryRequest = as_summaryRequest;
}

QStringList DC_Sample_lst::GridRequestTexts() const
{
    return QStringList{ms_GridRequest, ms_DetailRequest, ms_SummaryRequest};
}

// ---- Set-up ---------------------------------------------------------------------------------------

void DC_Sample_lst::Load_Q_Com()
{
    // A second call does nothing until Unload_Q_Com() has lowered the flag. The flag goes up
    // before the work, so a call that arrives during the set-up returns at once.
    if (mb_Initialized)
        return;
    mb_Initialized = true;
    mb_Busy = true;
    int cursor = 0;
    try {
        ::KelDb* db = KelDb();
        for (QObject* control : ControlType::controls(frm_DC_Samples_lst)) {
            // The registered type name alone decides the casts below, which are not checked at run
            // time, so it has to match the control's real class. Labels match no branch and need
            // no set-up.
            const QString type = ControlType::typeName(control).toUpper();
            if (type == QLatin1String("KELGRID")) {
                auto* grid = static_cast<KelGrid*>(control);
                // The connection comes first, since the control's own Load_Q_Com() follows
                // directly.
                grid->setKelDb(db);
                grid->Load_Q_Com();
            } else if (type == QLatin1String("KELCOMBOBOX")) {
                auto* combo = static_cast<KelCombobox*>(control);
                combo->setKelDb(db);
                combo->Load_Q_Com();
            } else if (type == QLatin1String("TOOLBARCONTROL")) {
                auto* toolbar = static_cast<ToolbarControl*>(control);
                toolbar->setLanguage(ms_Language);
                toolbar->Load_Q_Com();
            } else if (type == QLatin1String("Q_CALOCX")) {
                auto* calendar = static_cast<Q_calocx*>(control);
                calendar->setLanguage(ms_Language);
                calendar->reinit_cal();
            }
        }

        cursor = m_helpers.OpenSQLSafe(QStringLiteral("exec Toolbar_sel 'DC Load Plan'"));
        // A negative position means that no row has this Id. The throw goes to the handler below,
        // which closes the cursor.
        if (db->Find(cursor, Value(QStringLiteral("Id")), Value(ToolbarId)) < 0)
            throw KelError(ToolbarNotFound,
                           QStringLiteral("Toolbar not found in toolbars_definitions ID:") +
                               QString::number(ToolbarId),
                           tlb_main->objectName());
        const QString info = db->GetFields(cursor, Value(QStringLiteral("info"))).toText();
        tlb_main->SetToolbarInfoStringParameters(info, info.left(3));
        db->Close(cursor);
        // Zero marks the cursor as closed, so the handler below does not close it again when a
        // later step throws.
        cursor = 0;

        ms_PDFPrintFilePath = m_helpers.Get_Q_Config(QStringLiteral("DC_PDFPrintFilePath"));
        // An empty setting gives a list with one empty entry, not an empty list.
        m_PDFDevices = m_helpers.Get_Q_Config(QStringLiteral("DC_PDFDevice")).split(PackedSeparator);
        m_helpers.setSupportedPDFPrinters(m_PDFDevices);
        // Connection and user are set before the client's Load_Q_Com(), and the mailbox is chosen
        // after it.
        m_mailClient = std::make_unique<MailClient>();
        m_mailClient->setKelDb(db);
        m_mailClient->setU_Code(U_Code());
        m_mailClient->Load_Q_Com();
        // The outcome is kept in a flag instead of being raised, so a mailbox that cannot be
        // chosen does not stop the set-up.
        mb_MailBoxChosen = m_mailClient->SetActiveMailBox(
            Globals::trimBlanks(m_helpers.Get_Q_Config(QStringLiteral("DC_MailBox"))));

        grd_UOM->setMultiSelect(false);
        grd_UOM->setAllowExcelExport(true);
        grd_UOM->setExportTitles(true);
        grd_UOM->setFreeSelect(false);
        grd_UOM->setAllowSort(false);
        grd_UOM->setAllowPrint(true);
        // Each column is one text of six fields joined by PackedSeparator. The fields are told
        // apart by position alone, so none may be left out and none may contain the separator.
        const ValueList unitColumns{
            Value(
                QStringList{"uom_code", "900", "1", "uom_code", "#uom_code", "String"}.join(PackedSeparator)),
            Value(QStringList{"quantity", "1400", "0", "quantity", "#quantity", "INT"}.join(PackedSeparator)),
        };
        // A refusal is only shown to the user; the set-up goes on with the main grid.
        if (!grd_UOM->SetColumns(Value(unitColumns)))
            MessageBox::show(QStringLiteral("Grid not initialized!"), MessageBox::vbOKOnly);

        // The reset stands before the options, so that it cannot undo them.
        grd_main->ResetGrid();
        grd_main->setTitle(QStringLiteral("#Transactions rows"));
        grd_main->setMultiSelect(false);
        grd_main->setAllowSort(false);
        grd_main->setFreeSelect(true);
        grd_main->setAllowExcelExport(true);
        grd_main->setExportOnlyVisibleColumns(false);
        grd_main->setExportTitles(true);
        grd_main->setWordWrap(true);

        cbo_tt_code->setFirstBlankItem(true);
        cbo_tt_code->setRequest(QStringLiteral(
            "SELECT TT_code, TT_Desc FROM DC_Transaction_Type WHERE TT_Code NOT IN ('R') ORDER BY TT_Desc"));

        // Shared by both editors and filled by position. The last value, the carrier, starts empty
        // because it differs between the two.
        HostedEditor::SetUp setUp{db,          ms_Language, U_Code(),  ms_LoginName,
                                  m_reconnect, ms_DCCode,   ms_DCName, QString()};
        for (HostedEditor* editor : {m_sampleEditor.get(), m_customerEditor.get()}) {
            if (editor)
                editor->widget()->hide();
        }
        if (m_sampleEditor) {
            setUp.dcCarrier = ms_DCCarrier;
            m_sampleEditor->Load_Q_Com(setUp);
        }
        if (m_customerEditor) {
            // Takes out the carrier set for the sample editor, as the same object is passed on to
            // the customer editor.
            setUp.dcCarrier.clear();
            m_customerEditor->Load_Q_Com(setUp);
        }

        ChangeCharset();
        mb_Busy = false;
    } catch (...) {
        // Busy is lowered before the error is raised, or it would stay up after a failed set-up.
        // The connection is tested because the set-up may have failed for want of one.
        mb_Busy = false;
        if (cursor != 0 && KelDb())
            KelDb()->Close(cursor);
        m_helpers.RaiseError(QStringLiteral("Load_Q_COM"));
    }
}

void DC_Sample_lst::ChangeCharset()
{
    // toInt() gives 0 for a text that is no number, so a language without a usable code page asks
    // for charset 0. Only the frame's controls are passed on here.
    const QString codePage = Globals::GetCodePageFromLanguage(*KelDb(), ms_Language);
    Globals::ChangeCharset(frm_DC_Samples_lst, codePage.toInt());
}

void DC_Sample_lst::Unload_Q_Com()
{
    try {
        // Lowered first, so a later Load_Q_Com() does its full work even if one of the releases
        // below throws.
        mb_Initialized = false;
        for (QObject* control : ControlType::controls(frm_DC_Samples_lst)) {
            const QString type = ControlType::typeName(control).toUpper();
            if (type == QLatin1String("KELGRID"))
                static_cast<KelGrid*>(control)->Unload_Q_Com();
            else if (type == QLatin1String("KELCOMBOBOX"))
                static_cast<KelCombobox*>(control)->Unload_Q_Com();
            else if (type == QLatin1String("TOOLBARCONTROL"))
                static_cast<ToolbarControl*>(control)->Unload_Q_Com();
        }
        if (m_sampleEditor)
            m_sampleEditor->Unload_Q_Com();
        if (m_customerEditor)
            m_customerEditor->Unload_Q_Com();
        // The mail client is destroyed and made anew by the next Load_Q_Com(). The editors are
        // only released and stay for further use.
        if (m_mailClient) {
            m_mailClient->Unload_Q_Com();
            m_mailClient.reset();
        }
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("UnLoad_Q_Com"));
    }
}

// ---- Layout ---------------------------------------------------------------------------------------

void DC_Sample_lst::Move(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
}

void DC_Sample_lst::MoveX(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
    // Lays the controls out at once instead of waiting for a resize event: Qt sends none when only
    // the position changes, and holds it back while the widget is hidden.
    Form_Resize();
}

void DC_Sample_lst::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Works from the top down, reading the places just given to the toolbar, grid and labels to find
// the next ones, so the order of the calls must stay.
void DC_Sample_lst::Form_Resize()
{
    try {
        const double width = widthOf(this);
        const double height = heightOf(this);
        // A smaller control keeps its last layout.
        if (width < MinimumWidth || height < MinimumHeight)
            return;
        Twips::place(frm_DC_Samples_lst, 0, 0, width, height);
        const double frameHeight = height;
        Twips::place(tlb_main, 60, 130, width - 120, heightOf(tlb_main));
        const double gridTop = topOf(tlb_main) + heightOf(tlb_main);
        const bool totals = !ms_SummaryRequest.isEmpty();
        // What stands under the main grid decides its height. At a height of 5500 with totals this
        // leaves 5500 - 130 - 720 - 1500 - 60 = 3090, so the unit grid runs from 3940 to 5440,
        // apart from rounding to pixels.
        const double below = totals ? heightOf(grd_UOM) : heightOf(cal_shippingDay);
        Twips::place(grd_main, leftOf(tlb_main), gridTop, widthOf(tlb_main),
                     frameHeight - topOf(tlb_main) - heightOf(tlb_main) - below - 60);
        const double gridBottom = topOf(grd_main) + heightOf(grd_main);
        Twips::place(grd_UOM, leftOf(grd_main) + widthOf(grd_main) - widthOf(grd_UOM), gridBottom,
                     widthOf(grd_UOM), heightOf(grd_UOM));
        if (!totals)
            grd_UOM->hide();

        const double calendarTop = gridBottom + 60;
        // Lines up the lower edges: a label of 255 beside a calendar of 350 starts 95 lower.
        Twips::place(lbl_shippingDay, leftOf(grd_main),
                     calendarTop + heightOf(cal_shippingDay) - heightOf(lbl_shippingDay),
                     widthOf(lbl_shippingDay), heightOf(lbl_shippingDay));
        Twips::place(cal_shippingDay, leftOf(lbl_shippingDay) + widthOf(lbl_shippingDay), calendarTop,
                     widthOf(cal_shippingDay), heightOf(cal_shippingDay));
        const double typeTop = topOf(lbl_shippingDay) + heightOf(lbl_shippingDay) + 120;
        Twips::place(lbl_tranType, leftOf(lbl_shippingDay), typeTop, widthOf(lbl_tranType),
                     heightOf(lbl_tranType));
        // The box is 60 taller than its label (315 against 255), so starting 60 higher makes both
        // end level.
        Twips::place(cbo_tt_code, leftOf(cal_shippingDay), typeTop - 60, widthOf(cbo_tt_code),
                     heightOf(cbo_tt_code));

        // The editors get the full area even while hidden, so they already have the right size
        // when they open.
        for (HostedEditor* editor : {m_sampleEditor.get(), m_customerEditor.get()}) {
            if (editor)
                Twips::place(editor->widget(), 0, 0, width, height);
        }
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Form_Resize"));
    }
}
