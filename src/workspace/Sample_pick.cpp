/*
 * Lets the user pick one row from a grid that a stored procedure fills, and holds the choice in
 * members the caller reads after the dialog closes. The setters store the inputs, Load_Q_Com
 * prepares the grid and the texts, and InitControl clears the results and runs the request built
 * from those inputs. The database object and the language must therefore be set before Load_Q_Com,
 * and the columns stand before rows are loaded. Errors in set-up climb to the caller, each level
 * adding its name, while an error caught by Let goes to ReportFatal and ends the program.
 */
#include "workspace/Sample_pick.h"

#include "controls/grid/KelGrid.h"
#include "controls/grid/LoadLabels.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "workspace/PictureButton.h"

#include <QPalette>
#include <QStringList>

namespace {

// The fields are joined without escaping, so no field may hold this pair of characters.
const QString Separator = QStringLiteral("\u00AE\u00A9");
// The arguments are passed by position, so their order here must match the procedure's parameters.
// The placeholders carry no quotes, because the literal procedures called in ListRequest supply
// the finished literals.
const QString ListTemplate =
    QStringLiteral("EXEC Vob_ActionSampleDoc_t_lst2 $AT_CODE$, $LANGUAGE_CODE$, $CT_CODE$, $SDP_CODE$");

// Name and database field are the same; the key column is not seen.
struct PickColumn
{
    const char* name;
    int width;
    bool key;
    const char* title;
    const char* type;
};
// valid_upd_Click reads SD_code, SD_desc, SDG_Desc and SD_Qty by these names, so a column renamed
// here must be renamed there too.
const PickColumn PickColumns[] = {
    {"SD_code", 0, true, "#SD_code", "INT"},          {"SD_desc", 2000, false, "#SD_desc", "STRING"},
    {"SDC_Desc", 2000, false, "#SDC_Desc", "STRING"}, {"SDG_Desc", 2000, false, "#SDG_Desc", "STRING"},
    {"SD_Qty", 1400, false, "#quantity", "INT"},
};

// Packs each column as name, width, key flag, database field, title and type, in that order. The
// last column becomes "SD_Qty®©1400®©0®©SD_Qty®©#quantity®©INT".
Value columnDefinitions()
{
    ValueList definitions;
    for (const PickColumn& c : PickColumns) {
        const QString name = QString::fromLatin1(c.name);
        const QStringList fields{
            name, QString::number(c.width),     c.key ? QStringLiteral("1") : QStringLiteral("0"),
            name, QString::fromLatin1(c.title), QString::fromLatin1(c.type)};
        definitions.push_back(Value(fields.join(Separator)));
    }
    return Value(definitions);
}

// Call this only inside a catch block: it is given no error and works on the one being handled.
[[noreturn]] void raiseChained(const QString& procedure)
{
    KelError::rethrowChained(QStringLiteral("Sample_pick::") + procedure);
}

} // namespace

const QString Sample_pick::ScreenName = QStringLiteral("DC_Sample_list");

Sample_pick::Sample_pick(QWidget* parent) : QDialog(parent)
{
    // Registers the compiled-in resources before the buttons load their pictures from
    // ":/workspace/"; when resources sit in a static library, the linker can otherwise drop them.
    Q_INIT_RESOURCE(qel);
    // LoadLabels and setLoginName build their error sources from this name, so changing it changes
    // those texts.
    setObjectName(QStringLiteral("Sample_pick"));
    // No control box: OK and Cancel are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Sample selection"));
    setModal(true);
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and this size comes to
    // 412 by 537. The size is fixed because the controls are placed at absolute positions and
    // would not follow a resize.
    const QRect size = Twips::toPixels(0, 0, 6180, 8055);
    setFixedSize(size.width(), size.height());

    grd_main = new KelGrid(this);
    grd_main->setObjectName(QStringLiteral("grd_main"));
    Twips::place(grd_main, 60, 60, 6075, 7245);

    tb_upd = new QWidget(this);
    tb_upd->setObjectName(QStringLiteral("tb_upd"));
    ControlType::setTypeName(tb_upd, QStringLiteral("PictureBox"));
    Twips::place(tb_upd, 4725, 7395, 1410, 615);
    // A plain child widget lets its parent's background show through unless it fills its own, so
    // the palette colour set below depends on this.
    tb_upd->setAutoFillBackground(true);
    QPalette strip = tb_upd->palette();
    strip.setColor(QPalette::Window, strip.color(QPalette::Button));
    tb_upd->setPalette(strip);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    tb_upd->setFont(bold);

    // Both buttons are children of the strip, so their positions count from its corner and not
    // from the dialog's.
    valid_upd = new PictureButton(QStringLiteral(":/workspace/ok.png"), QStringLiteral("OK"), tb_upd);
    valid_upd->setObjectName(QStringLiteral("valid_upd"));
    Twips::place(valid_upd, 120, 60, 615, 495);
    quit_upd = new PictureButton(QStringLiteral(":/workspace/cancel.png"), QStringLiteral("Cancel"), tb_upd);
    quit_upd->setObjectName(QStringLiteral("quit_upd"));
    Twips::place(quit_upd, 720, 60, 615, 495);

    connect(valid_upd, &PictureButton::Click, this, &Sample_pick::valid_upd_Click);
    connect(quit_upd, &PictureButton::Click, this, &Sample_pick::quit_upd_Click);
    // A double click passes through the same checks as OK, so it closes the dialog only when the
    // selected row is usable.
    connect(grd_main, &KelGrid::DblClick, this, &Sample_pick::valid_upd_Click);
}

