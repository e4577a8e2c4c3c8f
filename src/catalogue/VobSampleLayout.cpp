// The catalogue's components: their wiring at set-up, the stock rows, the layout for the
// control's size, the screen texts and the character set of the shown language.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueRequests.h"
#include "catalogue/SampleFields.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace {

// Two characters that divide the parts of a combined text. LoadLabels skips both by using the
// separator's size.
const QString PartSeparator = QStringLiteral("\u00AE\u00A9");

// Layout sums are done in twips, and Qt reports pixels. Rounding goes to the nearest whole twip;
// the horizontal and vertical scales are kept apart because they may differ.
int twipsX(int pixels)
{
    return int(std::lround(Twips::fromPixelsX(pixels)));
}

int twipsY(int pixels)
{
    return int(std::lround(Twips::fromPixelsY(pixels)));
}

// A department's name may be wider than its row's box: the box then takes the largest smaller
// size of its font (down to 6 points) in which the name fits; a name still too wide is cut with
// an ellipsis and shown whole in the box's tip, so that rows stay told apart.
void fitCaption(QCheckBox* box)
{
    constexpr double SmallestPoints = 6.0;
    // Once a name has been cut, the box's text holds only the shortened form and the tip holds the
    // whole name. Measuring the tip first keeps a second call from cutting the cut text again.
    const QString name = box->toolTip().isEmpty() ? box->text() : box->toolTip();
    QStyleOptionButton option;
    option.initFrom(box);
    const int textLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    // What is left for the text after the tick mark, less 4 pixels of slack: a box 120 wide whose
    // text starts at 20 leaves 96.
    const double room = box->width() - textLeft - 4;
    QFont font = box->font();
    // Qt gives -1 as the point size of a font set in pixels. The loop below counts in points, so
    // the size in effect is fetched first.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    // Goes down in half points and tests the next size before taking it: from 7 it may reach 6.5
    // and 6, but never 5.5.
    while (QFontMetricsF(font).horizontalAdvance(name) > room && font.pointSizeF() - 0.5 >= SmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    box->setFont(font);
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(name) <= room)
        return;
    // The tip must take the whole name before the text is cut, as the next call reads it from
    // there.
    box->setToolTip(name);
    box->setText(metrics.elidedText(name, Qt::ElideRight, room));
}

// QAbstractButton covers push buttons, option buttons and check boxes alike. A control of another
// class is left alone without an error.
void setCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

} // namespace

