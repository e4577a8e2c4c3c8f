/*
 * Builds a dialog in twips, fills it from the database and turns the user's input into two strings
 * for the host. The constructor only creates and places controls; Load_Q_Com does the rest and
 * needs the database and language set before it runs. The two result fields are input as well:
 * they carry the host's earlier text and operator in, until OK overwrites them or a cancel empties
 * them. A KelError during OK is logged, shown and ends the program.
 */
#include "controls/grid/FilterDlg.h"

#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "controls/grid/LoadLabels.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Key for both the label lookup and the log entries; the dialog's object name is a separate
// string.
const QString kScreenName = QStringLiteral("QEL_Filter");

// The three operators, each code with the token the host replaces by the typed text.
QString operatorRequest()
{
    // With "ab" typed, the codes become ab%, %ab% and %ab once the host has replaced $val$. No
    // ORDER BY is given, so the row order is up to the database.
    return QStringList{QStringLiteral("select '$val$%' AS OP_Code, 'Begins' AS OP_Desc"),
                       QStringLiteral("Union select '%$val$%' AS OP_Code, 'Contains' AS OP_Desc"),
                       QStringLiteral("Union select '%$val$' AS OP_Code, 'Ends' AS OP_Desc")}
        .join(Globals::CrLf);
}

// The tag differs from the object name here, and translation finds the label by its tag.
QLabel* makeLabel(QWidget* parent, const char* name, const char* text, const char* tag, double top)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    ControlType::setTag(label, QString::fromLatin1(tag));
    // As wide as the room before the boxes beside them, so that a translated caption longer
    // than the English one ("Vergelijking") is shown whole.
    Twips::place(label, 135, top, 1200, 270);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* text, double left)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    ControlType::setTag(button, QString::fromLatin1(name));
    // Enter belongs to the operator list's type-ahead and the text box, not to a button.
    button->setAutoDefault(false);
    Twips::place(button, left, 1125, 810, 390);
    return button;
}

} // namespace

FilterDlg::FilterDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterDlg"));
    setModal(true);
    setWindowTitle(QStringLiteral("Filter selection"));
    setFixedSize(Twips::toPixelsX(4680), Twips::toPixelsY(1620));

    // Element 1 sits above element 0: the indexes follow the screen's names, not the layout.
    // Creation order also sets the Tab order, so Cancel comes before OK.
    lbl_label[1] = makeLabel(this, "lbl_label_1", "Operator", "lbl_operator", 225);
    cbo_operator = new KelCombobox(this);
    cbo_operator->setObjectName(QStringLiteral("cbo_operator"));
    // The right edge is 1395 + 3210 = 4605 twips, level with the OK button's 3795 + 810.
    Twips::place(cbo_operator, 1395, 150, 3210, 345);
    lbl_label[0] = makeLabel(this, "lbl_label_0", "Filter", "lbl_filter", 645);
    txt_filter = new QLineEdit(this);
    txt_filter->setObjectName(QStringLiteral("txt_filter"));
    Twips::place(txt_filter, 1395, 630, 3210, 300);
    btn_cancel = makeButton(this, "btn_cancel", "Cancel", 2850);
    btn_ok = makeButton(this, "btn_ok", "OK", 3795);

    connect(btn_ok, &QPushButton::clicked, this, &FilterDlg::btn_ok_Click);
    connect(btn_cancel, &QPushButton::clicked, this, &FilterDlg::btn_cancel_Click);
}

FilterDlg::~FilterDlg() = default;

void FilterDlg::Load_Q_Com()
{
    try {
        // Each combo box gets its database and its own set-up here, before cbo_operator receives
        // its request below.
        for (QObject* control : ControlType::controls(this)) {
            if (ControlType::typeName(control).toUpper() == QLatin1String("KELCOMBOBOX")) {
                auto* combo = qobject_cast<KelCombobox*>(control);
                combo->setKelDb(m_db);
                combo->Load_Q_Com();
            }
        }
        cbo_operator->setFirstBlankItem(false);
        cbo_operator->setRequest(operatorRequest());
        // Must precede the calls below, which dereference m_db.
        if (!m_db)
            throw KelError(91, QStringLiteral("Object variable or With block variable not set"));
        Globals::LoadLabels(*m_db, this, kScreenName, m_languageCode, QStringLiteral("FilterDlg"));
        Globals::ChangeCharset(this, Value(Globals::GetCodePageFromLanguage(*m_db, m_languageCode)).toInt());
        txt_filter->setText(m_filterValue);
        cbo_operator->Load();
        // Only works after Load has filled the list. An empty or unknown earlier code falls
        // through to the first item.
        if (!m_sqlCondition.isEmpty() && Globals::SetComboItemValue(*cbo_operator, m_sqlCondition))
            return;
        // Whichever operator the database returned first.
        cbo_operator->setSelectedItem(cbo_operator->ComboItems(1));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Load_Q_COM"));
    }
}

// A refused input leaves the dialog open and both result fields as they were, since they are
// written only after both checks pass.
void FilterDlg::btn_ok_Click()
{
    try {
        const QString text = txt_filter->text();
        // Only an empty text is refused: the host takes one or two characters as no filter.
        if (text.isEmpty()) {
            MessageBox::show(QStringLiteral("Plese enter customer name or key (3 chars minimum)"),
                             MessageBox::vbCritical, ProgramFacts::title());
            return;
        }
        const QString code = Globals::GetCboKey(*cbo_operator);
        if (code.isEmpty()) {
            MessageBox::show(QStringLiteral("Plese select filter operation"), MessageBox::vbCritical,
                             ProgramFacts::title());
            return;
        }
        m_filterValue = text;
        m_sqlCondition = code;
        accept();
    } catch (const KelError& e) {
        ShowFatalError(QStringLiteral("btn_ok_Click"), e);
    }
}

void FilterDlg::btn_cancel_Click()
{
    reject();
}

// Also drops the values the host passed in, so a cancel does not bring back the previous filter.
void FilterDlg::reject()
{
    // Cleared before the base call, which emits rejected and finished: a slot reading the values
    // then already finds them empty.
    m_filterValue.clear();
    m_sqlCondition.clear();
    QDialog::reject();
}

void FilterDlg::ShowFatalError(const QString& procedure, const KelError& error)
{
    const QString source = error.chained(procedure).source();
    // Without a database the log entry is skipped, but the message still appears and the program
    // still ends.
    if (m_db) {
        // Error 91 gives "QEL_Filter exception. Nr:91,Desc: " and so on, closed by "@".
        const QString message = kScreenName + QStringLiteral(" exception. Nr:") +
                                QString::number(error.number()) + QStringLiteral(",Desc: ") +
                                error.description() + QStringLiteral(",Src:") + source + QLatin1Char('@');
        Globals::LogMessage(*m_db, m_userCode, kScreenName, message, QStringLiteral("E"), true);
    }
    MessageBox::show(
        QStringLiteral("Error occured, please contact IT. Application will now shutdown.") + Globals::CrLf +
            source + Globals::CrLf + QStringLiteral("Description: ") + error.description(),
        MessageBox::vbCritical, ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText());
    ProgramEnd::now();
}
