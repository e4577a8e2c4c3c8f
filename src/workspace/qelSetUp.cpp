// The workspace's one-time set-up: the effective user name and its code, the rights, the status
// list, the action tree and grid, then the hosted tabs; and the re-fonting of a tree node.
#include "workspace/qel.h"

#include "catalogue/VobSample.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/ScreenFont.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"
#include "workspace/WorkspaceColumns.h"
#include "workspace/WorkspaceConfig.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMetaProperty>
#include <QSet>

namespace {

// SQLString gets the text with its own full length. The statements below append the result
// directly after the equals sign and add no quotes themselves.
QString literal(const QString& text)
{
    return Globals::SQLString(text, int(text.size()));
}

// The control kinds a tree node's character set applies to.
const QSet<QString>& refontedTypes()
{
    // The callers upper-case a control's type name before the lookup, so a new entry must be
    // written in upper case or it never matches.
    static const QSet<QString> types{
        QStringLiteral("TABSTRIP"),    QStringLiteral("TEXTBOX"),       QStringLiteral("LABEL"),
        QStringLiteral("FRAME"),       QStringLiteral("COMMANDBUTTON"), QStringLiteral("LISTVIEW"),
        QStringLiteral("CHECKBOX"),    QStringLiteral("OPTIONBUTTON"),  QStringLiteral("TREEVIEW"),
        QStringLiteral("MSHFLEXGRID"), QStringLiteral("KELTREEVIEW"),   QStringLiteral("KELGRID"),
        QStringLiteral("IMAGECOMBO")};
    return types;
}

// A control's font through its own Font property where it has one (a copy in Qt), else its
// widget font.
QFont fontOf(QObject* control)
{
    // Only a Font property declared by the class counts here; one added at run time as a dynamic
    // property is not in the meta-object.
    if (control->metaObject()->indexOfProperty("Font") >= 0)
        return control->property("Font").value<QFont>();
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->font();
    // Something that is neither a widget nor has a Font property gets a default-constructed QFont.
    return {};
}

void setFontOf(QObject* control, const QFont& font)
{
    // A Font property that can be read but not written falls through to the widget font.
    const int index = control->metaObject()->indexOfProperty("Font");
    if (index >= 0 && control->metaObject()->property(index).isWritable())
        control->setProperty("Font", font);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setFont(font);
}

// Fonts pass from a frame to what stands in it; a control outside the list keeps its own by
// holding its face and size as set on itself.
void keepFont(QObject* control)
{
    // Setting the family and size to the values they already have looks idle, but Qt marks them as
    // set explicitly on this font. Marked attributes are no longer taken over from the parent when
    // its font changes.
    QFont font = fontOf(control);
    font.setFamily(font.family());
    // pointSizeF gives -1 for a font sized in pixels; only then is the pixel size the one to hold.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF());
    else
        font.setPixelSize(font.pixelSize());
    setFontOf(control, font);
}

} // namespace

// Runs the set-up steps in a fixed order and gives true only if the end is reached with the
// session still alive. Steps that can log out do not report it themselves: they set mb_Terminated,
// which is why the flag is read between them and nothing more is done once it is set.
bool qel::Load_Q_Com()
{
    if (mb_Terminated)
        return false;
    try {
        // SaveAction adds one for each action it saves as completed.
        ml_CompletedCount = 0;
        load_language();
        if (mb_Terminated)
            return false;
        // Kept as the raw configuration text; ChangeCharSet picks the value for one code out of it
        // at each call.
        ms_Charset = Get_Q_Config(QStringLiteral("CHARSET"));
        if (mb_Terminated)
            return false;
        // Must come before LoadUserCode, which looks the user up by the ms_QelName settled here.
        ResolveUserName();
        if (mb_Terminated)
            return false;
        LoadUserCode();
        LoadSecurity();
        LoadStatusList();
        SetUpTree();
        SetUpSearchBoxes();
        SetUpActionTypes();
        SetUpGrid();
        grd_DetailLine_init();
        if (mb_Terminated)
            return false;
        ApplyEditorMode(EditorMode::Shown);
        // The editor frame and the buttons for changing, deleting and printing stay hidden while
        // the hosted tabs are set up; the rights decide on the buttons afterwards.
        m_fr_detail->setVisible(false);
        m_upd->setVisible(false);
        m_del->setVisible(false);
        m_print_detail->setVisible(false);
        m_add->setVisible(mb_RightInsert);

        Twips::place(m_fr_main, 0, 0, 16200, 10495);
        m_fr_main->setVisible(true);
        SetUpHostedTabs();
        if (mb_Terminated)
            return false;

        m_upd->setVisible(mb_RightUpdate);
        m_add->setVisible(mb_RightInsert);
        m_del->setVisible(mb_RightDelete);
        m_print_detail->setVisible(mb_RightPrint);

        // The outstanding actions of the direct tab; choosing the status tab loads the tree.
        ms_Mode = QStringLiteral("D");
        m_tw_tab->select(2);
        // Read once more, so that a log-out during the selection also gives false.
        return !mb_Terminated;
    } catch (...) {
        // An error raised after a log-out has nothing left to report to.
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("load_Q_com"));
    }
    return false;
}