// Sets the components up in a fixed order: toolbar, tags, grid, list requests, market view and
// stock rows. The connection must be set beforehand, because LoadToolbars uses it at once. The
// tags given here are the keys by which LoadLabels later finds each control's text.
void VobSample::InitComponents()
{
    try {
        LoadToolbars();

        ControlType::setTag(frm_frames.at(0), QStringLiteral("frm_main"));
        ControlType::setTag(frm_frames.at(1), QStringLiteral("frm_detail"));
        for (KelCombobox* combo : {cbo_market, cbo_SmpType, cbo_SmpCategory, cbo_group, cbo_category,
                                   cbo_currency, cbo_dropped, cbo_yearFoAct, cbo_sampleDepartment})
            combo->setTag(CatalogueLayout::comboTag(combo->objectName()));
        ControlType::setTag(grd_samples, QStringLiteral("grd_samples"));
        // Lists are left out because their tags come from comboTag above; the other controls carry
        // the name of their field.
        for (const SampleFields::Field& f : SampleFields::fields()) {
            if (f.kind != SampleFields::Kind::Combo)
                ControlType::setTag(findChild<QObject*>(f.control), f.field);
        }
        // Only labels 0 to 12 and 19 get a tag; 13 to 18 stay as they are.
        for (int index = 0; index <= 19; ++index) {
            if (index <= 12 || index == 19)
                ControlType::setTag(lbl_labels(index), CatalogueLayout::labelTag(index));
        }
        ControlType::setTag(cvw_markets, QStringLiteral("cvw_markets"));

        // A limit of 0 means that none is set, and the price is left out. The result of findChild
        // is used unchecked, so a field with a limit must belong to an existing line edit.
        for (const SampleFields::Field& f : SampleFields::fields()) {
            if (f.maxLength > 0 && f.control != QLatin1String("txt_price"))
                findChild<QLineEdit*>(f.control)->setMaxLength(f.maxLength);
        }

        grd_samples->setUnBound(false);
        grd_samples->setFreeSelect(false);
        grd_samples->setAllowSort(true);
        grd_samples->setAllowExcelExport(true);
        grd_samples->setExportTitles(true);
        grd_samples->setMultiSelect(false);
        grd_samples->setTitle(QStringLiteral("#Samples"));
        ValueList columns;
        for (const QString& definition : CatalogueLayout::sampleColumns())
            columns.push_back(Value(definition));
        // The column definitions go over as one array; a refusal ends the set-up with an error, as
        // the grid would have no usable columns.
        if (!grd_samples->SetColumns(Value(columns)))
            throw KelError::runtime(KelErrors::ApplicationError, QStringLiteral("grd_samples.SetColumns"));

        cbo_market->setFirstBlankItem(true);
        cbo_market->setRequest(CatalogueRequests::marketFilter(mt_Rights.Flags, ms_Language));
        // Administrators and stock managers start with the catalogue shown in the master language.
        if (mt_Rights.Flags & (CatalogueRights::Administrator | CatalogueRights::StockManager))
            tlb_main->setLanguage(QStringLiteral("E"));

        cbo_SmpType->setFirstBlankItem(true);
        cbo_SmpType->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("exec Vob_E_SampleDocGroup_cbo"), ms_Language));
        cbo_SmpCategory->setFirstBlankItem(true);
        cbo_SmpCategory->setRequest(QString());
        // No blank entry for group, category and currency, in contrast to the market and type
        // lists above: Item_Check insists on a choice in these three.
        cbo_group->setFirstBlankItem(false);
        cbo_group->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("exec Vob_E_SampleDocGroup_cbo"), ms_Language));
        cbo_category->setFirstBlankItem(false);
        cbo_category->setRequest(QString());
        cbo_currency->setFirstBlankItem(false);
        cbo_currency->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("exec currencies_cbo2"), ms_Language));
        cbo_yearFoAct->setRequest(CatalogueRequests::years());
        cbo_dropped->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("EXEC Q_References_ML_Lst 4,"), ms_Language));
        cbo_sampleDepartment->setFirstBlankItem(true);
        cbo_sampleDepartment->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("EXEC Vob_SampleDepartment_lst"), ms_Language));

        cvw_markets->setRoleCount(2);
        cvw_markets->setDriven_By(QStringLiteral("Project"));
        cvw_markets->setCommon_List_Load(true);
        cvw_markets->setType_Of_Key(0);
        // Names and values are matched by position, so both lists must keep the same order and
        // length. For language E and user 12 the values read "0®©E®©12".
        cvw_markets->setCalling_Key_Fields(QStringLiteral("SD_code") + PartSeparator +
                                           QStringLiteral("LANG_CODE") + PartSeparator +
                                           QStringLiteral("U_Code"));
        cvw_markets->setCalling_Key_Values(QStringLiteral("0") + PartSeparator + ms_Language + PartSeparator +
                                           QString::number(ml_Ucode));
        cvw_markets->setHideColumnHeaders(false);
        cvw_markets->setLink_Key_Fields(QStringLiteral("LMK_code"));
        if (!cvw_markets->SetRoleList(CatalogueLayout::marketRoleLists()))
            throw KelError(1, QStringLiteral("Setting CheckView parameters failed."),
                           QStringLiteral("cvw_markets.SetRoleList"));
        cvw_markets->LoadConstants(1, CatalogueLayout::marketCaptions(), 1);
        // Only the width is settled here. InitCtrlSize keeps it and works out the height from the
        // frame.
        cvw_markets->resize(Twips::toPixelsX(3550), cvw_markets->height());
        cvw_markets->setSynchronize_View(true);
        cvw_markets->setComboVisible(false);

        // Has to come before the search below, because InitStockRows loads the department list
        // that is searched. Department 0 means that there is none to select.
        InitStockRows();
        if (mt_Rights.Department != 0)
            cbo_sampleDepartment->SearchItem(Value(mt_Rights.Department));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("InitComponents()"));
    }
}

