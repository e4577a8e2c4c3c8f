// The action editor in the lower part of the main frame: its form as laid out (twips), its three
// states, the action shown when a row of the action grid is clicked, the blank form of a new
// action, the customer search with its filter dialog, the customer's fields and the action type.
#include "workspace/qel.h"

#include "controls/calendar/DateClock.h"
#include "controls/grid/FilterDlg.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/Q_SrchTxt.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/CaptionFit.h"
#include "workspace/CustomerCondition.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {

constexpr int EditorGridHeight = 5400;
// The comment's background while it can be edited (&HFFFFC0).
const QColor EditingBackground(192, 255, 255);
// Has to equal the item data of the status box exactly: ApplyEditorMode looks it up with findData,
// which gives -1 when nothing matches, and index -1 leaves the box without a status.
const QString OutstandingKey = QStringLiteral("\u00AE\u00A92");

// Turns text into an SQL literal for the requests below. Without a width, or with a negative one,
// the text's own length is passed to SQLString; a width that is given, such as 16 for the action
// code, is passed on unchanged.
QString literal(const QString& text, int width = -1)
{
    return Globals::SQLString(text, width < 0 ? int(text.size()) : width);
}

// Names and places a control in one step and hands the same pointer back, which lets BuildEditor
// create, place and store it in a single expression. Left and top count from the parent given to
// the constructor, and that parent owns the control.
template <typename T>
T* placed(T* control, const QString& name, double left, double top, double width, double height)
{
    control->setObjectName(name);
    Twips::place(control, left, top, width, height);
    return control;
}

// The buttons share top 3090 and height 300, 60 twips below the sample grid, which ends at 180 +
// 2850 = 3030; a caller gives just left and width. They start hidden, and ApplyEditorMode shows
// them in the modes where they apply.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tag, double left,
                    double width)
{
    auto* b = placed(new QPushButton(QString::fromUtf8(caption), parent), QString::fromLatin1(name), left,
                     3090, width, 300);
    ControlType::setTag(b, QString::fromLatin1(tag));
    b->setVisible(false);
    return b;
}

