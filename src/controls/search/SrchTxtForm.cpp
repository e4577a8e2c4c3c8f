/*
 * Builds the pop-up's bar and list, turns the search type and codes into a stored procedure call,
 * and turns the chosen line into Key1, Key2, Text and SelectedItemFull. The database object,
 * language, type and codes must be set before LoadGrid, which reads them once to build the
 * statement. A double click or the take button leads to SelectCurrentLine, the other ways out to
 * Leave. Both hide the form when they succeed, which also ends a modal exec; a take without a
 * usable line leaves it open.
 */
#include "controls/search/SrchTxtForm.h"

#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/SearchContract.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/value/Value.h"
#include "shared/Globals.h"

#include <QFont>
#include <QKeySequence>
#include <QShortcut>

const QString SrchTxtForm::ToolbarDefinition = QStringLiteral("001EESFGIDRW®07028®QE/BAC®AHHBIILTT");

namespace {

const QString ToolbarKey = QStringLiteral("001");
const QString TakeRole = QStringLiteral("H");
// The entry separator is the pair separator twice, so a reader has to split into entries before
// splitting names from values. Two columns give CNT_code®©12®©®©CNT_LastName®©A.
const QString PairSeparator = QStringLiteral("®©");
const QString EntrySeparator = QStringLiteral("®©®©");

constexpr int MsgSelectLine = 921;
const QString DefaultSelectLine = QStringLiteral("#Please, select a line");

// The column sets: the first column is the hidden key, the field and the title repeat the name
// so the headings show the field names.
const QStringList CustomerColumns{QStringLiteral("CCU_VobKey"), QStringLiteral("CCU_desc"),
                                  QStringLiteral("CCU_Addr1"),  QStringLiteral("CCU_Addr2"),
                                  QStringLiteral("CCU_Town"),   QStringLiteral("CCU_Zip"),
                                  QStringLiteral("CCU_Tel"),    QStringLiteral("CCU_Fax"),
                                  QStringLiteral("CCT_Desc"),   QStringLiteral("CP_Desc")};
const QStringList ProjectColumns{QStringLiteral("SP_VobKey"),      QStringLiteral("SP_Desc"),
                                 QStringLiteral("SP_Zip"),         QStringLiteral("SP_Town"),
                                 QStringLiteral("SP_size"),        QStringLiteral("SS_Desc"),
                                 QStringLiteral("SP_dateFollowUp")};
const QStringList ContactColumns{QStringLiteral("CNT_code"), QStringLiteral("CNT_LastName"),
                                 QStringLiteral("TIT_desc"), QStringLiteral("CCU_Desc"),
                                 QStringLiteral("JOB_Desc"), QStringLiteral("CNT_telOffice")};

// Turns each name into one definition string of five fields. The name at index 0 gets "0" and "1"
// where the others get "1000" and "0", so the key has to stay first in its set: SP_VobKey gives
// SP_VobKey, 0, 1, SP_VobKey, SP_VobKey.
QStringList definitionsOf(const QStringList& names)
{
    QStringList definitions;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool key = i == 0;
        definitions << QStringList{names[i], key ? QStringLiteral("0") : QStringLiteral("1000"),
                                   key ? QStringLiteral("1") : QStringLiteral("0"), names[i], names[i]}
                           .join(ColumnDefinition::Separator);
    }
    return definitions;
}

// A procedure argument: the value as stored, its quotes doubled, never cut.
QString literal(const QString& value)
{
    return Globals::SQLString(value, int(value.size()));
}

// The arguments go by position, not by name, so their order in the list must be the order of the
// procedure's parameters. Two of them give "exec procedure first, second".
QString call(const QString& procedure, const QStringList& arguments)
{
    QStringList literals;
    for (const QString& argument : arguments)
        literals << literal(argument);
    return QStringLiteral("exec ") + procedure + QLatin1Char(' ') + literals.join(QStringLiteral(", "));
}

} // namespace