// The controls are deleted by their Qt parents and the database object is only pointed to, so
// there is nothing to free here.
Sample_pick::~Sample_pick() = default;

// ---- Inputs -------------------------------------------------------------------------------------

void Sample_pick::setKelDb(::KelDb* db)
{
    try {
        // Only the pointer is kept: the object must outlive its use by the dialog, the logging in
        // ReportFatal included.
        m_db = db;
    } catch (...) {
        raiseChained(QStringLiteral("KelDb.Set"));
    }
}

// Runs the store at once, so the lambdas may capture the setter's argument by reference. A
// conversion that throws inside the lambda is caught here, before the member is assigned.
void Sample_pick::Let(const QString& procedure, const std::function<void()>& store)
{
    try {
        store();
    } catch (...) {
        ReportFatal(procedure);
    }
}

void Sample_pick::setLanguage_Code(const QString& code)
{
    Let(QStringLiteral("Language_Code.Let"), [&] { ms_Language = code; });
}

void Sample_pick::setCT_Code(const QString& code)
{
    Let(QStringLiteral("CT_Code.Let"), [&] { ms_CTCode = code; });
}

void Sample_pick::setAT_Code(const Value& code)
{
    Let(QStringLiteral("AT_Code.Let"), [&] { ml_ATCode = code.toInt(); });
}

void Sample_pick::setSDP_Code(const Value& code)
{
    Let(QStringLiteral("SDP_Code.Let"), [&] { ml_SDPCode = code.toInt(); });
}

// ReportFatal logs under the code held at that moment, which is 0 until this setter has run.
void Sample_pick::setU_Code(const Value& code)
{
    Let(QStringLiteral("U_Code.Let"), [&] { ml_UCode = code.toInt(); });
}

void Sample_pick::setLoginName(const QString& name)
{
    // The source starts with the object name here, giving "Sample_pick.LoginName(Let)", where the
    // other setters pass the bare member name.
    Let(objectName() + QStringLiteral(".LoginName(Let)"), [&] { ms_LoginName = name; });
}

void Sample_pick::ReportFatal(const QString& procedure)
{
    int number = KelErrors::ApplicationError;
    QString description;
    QString source;
    try {
        // Throws the error being handled once more, only to sort it by type. A standard exception
        // has no number or source, so it keeps ApplicationError and an empty source.
        throw;
    } catch (const KelError& error) {
        number = error.number();
        description = error.description();
        source = error.source();
    } catch (const std::exception& error) {
        description = QString::fromLocal8Bit(error.what());
    }
    // With procedure "AT_Code.Let" and source "X" the chain reads "AT_Code.Let®X"; the latest name
    // stands in front.
    const QString chain = procedure + QStringLiteral("\u00AE") + source;
    // A setter can fail before the database object is set; the error is then shown without being
    // logged.
    if (m_db) {
        const QString message = ScreenName + QStringLiteral(" exception. Nr:") + QString::number(number) +
                                QStringLiteral(",Desc: ") + description + QStringLiteral(",Src:") + chain +
                                QLatin1Char('@');
        // The log entry is written before the message box waits for the user and before the
        // program ends.
        Globals::LogMessage(*m_db, ml_UCode, ScreenName, message, QStringLiteral("E"), true);
    }
    MessageBox::show(QStringLiteral("Error occured, please contact IT. Application will now shutdown.") +
                         Globals::CrLf + chain + Globals::CrLf + QStringLiteral("Description: ") +
                         description,
                     MessageBox::vbCritical + MessageBox::vbOKOnly,
                     ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText());
    ProgramEnd::now();
}

// ---- Set-up and list ----------------------------------------------------------------------------