// The comment takes at most its field's length; typing or pasting beyond it is cut off.
void limitLength(QPlainTextEdit* box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        // setPlainText emits textChanged again; with signals blocked, the trim doesn't call this
        // handler a second time.
        const QSignalBlocker quiet(box);
        QTextCursor cursor = box->textCursor();
        // setPlainText also sends the cursor to the start and clears the undo history, so the
        // position is saved first and held within the shortened text. With a limit of 10, a cursor
        // at 12 after a paste goes to 10, while one at 4 stays at 4.
        const int position = std::min(cursor.position(), maxLength);
        box->setPlainText(text.left(maxLength));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

// Gives the due and creation dates of a new action as text, day first with leading zeros: 5 March
// 2024 becomes 05/03/2024.
QString today()
{
    // The slashes are written as they stand, whatever the locale's date separator.
    return DateClock::today().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Finds a caption by its layout index without adding an entry to the map. An unknown index gives
// nullptr, which the caller has to test.
QLabel* qel::dl(int index) const
{
    const auto it = m_dl.find(index);
    return it == m_dl.end() ? nullptr : it->second;
}

// ---- The form -----------------------------------------------------------------------------------

void qel::BuildEditor()
{
    // m_fr_detail and m_cb_status have to exist already: the frame becomes the parent of the
    // controls made here, and the status box is only raised, not created.
    QWidget* frame = m_fr_detail;
    for (const ActionEditorFields::Label& l : ActionEditorFields::labels()) {
        auto* label =
            placed(new QLabel(QString::fromUtf8(l.caption), frame), QStringLiteral("dl(%1)").arg(l.index),
                   l.left, l.top, l.width, ActionEditorFields::LabelHeight);
        ControlType::setTag(label, QString::fromLatin1(l.tag));
        m_dl[l.index] = label;
    }
    for (const ActionEditorFields::Box& b : ActionEditorFields::boxes()) {
        const QString name = QStringLiteral("dt(%1)").arg(b.index);
        QWidget* box = nullptr;
        if (b.index == ActionEditorFields::Comment) {
            auto* comment = placed(new QPlainTextEdit(frame), name, b.left, b.top, b.width, b.height);
            comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            comment->setReadOnly(true);
            limitLength(comment, ActionEditorFields::CommentMaxLength);
            box = comment;
        } else {
            auto* line = placed(new QLineEdit(frame), name, b.left, b.top, b.width, b.height);
            line->setReadOnly(true);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box = line;
        }
        ControlType::setTag(box, QString::fromLatin1(b.field));
        m_dt.add(b.index, box);
    }
    // The country code is kept for the requests, never shown.
    m_dt.at(ActionEditorFields::CountryCode)->setVisible(false);

    m_cbo_actionType = placed(new KelCombobox(frame), QStringLiteral("cbo_actionType"), 1800, 510, 1800, 345);
    m_srch_contact = placed(new Q_SrchTxt(frame), QStringLiteral("srch_contact"), 1800, 885, 3225, 345);
    m_srch_Customer = placed(new Q_SrchTxt(frame), QStringLiteral("srch_Customer"), 1800, 1230, 3225, 345);
    // The fields the two boxes fill in the action print.
    ControlType::setTag(m_srch_contact, QStringLiteral("CNT_name"));
    ControlType::setTag(m_srch_Customer, QStringLiteral("CCU_Desc"));

    m_Sa_Flag =
        placed(new QCheckBox(QStringLiteral("SA"), frame), QStringLiteral("Sa_Flag"), 6600, 480, 735, 255);
    ControlType::setTag(m_Sa_Flag, QStringLiteral("QEL15"));
    m_Sa_Flag->setEnabled(false);

    m_l_upd = placed(new QLabel(QStringLiteral("Status"), frame), QStringLiteral("l_upd"), 7470, 3495, 660,
                     ActionEditorFields::LabelHeight);
    ControlType::setTag(m_l_upd, QStringLiteral("QEL14"));
    m_l_upd->setVisible(false);
    // Qt stacks a newer sibling above an older one, and the status box was made before the
    // controls created here; raising it keeps them from covering it.
    m_cb_status->raise();

    // OK and Cancel are children of this panel, so their places count from its corner and
    // ApplyEditorMode shows or hides both through the panel alone.
    m_tb_upd = placed(new QWidget(frame), QStringLiteral("tb_upd"), 11160, 3480, 1410, 615);
    ControlType::setTypeName(m_tb_upd, QStringLiteral("PictureBox"));
    m_valid_upd =
        placed(new PictureButton(QStringLiteral(":/workspace/ok.png"), QStringLiteral("OK"), m_tb_upd),
               QStringLiteral("valid_upd"), 120, 60, 615, 495);
    m_quit_upd = placed(
        new PictureButton(QStringLiteral(":/workspace/cancel.png"), QStringLiteral("Cancel"), m_tb_upd),
        QStringLiteral("quit_upd"), 720, 60, 615, 495);
    m_tb_upd->setVisible(false);

    m_dt_bck = placed(new QLineEdit(frame), QStringLiteral("dt_bck"), 120, 3240, 495, 375);
    m_dt_bck->setVisible(false);

    m_grd_DetailLine = placed(new KelGrid(frame), QStringLiteral("grd_DetailLine"), 7410, 180, 5250, 2850);
    m_btn_delSample = button(frame, "btn_delSample", "Remove sample", "QEL58", 7410, 1665);
    m_btn_addSample = button(frame, "btn_addSample", "Add sample", "QEL59", 9435, 1440);
    m_chk_QEL = placed(new QCheckBox(QStringLiteral("For Q.E.L."), frame), QStringLiteral("chk_QEL"), 11010,
                       3090, 1590, 255);
    ControlType::setTag(m_chk_QEL, QStringLiteral("QEL60"));
    // Its box stands at the right of its caption.
    m_chk_QEL->setLayoutDirection(Qt::RightToLeft);
    m_chk_QEL->setVisible(false);
    m_cmd_Update_QTY = button(frame, "cmd_Update_QTY", "Update qty sent from requested", "QEL57", 7410, 3465);

    connect(m_srch_Customer, &Q_SrchTxt::OnClick, this, &qel::srch_Customer_OnClick);
    connect(m_srch_Customer, &Q_SrchTxt::ItemSelected, this, &qel::srch_Customer_ItemSelected);
    connect(m_srch_Customer, &Q_SrchTxt::Cleared, this, &qel::srch_Customer_Cleared);
    connect(m_cbo_actionType, &KelCombobox::ComboItemSelected, this, &qel::cbo_actionType_ComboItemSelected);
    connect(m_grd_DetailLine, &KelGrid::Click, this, &qel::grd_DetailLine_Click);
    connect(m_btn_addSample, &QPushButton::clicked, this, &qel::btn_addSample_Click);
    connect(m_btn_delSample, &QPushButton::clicked, this, &qel::btn_delSample_Click);
    connect(m_cmd_Update_QTY, &QPushButton::clicked, this, &qel::cmd_Update_QTY_Click);
    // Only the user's click: the editor unticks the box itself when it loads or begins an action.
    connect(m_chk_QEL, &QCheckBox::clicked, this, &qel::chk_QEL_Click);

    // Comes after the last control is created, because the mode switch goes through the search
    // boxes, buttons and panel by pointer without testing for null.
    ApplyEditorMode(EditorMode::Shown);
    ConnectEditModes();
}

void qel::SetUpSearchBoxes()
{
    for (Q_SrchTxt* box : {m_srch_Customer, m_srch_contact}) {
        box->setKelDb(m_db);
        box->setLanguage(ms_Language);
    }
}

// No request is set here, since the list of types depends on the customer's country: LoadDetail
// and srch_Customer_ItemSelected supply it when the country is known.
void qel::SetUpActionTypes()
{
    m_cbo_actionType->setKelDb(m_db);
    m_cbo_actionType->Load_Q_Com();
    m_cbo_actionType->setFirstBlankItem(false);
    m_cbo_actionType->setSearchPrefix(QStringLiteral(" "));
}

void qel::TranslateEditor()
{
    for (const auto& [index, label] : m_dl)
        TranslateCaption(label);
    for (QWidget* control : std::initializer_list<QWidget*>{m_l_upd, m_Sa_Flag, m_cmd_Update_QTY,
                                                            m_btn_delSample, m_btn_addSample, m_chk_QEL})
        TranslateCaption(control);
    // Fitting follows translation, as a caption's length changes with the language.
    FitEditorCaptions();
}

void qel::FitEditorCaptions()
{
    for (const auto& [index, label] : m_dl)
        CaptionFit::shrink(label);
    CaptionFit::shrink(m_l_upd);
}

// Switches the controls between the three states; it loads no values. Shown locks the inputs
// handled here, Update opens the comment and the status, and NewAction opens the comment, both
// searches and the action type while the status is visible but fixed. For Update the action has to
// be in the boxes first: the raised-by box is compared with ms_QelName to decide whether the
// Q.E.L. box appears.
void qel::ApplyEditorMode(EditorMode au_Mode)
{
    m_editorMode = au_Mode;
    const bool editing = au_Mode != EditorMode::Shown;
    const bool isNew = au_Mode == EditorMode::NewAction;

    m_srch_Customer->setSearchEnabled(isNew);
    m_srch_contact->setSearchEnabled(isNew);
    m_cbo_actionType->setEnabled(isNew);

    m_dt.setLocked(ActionEditorFields::Comment, !editing);
    QWidget* comment = m_dt.at(ActionEditorFields::Comment);
    QPalette colours = comment->palette();
    colours.setColor(QPalette::Base, editing ? EditingBackground : palette().color(QPalette::Base));
    comment->setPalette(colours);

    m_l_upd->setVisible(editing);
    m_cb_status->setVisible(editing);
    m_cb_status->setEnabled(au_Mode == EditorMode::Update);
    // A new action is outstanding; an update starts from outstanding.
    m_cb_status->setCurrentIndex(editing ? m_cb_status->findData(OutstandingKey) : -1);
    m_tb_upd->setVisible(editing);

    // The box is offered on an update only for an action the user raised himself.
    m_chk_QEL->setVisible(
        isNew || (au_Mode == EditorMode::Update && m_dt.text(ActionEditorFields::RaisedBy) == ms_QelName));
    m_btn_addSample->setVisible(isNew);
    m_btn_delSample->setVisible(isNew);
    m_cmd_Update_QTY->setVisible(au_Mode == EditorMode::Update);
}

// ---- The action shown ---------------------------------------------------------------------------

void qel::grd_detail_Click()
{
    if (mb_Terminated)
        return;
    bool locked = false;
    try {
        LockScreen(true);
        locked = true;
        const bool outstanding = m_tw_tab->selectedIndex() == 2;
        if (outstanding && mb_RightUpdate)
            m_upd->setVisible(true);
        if (outstanding && mb_RightDelete)
            m_del->setVisible(true);
        if (mb_RightPrint)
            m_print_detail->setVisible(true);
        // With nothing selected, the buttons shown just above are hidden again. With a selection,
        // the editor opens even if LoadDetail could fill only part of it, since that method keeps
        // its exceptions to itself.
        if (m_grd_detail->SelectedCount() > 0) {
            // A key of several columns arrives as an array whose first element is the action code;
            // a single key is the code itself.
            const Value key = m_grd_detail->SelectedKey(0);
            LoadDetail((key.isArray() ? key.at(key.lowerBound()) : key).toText());
            m_grd_detail->setHeight(EditorGridHeight);
            m_fr_detail->setVisible(true);
        } else {
            m_upd->setVisible(false);
            m_del->setVisible(false);
            m_print_detail->setVisible(false);
        }
        // Reset before the call: should LockScreen(false) throw, the handler doesn't unlock a
        // second time.
        locked = false;
        LockScreen(false);
    } catch (...) {
        if (locked)
            LockScreen(false);
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("grd_detail_Click"));
    }
}

// Fills the editor in two steps, the action's record through a cursor and then its sample lines
// through the grid. The cursor is closed before the second step starts. Exceptions end here, so
// the caller can't tell a full load from a partial one.
void qel::LoadDetail(const QString& as_ACCode)
{
    int cursor = 0;
    try {
        const QString language = literal(ms_Language, 1);
        cursor = Globals::OpenSQLSafe(
            *m_db, Globals::fillTemplate(QStringLiteral("EXEC Vob_Action_ext_sel $AC_Code$, $LANG$"),
                                         {{QStringLiteral("$AC_Code$"), literal(as_ACCode, 16)},
                                          {QStringLiteral("$LANG$"), language}}));
        const auto field = [&](const char* name) { return m_db->GetFields(cursor, Value(name)); };
        // The county has no field of the record and is blank after every load.
        for (const ActionEditorFields::Box& b : ActionEditorFields::boxes())
            m_dt.setText(b.index, *b.field ? field(b.field).toText() : QString());
        ml_Concurrency = field("iConcurrency").toInt();

        const QString country = field("CT_Code").toText();
        m_cbo_actionType->Clear();
        m_cbo_actionType->setRequest(QStringLiteral("EXEC vob_actiontype_cbo_SAMPLE ") +
                                     literal(country, 8000) + QLatin1Char(',') + literal(ms_Language));
        // The action's own type is put in as an item without calling Load, enough to show it while
        // the combo is disabled; the request is in place for the country's full list.
        m_cbo_actionType->AddItem(Value(ValueList{field("AT_Code"), field("AT_Desc")}), true);
        m_cbo_actionType->setEnabled(false);

        const QString customer = field("CCU_VobKey").toText();
        const QString project = field("SP_VobKey").toText();
        // Clear has to come first in both search boxes: it takes the search type with it, so key,
        // text and type are set afterwards.
        m_srch_Customer->Clear();
        m_srch_Customer->setKey1(customer);
        m_srch_Customer->setText(field("CCU_Desc").toText());
        m_srch_Customer->setCodeProject(project);
        m_srch_Customer->setTypeSearch(QStringLiteral("Customer"));
        m_srch_Customer->setSearchEnabled(false);

        const QString contact = field("CNT_Code").toText();
        m_srch_contact->Clear();
        m_srch_contact->setCodeProject(project);
        m_srch_contact->setCodeContact(contact);
        // srch_Customer_ItemSelected compares a picked customer with this key, so picking the
        // loaded customer again has no effect.
        m_srch_contact->setCodeCustomer(customer);
        m_srch_contact->setTypeSearch(QStringLiteral("Contact"));
        m_srch_contact->setKey1(contact);
        m_srch_contact->setText(field("CNT_name").toText());
        m_srch_contact->setSearchEnabled(false);

        m_btn_addSample->setVisible(false);
        m_btn_delSample->setVisible(false);
        // Ticked for "O" only, as the customer pick and the action's print tick it.
        m_Sa_Flag->setChecked(field("CCU_saflag").toText() == QLatin1String("O"));
        ms_ActionTypeGroup = field("ATG_Desc").toText();
        m_db->Close(cursor);
        // Zero marks the cursor as closed, so a failure while the samples load doesn't close it
        // twice.
        cursor = 0;

        m_chk_QEL->setChecked(false);
        // Emptied before the request is built, so the previous action's samples don't stay under
        // this one if the steps below fail.
        m_grd_DetailLine->ClearGrid();
        const QString lines = Globals::fillTemplate(
            QStringLiteral("Vob_Action_ext_samples_lst $AC_CODE$, $SDP_CODE$, $LANG$"),
            {{QStringLiteral("$AC_CODE$"), literal(as_ACCode, 16)},
             {QStringLiteral("$SDP_CODE$"), QString::number(GetStockDepartment(ml_UCode))},
             {QStringLiteral("$LANG$"), language}});
        if (mb_Terminated)
            return;
        if (!m_grd_DetailLine->Load(Value(lines), true))
            MessageBox::show(QStringLiteral("Error loading detail!!"), MessageBox::vbOKOnly);
    } catch (...) {
        // The form keeps what was filled so far.
        if (cursor > 0)
            m_db->Close(cursor);
    }
}

void qel::add_init()
{
    if (mb_Terminated)
        return;
    try {
        ClearDetailLines();
        m_grd_detail->setVisible(false);

        m_srch_Customer->Clear();
        m_srch_Customer->setKey1(QString());
        m_srch_Customer->setText(QString());
        m_srch_Customer->setCodeProject(QString());
        m_srch_Customer->setCodeCustomerRequired(true);
        m_srch_Customer->setTypeSearch(QStringLiteral("Customer"));

        // The contact search refuses to run before a customer is chosen.
        m_srch_contact->Clear();
        m_srch_contact->setCodeProject(QString());
        m_srch_contact->setCodeContact(QString());
        m_srch_contact->setCodeCustomer(QString());
        m_srch_contact->setCodeCustomerRequired(true);
        m_srch_contact->setTypeSearch(QStringLiteral("Contact"));
        m_srch_contact->setKey1(QString());
        m_srch_contact->setText(QString());

        m_cbo_actionType->Clear();
        // Without a country there is no list of types to ask for. The first customer chosen
        // changes the country from blank to, say, FR, and srch_Customer_ItemSelected then sets the
        // request and loads the list.
        m_cbo_actionType->setRequest(QString());

        m_Sa_Flag->setChecked(false);
        // The boxes are emptied before the four defaults are set; the other way round the loop
        // would wipe them.
        for (const int index : m_dt.indices())
            m_dt.setText(index, QString());
        m_dt.setText(ActionEditorFields::DueDate, today());
        m_dt.setText(ActionEditorFields::RaisedBy, ms_QelName);
        m_dt.setText(ActionEditorFields::CreationDate, today());
        m_dt.setText(ActionEditorFields::Creator, ms_UserInfo.toUpper());
        m_chk_QEL->setChecked(false);
        ms_ActionTypeGroup = QStringLiteral("Dispatch");

        m_grd_detail->setHeight(EditorGridHeight);
        m_grd_detail->setVisible(true);
        m_fr_detail->setVisible(true);
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("add_init"));
    }
}