// One row of stock controls per entry of the department list, in list order, each one step below
// the one before; a department's code is the index of its row's controls.
void VobSample::InitStockRows()
{
    // The list is loaded here because the rows are built from its entries, which are counted from
    // 1.
    cbo_sampleDepartment->Load();
    const int entries = cbo_sampleDepartment->Count();
    for (int position = 1; position <= entries; ++position) {
        const KelComboItem* entry = cbo_sampleDepartment->ComboItems(position);
        // An entry without a key, such as the blank one, gets no row. Its position is still used
        // up, so the rows after it do not move up.
        if (!entry || entry->Key().toText().isEmpty())
            continue;
        const int department = entry->Key().toInt();
        // Takes left, width and height from the design of element 0; only the top depends on the
        // position. The design is used unchecked, so the name must be one that designOf knows.
        auto place = [&](QWidget* element, const char* name) {
            const CatalogueLayout::Design* model = CatalogueLayout::designOf(QLatin1String(name), 0);
            Twips::place(element, model->left, CatalogueLayout::stockRowTop(model->top, position),
                         model->width, model->height);
            element->show();
        };
        QCheckBox* box = chk_smpDpt.Load(department);
        place(box, "chk_smpDpt");
        // The full name goes in here; InitCtrlSize shortens it later if the box is too narrow.
        box->setText(entry->DisplayText());
        place(txt_smpQty.Load(department), "txt_smpQty");
        place(txt_smpMin.Load(department), "txt_smpMin");
        place(txt_smpMax.Load(department), "txt_smpMax");
        KelCombobox* unit = cbo_UOM.Load(department);
        place(unit, "cbo_UOM");
        unit->Load_Q_Com();
        // Each unit list is a control of its own and needs its connection and request before
        // Load() can fill it.
        unit->setKelDb(mo_db);
        unit->setFirstBlankItem(false);
        unit->setTag(CatalogueLayout::comboTag(QStringLiteral("cbo_UOM")));
        unit->setRequest(
            CatalogueRequests::withLanguage(QStringLiteral("EXEC unit_of_measure_cbo"), ms_Language));
        unit->Load();
        QPushButton* button = btn_qtyAddj.Load(department);
        place(button, "btn_qtyAddj");
        // The caption is copied from the template button at index 0, so the rows show whatever
        // text that button has at this moment.
        button->setText(btn_qtyAddj(0)->text());
    }
}

// Works from top to bottom in twips, and each step measures what the one before has placed:
// toolbar, frames, then the grid and the market view inside them. Changing the order would make
// later steps use old sizes.
void VobSample::InitCtrlSize()
{
    try {
        const int width = twipsX(this->width());
        const int height = twipsY(this->height());
        // The height given here is provisional; the real one is read back below, after the toolbar
        // has handled its resize.
        Twips::place(tlb_main, 0, 0, width, height - 120);
        // The toolbar takes the height of its buttons as it handles its resize, which Qt keeps
        // back while the catalogue's tab is hidden: hand it over now, the frames go below it.
        if (!tlb_main->isVisible()) {
            QResizeEvent resized(tlb_main->size(), tlb_main->size());
            QCoreApplication::sendEvent(tlb_main, &resized);
        }
        const int top = twipsY(tlb_main->y()) + twipsY(tlb_main->height());
        // Both frames get the same rectangle, the whole area below the toolbar, so they lie over
        // each other.
        for (QGroupBox* frame : frm_frames)
            Twips::place(frame, 0, top, width, height - top);

        const int frameWidth = twipsX(frm_frames.at(0)->width());
        const int frameHeight = twipsY(frm_frames.at(0)->height());
        // The grid starts one margin below the market list and keeps a margin at the left, right
        // and bottom. With a margin of 60, a frame 9000 wide would give a grid of 8880.
        const int gridTop =
            twipsY(cbo_market->y()) + twipsY(cbo_market->height()) + CatalogueLayout::GridMargin;
        Twips::place(grd_samples, CatalogueLayout::GridMargin, gridTop,
                     frameWidth - 2 * CatalogueLayout::GridMargin,
                     frameHeight - gridTop - CatalogueLayout::GridMargin);

        const int detailHeight = twipsY(frm_frames.at(1)->height());
        // Position and width are written back unchanged; only the height follows the frame, ending
        // one margin above its lower edge.
        Twips::place(cvw_markets, twipsX(cvw_markets->x()), twipsY(cvw_markets->y()),
                     twipsX(cvw_markets->width()),
                     detailHeight - twipsY(cvw_markets->y()) - CatalogueLayout::GridMargin);
        // Index 0 is the template row, which stands for no department and needs no fitting.
        for (int department : chk_smpDpt.indexes()) {
            if (department != 0)
                fitCaption(chk_smpDpt(department));
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("InitCtrlSize()"));
    }
}

// Returns true or leaves by an error; it never returns false. The cursor is closed on both ways
// out.
bool VobSample::LoadToolbars()
{
    int cursor = 0;
    try {
        cursor = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::toolbar(0, 1));
        // Without a definition row the toolbar gets an empty definition and shows no buttons.
        const QString definition = mo_db->GetFields(cursor, Value("Toolbar_info")).toText();
        // Starts in the user's language. InitComponents calls this first and may then switch the
        // toolbar to "E", a choice that a later call would undo.
        tlb_main->setLanguage(ms_Language);
        tlb_main->SetToolbarInfoStringParameters(definition, QStringLiteral("088"));
        tlb_main->DisplayFace(QStringLiteral("0"));
        mo_db->Close(cursor);
        return true;
    } catch (...) {
        if (cursor != 0)
            mo_db->Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("LoadToolbars()"));
    }
}