// Settles ms_QelName. Without mb_UseByQel it is simply the login. Otherwise EXT_SMP_USERS is
// searched for a configuration key belonging to the login, and the value under that key becomes
// the name, with QELCODE as the fallback.
void qel::ResolveUserName()
{
    const QString version = ProgramFacts::versionText();
    if (!mb_UseByQel) {
        LogError(QStringLiteral("Samples Program started at Quarnel by ") + ms_UserInfo +
                     QStringLiteral(" Version: ") + version,
                 false, false);
        ms_QelName = ms_UserInfo;
        return;
    }
    LogError(QStringLiteral("Samples Program Version QEL started by ") + ms_UserInfo +
                 QStringLiteral(" Version: ") + version,
             false, false);
    // The line above asks for neither a box nor a log-out, yet LogError logs out when its insert
    // fails, so the flag has to be read here too.
    if (mb_Terminated)
        return;
    ms_QelName.clear();
    const QString users = Get_Q_Config(QStringLiteral("EXT_SMP_USERS"));
    if (mb_Terminated)
        return;
    if (const std::optional<QString> key = WorkspaceConfig::userKey(users, ms_UserInfo)) {
        ms_QelName = Get_Q_Config(*key);
        if (mb_Terminated)
            return;
    }
    // Reached with an empty name when the login has no key or the key's value is empty. A key
    // without a row does not get this far, as Get_Q_Config logs out for it.
    if (ms_QelName.isEmpty())
        ms_QelName = Get_Q_Config(QStringLiteral("QELCODE"));
}

void qel::LoadUserCode()
{
    // There is no catch here: a failing query passes up to Load_Q_Com, which reports it.
    const int cursor = Globals::OpenSQLSafe(
        *m_db, QStringLiteral("select GSU.U_CODE from Gen_Systems_Users GSU where GSU.U_Login_name=") +
                   literal(ms_QelName));
    // Closes the cursor also when reading the field throws.
    ScopeGuard close([&] { m_db->Close(cursor); });
    // A name without a user row has the code 0, which the catalogue refuses.
    ml_UCode = m_db->GetFields(cursor, QStringLiteral("U_CODE")).toInt();
}

// Each right starts as refused and is granted only by a row naming it, so a failing check leaves
// the user with fewer rights, not more. The check goes by the login in ms_UserInfo, not by the
// effective name in ms_QelName.
void qel::LoadSecurity()
{
    mb_RightInsert = mb_RightUpdate = mb_RightDelete = mb_RightPrint = false;
    int cursor = 0;
    try {
        cursor = Globals::OpenSQLSafe(*m_db, QStringLiteral("EXEC Check_Security 'QEL', ") +
                                                 literal(ms_UserInfo.toUpper()));
        for (; !m_db->Eof(cursor); m_db->Next(cursor)) {
            const QString action = m_db->GetFields(cursor, QStringLiteral("Action")).toText();
            // The comparison is case-sensitive, and a row with another action name changes
            // nothing.
            if (action == QLatin1String("Update"))
                mb_RightUpdate = true;
            else if (action == QLatin1String("Delete"))
                mb_RightDelete = true;
            else if (action == QLatin1String("Insert"))
                mb_RightInsert = true;
            else if (action == QLatin1String("Print"))
                mb_RightPrint = true;
        }
    } catch (...) {
        // The rights stay as far as they were read.
    }
    // Placed after the catch so that a failure while reading also closes the cursor; it is still 0
    // if the open itself threw.
    if (cursor > 0)
        m_db->Close(cursor);
}

void qel::LoadStatusList()
{
    // Emptied first, so that a second load does not double the entries.
    m_cb_status->clear();
    const int cursor = Globals::OpenSQLSafe(
        *m_db, QStringLiteral("select as_code, as_desc from vob_actionstatus where language_code=") +
                   literal(ms_Language));
    ScopeGuard close([&] { m_db->Close(cursor); });
    for (; !m_db->Eof(cursor); m_db->Next(cursor)) {
        // The item data is a two-character prefix followed by the code, so the code starts at
        // position 2. Code 1 is stored as "®©1", and SaveAction gets "1" back with mid(2, 1).
        // Changing the prefix length breaks that reading.
        m_cb_status->addItem(m_db->GetFields(cursor, QStringLiteral("as_desc")).toText(),
                             QStringLiteral("\u00AE\u00A9") +
                                 m_db->GetFields(cursor, QStringLiteral("as_code")).toText());
    }
}