// Empties the numbered boxes and the sample lines only. The searches, the action type and the
// check boxes keep their content, unlike in add_init.
void qel::Raz_Detail()
{
    if (mb_Terminated)
        return;
    try {
        for (const int index : m_dt.indices())
            m_dt.setText(index, QString());
        ClearDetailLines();
    } catch (...) {
        MousePointer::mouseOn();
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("Raz_Detail"));
    }
}

// Drops the request together with the rows, so the grid keeps nothing of the former customer's
// country or action type. LoadDetail empties the rows alone, as it hands the grid a new request
// afterwards.
void qel::ClearDetailLines()
{
    m_grd_DetailLine->ClearGrid();
    m_grd_DetailLine->setRequests(Value(QString()));
}

// ---- The customer -------------------------------------------------------------------------------

void qel::srch_Customer_OnClick()
{
    if (mb_Terminated)
        return;
    try {
        auto dialog = std::make_unique<FilterDlg>();
        dialog->setKelDb(m_db);
        dialog->setLanguage_Code(ms_Language);
        dialog->setU_Code(ml_UCode);
        // The dialog shows the previous text and operator again.
        const CustomerCondition::DialogValues previous =
            CustomerCondition::toDialog(m_srch_Customer->CodeCustomer());
        dialog->setFilterValue(previous.filterValue);
        dialog->setSQLCondition(previous.sqlCondition);
        dialog->Load_Q_Com();
        dialog->exec();
        // The customer box keeps the search condition in its CodeCustomer, while the contact box
        // keeps a customer key there. The return value of exec isn't looked at: the two values the
        // dialog holds when it closes decide the condition.
        m_srch_Customer->setCodeCustomer(
            CustomerCondition::fromDialog(dialog->FilterValue(), dialog->SQLCondition()));
    } catch (...) {
        // No search runs on a condition that could not be asked for.
        m_srch_Customer->setCodeCustomer(CustomerCondition::NoSearch);
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("srch_Customer_OnClick"), false);
    }
}