SrchTxtForm::SrchTxtForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SrchTxtForm"));
    // A fixed single border without a caption bar: no title, no control box, no size buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    setFixedSize(Twips::toPixelsX(7710), Twips::toPixelsY(3930));

    toolbar = new ToolbarControl(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // In twips the bar ends at 60 + 690 = 750 and the list begins at 780, which leaves a gap of
    // 30. The list's left of -15 puts its edge just outside the form.
    Twips::place(toolbar, 30, 60, 7635, 690);
    grdlst = new KelGrid(this);
    grdlst->setObjectName(QStringLiteral("grdlst"));
    Twips::place(grdlst, -15, 780, 7665, 3105);

    connect(grdlst, &KelGrid::DblClick, this, &SrchTxtForm::grdlst_DblClick);
    connect(toolbar, &ToolbarControl::Action, this, &SrchTxtForm::toolbar_Action);
    // The list takes every key it is given, so Escape is caught before it reaches the list.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &SrchTxtForm::reject);
}

SrchTxtForm::~SrchTxtForm() = default;

// ---- Properties ---------------------------------------------------------------------------------

void SrchTxtForm::setKelDb(::KelDb* db)
{
    if (!db)
        return;
    SearchContract::busy("KelDb", [&] {
        m_db = db;
        grdlst->setKelDb(db);
        toolbar->setKelDb(db);
    });
}

void SrchTxtForm::setLanguage(const QString& language)
{
    // Kept here as well as in the bar: it is the last argument of each list procedure and picks
    // the language of the message in SelectCurrentLine.
    m_language = language;
    toolbar->setLanguage(language);
}

void SrchTxtForm::setCharset(qint16 charset)
{
    m_charset = charset;
    // QFont has no character set of its own, so the number goes to the list as a property. Only
    // the family of the list's present font is replaced; its size and style stay.
    grdlst->setProperty("FontCharset", int(charset));
    QFont font = grdlst->Font();
    font.setFamily(QStringLiteral("Arial"));
    grdlst->setGridFont(font);
}

// ---- Methods ------------------------------------------------------------------------------------

void SrchTxtForm::Load_Q_Com()
{
    SearchContract::busy("Load_Q_Com", [&] {
        grdlst->Load_Q_Com();
        toolbar->Load_Q_Com();
        // The definition is handed over before DisplayFace asks for face "0", which belongs to it.
        toolbar->SetToolbarInfoStringParameters(ToolbarDefinition, ToolbarKey);
        toolbar->DisplayFace(QStringLiteral("0"));
    });
}

void SrchTxtForm::Unload_Q_Com()
{
    SearchContract::busy("Unload_Q_Com", [&] {
        grdlst->Unload_Q_Com();
        toolbar->Unload_Q_Com();
    });
}

bool SrchTxtForm::DefineList(QStringList& columns, QString& request) const
{
    // Emptied first, so that a true result with a blank request can only mean a contact search
    // without a project or customer code.
    request.clear();
    if (m_typeSearch == QLatin1String("Customer")) {
        columns = definitionsOf(CustomerColumns);
        request = call(QStringLiteral("Claim_Customer_t_lst6_SAMPLE"), {m_codeCustomer, m_language});
    } else if (m_typeSearch == QLatin1String("Project")) {
        columns = definitionsOf(ProjectColumns);
        request =
            m_codeContact.isEmpty()
                ? call(QStringLiteral("sales_project_t_lst5"), {m_codeCustomer, m_language})
                : call(QStringLiteral("sales_project_t_lst4"), {m_codeCustomer, m_codeContact, m_language});
    } else if (m_typeSearch == QLatin1String("Contact")) {
        // Both codes choose lst4, the project alone lst5 and the customer alone lst6. The contact
        // code plays no part here; it narrows only the project list.
        columns = definitionsOf(ContactColumns);
        if (!m_codeProject.isEmpty() && !m_codeCustomer.isEmpty())
            request = call(QStringLiteral("vob_contact_t_lst4"), {m_codeProject, m_codeCustomer, m_language});
        else if (!m_codeProject.isEmpty())
            request = call(QStringLiteral("vob_contact_t_lst5"), {m_codeProject, m_language});
        else if (!m_codeCustomer.isEmpty())
            request = call(QStringLiteral("vob_contact_t_lst6"), {m_codeCustomer, m_language});
    } else {
        // The type is compared exactly, so "customer" or "PrimContact" ends here and LoadGrid
        // leaves the list untouched.
        return false;
    }
    return true;
}