void qel::SetUpTree()
{
    m_tw->Load_Q_Com();
    m_tw->setLanguage(ms_Language);
    m_tw->setKelDb(m_db);
    // The image lists below hold one entry per level, so another number of levels needs lists of
    // the same length.
    m_tw->setLevels(2);
    m_tw->setUseImages(true);
    // Both levels show the first picture of the tree's images, a selected node the second.
    m_tw->setImages(Value(ValueList{Value(1), Value(1)}));
    m_tw->setSelectedImages(Value(ValueList{Value(2), Value(2)}));
    m_tw->setRemoveNodeDuplicity(true);
}

void qel::SetUpGrid()
{
    m_grd_detail->Load_Q_Com();
    m_grd_detail->setKelDb(m_db);
    m_grd_detail->setMultiSelect(false);
    m_grd_detail->setAllowExcelExport(false);
    m_grd_detail->setExportTitles(false);
    m_grd_detail->setAllowSort(false);
    m_grd_detail->setFetchAll(false);
    m_grd_detail->SetColumns(WorkspaceColumns::actionGrid());
    // Remembers where AC_Code stands among the columns just set, whatever its letter case. If no
    // column has that name, ml_CodeColumn keeps its former value.
    for (int i = 0; i < m_grd_detail->Cols(); ++i) {
        if (m_grd_detail->Columns(Value(i))->Name.compare(QLatin1String("AC_Code"), Qt::CaseInsensitive) == 0)
            ml_CodeColumn = i;
    }
    // A text number of 0 or less gives an empty title instead of being skipped, so the later
    // titles keep their places. Numbers 12, 0, 15 give text 12, an empty part and text 15. GetText
    // needs the cursor opened by load_language, so the language must be loaded before the grid.
    QStringList titles;
    for (const int number : WorkspaceColumns::actionGridTitleTexts())
        titles << (number > 0 ? GetText(Value(number)) : QString());
    // A failure is only told to the user; the set-up goes on without the titles.
    if (!m_grd_detail->LoadConstants(1, titles.join(QStringLiteral("\u00AE\u00A9")), 1))
        MessageBox::show(QStringLiteral("Error loading constants."), MessageBox::vbOKOnly);
    // The same height as FullGridHeight in qelUpdating.cpp, to which RemoveCompleted returns the
    // grid; change both together.
    m_grd_detail->setHeight(9650);
}

// Gives the listed controls the fixed face and size and the character set found for as_Code. False
// comes back only when logging a faulty value ended the session; the fallback to character set 0
// still counts as success.
bool qel::ChangeCharSet(const QString& as_Code)
{
    int charSet = 0;
    try {
        charSet = WorkspaceConfig::charSet(ms_Charset, as_Code);
    } catch (const KelError& error) {
        // A faulty value would otherwise fault every node: it is told once, and the nodes go on
        // with the Western character set.
        if (!mb_CharsetFaultLogged) {
            // Set before the logging, so that the fault is not logged again even if LogError does
            // not return normally.
            mb_CharsetFaultLogged = true;
            LogError(QStringLiteral("Unexpected Error ") + QString::number(error.number()) +
                         QLatin1Char(' ') + error.description() +
                         QStringLiteral(" occured in function ChangeCharSet (CHARSET for ") + as_Code +
                         QStringLiteral("); character set 0 used"),
                     false, false);
            if (mb_Terminated)
                return false;
        }
        charSet = 0;
    }
    const QList<QObject*> controls = ControlType::controls(this);
    // This pass must be complete before the next one starts. Once a frame has its new font, a
    // control inside it without a font of its own would already have inherited it, and there would
    // be nothing left to keep.
    for (QObject* control : controls) {
        if (!refontedTypes().contains(ControlType::typeName(control).toUpper()))
            keepFont(control);
    }
    for (QObject* control : controls) {
        if (!refontedTypes().contains(ControlType::typeName(control).toUpper()))
            continue;
        QFont font = fontOf(control);
        font.setFamily(QStringLiteral("MS Sans Serif"));
        font.setPointSize(8);
        setFontOf(control, ScreenFont::fitted(font));
        // On a class that declares no FontCharset property, Qt stores the value as a dynamic
        // property of the object.
        control->setProperty("FontCharset", charSet);
    }
    // Comes last, when every listed control has its new font.
    FitEditorCaptions();
    return true;
}

// Tabs are counted from 1, so a caller must test for -1, not for 0. The key must match in letter
// case, and the first match wins.
int qel::GetTabIndex(TabStrip* ao_Tabs, const QString& as_Key)
{
    for (int i = 1; i <= ao_Tabs->count(); ++i) {
        if (ao_Tabs->key(i) == as_Key)
            return i;
    }
    return -1;
}