void qel::srch_Customer_ItemSelected()
{
    if (mb_Terminated)
        return;
    try {
        const QString customer = m_srch_Customer->Key1();
        // The same customer chosen again changes nothing.
        if (customer == m_srch_contact->CodeCustomer())
            return;
        m_srch_contact->setCodeCustomer(customer);
        // Read before LoadCustomer overwrites the box. If that load fails before reaching the
        // country, both values are equal and the types and samples stay.
        const QString country = m_dt.text(ActionEditorFields::CountryCode);
        LoadCustomer(customer);
        const QString newCountry = m_dt.text(ActionEditorFields::CountryCode);
        if (newCountry == country)
            return;
        // The types and the samples allowed depend on the country.
        ClearDetailLines();
        // Key and text are taken out before Clear empties the list the item comes from.
        KelComboItem* chosen = m_cbo_actionType->SelectedItem();
        const Value chosenKey = chosen ? chosen->Key() : Value();
        const QString chosenText = chosen ? chosen->DisplayText() : QString();
        m_cbo_actionType->Clear();
        m_cbo_actionType->setRequest(QStringLiteral("EXEC vob_actiontype_cbo_SAMPLE ") + literal(newCountry) +
                                     QStringLiteral(", ") + literal(ms_Language));
        if (!chosen) {
            // With no type chosen yet, the list is loaded at once and the type with AT_Code 7 is
            // looked up in it.
            m_cbo_actionType->Load();
            m_cbo_actionType->SearchItem(Value(7), Value("AT_Code"));
        } else {
            // The new country's list is loaded when the user opens the combo.
            m_cbo_actionType->AddItem(Value(ValueList{chosenKey, Value(chosenText)}), true);
        }
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("srch_Customer_ItemSelected"), false);
    }
}