void SrchTxtForm::LoadGrid()
{
    SearchContract::busy("LoadGrid", [&] {
        grdlst->setMultiSelect(false);
        QStringList columns;
        QString request;
        if (!DefineList(columns, request))
            return;
        ValueList definitions;
        for (const QString& column : columns)
            definitions.push_back(Value(column));
        grdlst->SetColumns(Value(definitions));
        // With neither code a contact list sends no statement at all.
        if (!request.isEmpty())
            grdlst->setRequests(Value(request));
        grdlst->Execute();
        // Set last, so it stays 0, the hidden key's index, until a list has been loaded without
        // failure. Index 1 of the three sets is CCU_desc, SP_Desc or CNT_LastName.
        m_textColumn = TextColumn;
    });
}

// ---- Taking a line and leaving ------------------------------------------------------------------

void SrchTxtForm::SelectCurrentLine()
{
    // Read before the trap below, so a failure here is caught by the trap of the caller; a new
    // caller needs one too. A key that is not an array counts as no parts.
    const Value key = grdlst->CurrentKey();
    const int keyCount = key.isArray() ? key.count() : 0;
    SearchContract::busy("SelectCurrentLine", [&] {
        // Without a current line the user gets the message, the form stays open and the earlier
        // pick is not touched.
        if (grdlst->Row() < 0) {
            Globals::ShowDbMsg(m_db, m_language, MsgSelectLine, DefaultSelectLine, QString(),
                               MessageBox::vbOKOnly);
            return;
        }
        // All four are blanked before the new key is read, so a line with a shorter key cannot
        // keep Key2 or the text of an earlier pick.
        m_key1.clear();
        m_key2.clear();
        m_text.clear();
        m_selectedItemFull.clear();
        if (keyCount >= 1)
            m_key1 = key.at(key.lowerBound()).toText();
        if (keyCount >= 2)
            m_key2 = key.at(key.lowerBound() + 1).toText();
        // A line with a blank key cannot count as taken, because the host reads a blank Key1 as
        // leaving. The form stays open for another choice.
        if (m_key1.isEmpty())
            return;
        m_text = grdlst->CurrentLine(Value(m_textColumn)).toText();
        QStringList entries;
        // Runs over all columns, the hidden key included, and reads each value by the column's
        // name. An index that yields no column is skipped.
        for (int i = 0; i < grdlst->Cols(); ++i) {
            if (const KelColumn* column = grdlst->Columns(Value(i))) {
                const QString name = column->Name;
                entries << name + PairSeparator + grdlst->CurrentLine(Value(name)).toText();
            }
        }
        m_selectedItemFull = entries.join(EntrySeparator);
        // Comes last, so a failure while the line is being read leaves the form open instead of
        // handing over a half-filled pick.
        hide();
    });
}

void SrchTxtForm::Leave()
{
    // The full item is not blanked here, so it means something only while Key1 is not empty.
    m_key1.clear();
    m_key2.clear();
    m_text.clear();
    hide();
}

void SrchTxtForm::reject()
{
    // QDialog calls this for Escape and for a window close. The base version is not called, so the
    // dialog's result code stays the same whether a line was taken or not, and the host has to
    // look at Key1.
    SearchContract::busy("Leave", [&] { Leave(); });
}

void SrchTxtForm::grdlst_DblClick()
{
    SearchContract::busy("grdlst_DblClick", [&] { SelectCurrentLine(); });
}

void SrchTxtForm::toolbar_Action(const QString& as_Role, const QString& as_Language)
{
    Q_UNUSED(as_Language);
    SearchContract::busy("toolbar_Action", [&] {
        // Only role "H" takes the line; every other role, "I" as well as "T", leaves.
        if (as_Role == TakeRole)
            SelectCurrentLine();
        else
            Leave();
    });
}