// Looks up each tagged control's text in one result set and applies it by the control's type. A
// control without a tag or without a text row keeps what it shows, so a gap in the translations
// does not blank the screen.
void VobSample::LoadLabels(const QList<QObject*>& aControls, const QString& as_ScreenName,
                           const QString& as_LanguageCode)
{
    int cursor = 0;
    try {
        if (!mo_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        cursor = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::screenTexts(as_ScreenName, as_LanguageCode));
        // Find moves the cursor to the row from which the text is then read. No row gives nullopt,
        // which differs from an empty text: that one is applied and clears the caption.
        auto textOf = [&](const QString& tag) -> std::optional<QString> {
            if (mo_db->Find(cursor, Value("FIELD_NAME"), Value(tag), 0, 1) < 0)
                return std::nullopt;
            return mo_db->GetFields(cursor, Value("LOCAL_TEXT")).toText();
        };
        // Type names are compared in capitals, so these entries must be written in capitals too.
        static const QStringList captionTypes = {QStringLiteral("LABEL"), QStringLiteral("FRAME"),
                                                 QStringLiteral("COMMANDBUTTON"),
                                                 QStringLiteral("OPTIONBUTTON"), QStringLiteral("CHECKBOX")};
        for (QObject* control : aControls) {
            const QString tag = ControlType::tag(control);
            if (tag.isEmpty())
                continue;
            const QString type = ControlType::typeName(control).toUpper();
            if (captionTypes.contains(type)) {
                if (const auto text = textOf(tag))
                    setCaption(control, *text);
            } else if (type == QLatin1String("KELGRID")) {
                if (const auto text = textOf(tag)) {
                    // The list's title first, then one title per column.
                    const qsizetype split = text->indexOf(PartSeparator);
                    // Without a separator the title cannot be told from the column titles, so the
                    // text is refused as a whole.
                    if (split < 0)
                        throw KelError::runtime(KelErrors::InvalidProcedureCall);
                    auto* grid = qobject_cast<KelGrid*>(control);
                    // "Samples®©Code®©Name" splits at 7: "Samples" is the list's title, and from 9
                    // on "Code®©Name" goes over as the column titles. The last argument tells the
                    // two calls apart, 0 for the title and 1 for the columns.
                    grid->LoadConstants(1, text->left(split) + PartSeparator + QStringLiteral("LEFT"), 0);
                    grid->LoadConstants(1, text->mid(split + PartSeparator.size()), 1);
                }
            } else if (type == QLatin1String("KELCHECKVIEW")) {
                if (const auto text = textOf(tag)) {
                    // The view receives its text unsplit and divides it itself; a refusal ends the
                    // loading with an error.
                    if (!qobject_cast<KelCheckView*>(control)->LoadConstants(1, *text, 1))
                        throw KelError(KelErrors::ApplicationError, QStringLiteral("Screen constant error."),
                                       QStringLiteral("KelCheckView.LoadConstants"));
                }
            }
        }
        mo_db->Close(cursor);
    } catch (...) {
        if (cursor != 0)
            mo_db->Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("LoadLabels"));
    }
}

// The inner handler turns just one error into a result, the wrong row count; the outer one passes
// the rest on under this method's name.
int VobSample::GetCodePageFromLanguage(KelDb& ao_db, const QString& as_LanguageCode)
{
    try {
        try {
            return Value(Globals::GetCodePageFromLanguage(ao_db, as_LanguageCode)).toInt();
        } catch (const KelError& error) {
            // A language without a row has no code page of its own: the callers' 0 (Western).
            if (error.number() == Globals::WrongRowCount)
                return 0;
            // Reaches the outer handler, not the caller directly, so the method's name is still
            // added.
            throw;
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetCodePageFromLanguage()"));
    }
}

int VobSample::GetCharSetFromCodePage(int al_CodePage)
{
    return Globals::GetCharSetFromCodePage(al_CodePage);
}

int VobSample::GetLCIDFromCodePage(int al_CodePage)
{
    return int(KelColumn::GetLCIDFromCodePage(al_CodePage));
}

// Changes fonts only for a readable number, and no failure reaches the caller.
void VobSample::ChangeCharset(const QList<QObject*>& aControls, const QString& as_CodePage)
{
    try {
        bool whole = false;
        // Blanks around the number are accepted: " 1252 " gives 1252. Texts such as "12a" leave
        // `whole` false, and then no font is touched.
        const int codePage = as_CodePage.trimmed().toInt(&whole);
        if (as_CodePage.isEmpty() || !whole)
            return;
        Globals::ChangeCharset(aControls, codePage);
    } catch (...) {
        // Fonts are a matter of looks: a control that refuses keeps its own.
    }
}