void Sample_pick::Load_Q_Com()
{
    try {
        // LoadLabels and the character set call dereference the pointer, so a null one is turned
        // into an error first. Thrown inside the try, it gets this member's name in its source
        // like other failures.
        if (!m_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        // The one hosted control of a kind that takes the database object.
        grd_main->setKelDb(m_db);
        grd_main->Load_Q_Com();
        grd_main->setMultiSelect(false);
        grd_main->setAllowExcelExport(true);
        grd_main->setExportTitles(true);
        grd_main->setFreeSelect(false);
        grd_main->setAllowSort(false);
        grd_main->setAllowPrint(true);
        grd_main->setTitle(QStringLiteral("#Sample list"));
        // A refusal is shown but not raised: the labels and the character set are still handled
        // afterwards.
        if (!grd_main->SetColumns(columnDefinitions()))
            MessageBox::show(QStringLiteral("Grid not initialized!"), MessageBox::vbOKOnly);
        LoadLabels();
        Globals::ChangeCharset(this, Value(Globals::GetCodePageFromLanguage(*m_db, ms_Language)).toInt());
    } catch (...) {
        raiseChained(QStringLiteral("Load_Q_COM"));
    }
}

void Sample_pick::LoadLabels()
{
    try {
        Globals::LoadLabels(*m_db, this, ScreenName, ms_Language, objectName());
    } catch (const KelError& error) {
        // The shared procedure names itself under Global; this dialog's chain names it under the
        // dialog.
        QString source = error.source();
        // A source "Global::LoadLabels" becomes "Sample_pick::LoadLabels", and Load_Q_Com then
        // puts its own name in front. A source with another beginning passes unchanged.
        const QString shared = QStringLiteral("Global::");
        if (source.startsWith(shared))
            source.replace(0, shared.size(), objectName() + QStringLiteral("::"));
        throw KelError(error.number(), error.description(), source);
    }
}

// Uses only its arguments, so the request can be built without a dialog. The pairs are tied to the
// template by placeholder name, so their order here is free: atCode 3 and department 12 still come
// out first and last.
QString Sample_pick::ListRequest(int atCode, const QString& language, const QString& country, int department)
{
    // One pass, so that a value put in is never searched for a placeholder again.
    return Globals::fillTemplate(
        ListTemplate, {{QStringLiteral("$LANGUAGE_CODE$"), Globals::SQLString(language, 1)},
                       {QStringLiteral("$CT_CODE$"), Globals::SQLString(country, 4)},
                       {QStringLiteral("$SDP_CODE$"), Globals::SQLNumber(QString::number(department))},
                       {QStringLiteral("$AT_CODE$"), Globals::SQLNumber(QString::number(atCode))}});
}

void Sample_pick::RefreshMainGrid()
{
    try {
        if (!grd_main->Load(Value(ListRequest(ml_ATCode, ms_Language, ms_CTCode, ml_SDPCode)), true))
            MessageBox::show(QStringLiteral("Grid not loaded!"), MessageBox::vbOKOnly);
    } catch (...) {
        raiseChained(QStringLiteral("RefreshMainGrid"));
    }
}

void Sample_pick::InitControl()
{
    try {
        // The results are cleared before the list is loaded, so a failed load or a cancelled
        // dialog leaves SD_Code at 0, which means no choice.
        ml_SDCode = 0;
        ml_SDQty = 0;
        ms_SDGDesc.clear();
        ms_SDDesc.clear();
        RefreshMainGrid();
    } catch (...) {
        raiseChained(QStringLiteral("InitControl"));
    }
}

void Sample_pick::Unload_Q_Com()
{
    try {
        // Only the grid is released; the results stay readable.
        grd_main->Unload_Q_Com();
    } catch (...) {
        raiseChained(QStringLiteral("UnLoad_Q_Com"));
    }
}

// ---- OK and Cancel ------------------------------------------------------------------------------

void Sample_pick::valid_upd_Click()
{
    if (grd_main->SelectedCount() == 0) {
        MessageBox::show(QStringLiteral("Please select a line."), MessageBox::vbOKOnly);
        return;
    }
    // The whole-number columns read as whole numbers (rounded) and as nothing beyond 32 bits. A
    // code of 0 would tell the caller that nothing was chosen: such a line is refused, not lost.
    const Value code = grd_main->SelectedLine(0, Value("SD_code"));
    const Value stock = grd_main->SelectedLine(0, Value("SD_Qty"));
    // The blank test stands before toInt, so a blank code is never converted. A quantity of 0 is
    // accepted; only a blank one is refused.
    if (code.isBlank() || code.toInt() == 0 || stock.isBlank()) {
        MessageBox::show(QStringLiteral("The selected line holds no valid sample code or quantity."),
                         MessageBox::vbOKOnly + MessageBox::vbExclamation);
        return;
    }
    // The results are written only once the line has passed, so a refused line leaves them as they
    // were.
    ms_SDGDesc = grd_main->SelectedLine(0, Value("SDG_Desc")).toText();
    ms_SDDesc = grd_main->SelectedLine(0, Value("SD_desc")).toText();
    ml_SDQty = stock.toInt();
    ml_SDCode = code.toInt();
    accept();
}

void Sample_pick::quit_upd_Click()
{
    reject();
}