void qel::srch_Customer_Cleared()
{
    if (mb_Terminated)
        return;
    // The old search condition goes here, and the customer key on the contact box goes next. With
    // that key blank, choosing the same customer again counts as a change and loads its fields
    // anew.
    m_srch_Customer->setCodeCustomer(QString());
    m_srch_contact->setCodeCustomer(QString());
    m_srch_contact->Clear();
    // Clearing takes the box's search type too; without it the contact search of the next
    // customer would run for nothing.
    m_srch_contact->setTypeSearch(QStringLiteral("Contact"));
    ClearCustomer();
}

void qel::LoadCustomer(const QString& as_CustomerKey)
{
    VobMouseOff();
    // Declared right after the pointer changes, so the pointer is restored on every way out, the
    // early return for an empty key included.
    const ScopeGuard pointer([this] { VobMouseOn(); });
    int cursor = 0;
    try {
        if (as_CustomerKey.isEmpty())
            return;
        cursor = Globals::OpenSQLSafe(*m_db, QStringLiteral("exec claim_customer_t_sel3 ") +
                                                 literal(as_CustomerKey) + QStringLiteral(", ") +
                                                 literal(ms_Language));
        const auto field = [&](const char* name) { return m_db->GetFields(cursor, Value(name)).toText(); };
        // The numbers are box indexes in m_dt. The fields are filled one at a time with the
        // country first, so srch_Customer_ItemSelected can tell a change of country even if a
        // later field fails.
        m_dt.setText(5, field("CT_Code"));
        m_dt.setText(6, field("ccu_addr1"));
        m_dt.setText(7, field("ccu_addr2"));
        m_dt.setText(8, field("ccu_town"));
        m_dt.setText(9, field("ccu_zip"));
        m_dt.setText(10, field("CTY_Desc"));
        m_dt.setText(11, field("CT_desc"));
        m_dt.setText(12, field("ccu_tel"));
        m_Sa_Flag->setChecked(field("ccu_saflag") == QLatin1String("O"));
        m_dt.setText(ActionEditorFields::CustomerRep, field("SR_Name"));
        m_db->Close(cursor);
    } catch (...) {
        // The fields keep what was filled so far.
        if (cursor > 0)
            m_db->Close(cursor);
    }
}

// Empties what LoadCustomer fills. The country goes too, so after a clear the next customer counts
// as a change of country even when it is the same one, and the sample lines and types are renewed.
void qel::ClearCustomer()
{
    // The fax is not the customer's here: it stays.
    for (int index = ActionEditorFields::CountryCode; index <= 12; ++index)
        m_dt.setText(index, QString());
    m_dt.setText(ActionEditorFields::CustomerRep, QString());
    m_Sa_Flag->setChecked(false);
}

void qel::cbo_actionType_ComboItemSelected()
{
    if (mb_Terminated)
        return;
    try {
        // The samples allowed depend on the action type.
        ClearDetailLines();
    } catch (...) {
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("cbo_actionType_ComboItemSelected"), false);
    }
}
