// The catalogue's frame: its controls as placed at design time, what the host sets and calls,
// set-up and release.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueLayout.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/text/LocaleText.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using CatalogueLayout::Design;
using CatalogueLayout::Kind;

// Creates one control from its design entry. Elements of a control array are named with their
// index, such as "txt_smpQty(0)", and single controls, with a negative index, by name alone. The
// parent owns the widget, so callers keep plain pointers.
template <class T> T* made(QWidget* parent, const Design& d)
{
    auto* widget = new T(parent);
    widget->setObjectName(d.index < 0 ? QLatin1String(d.name)
                                      : QStringLiteral("%1(%2)").arg(QLatin1String(d.name)).arg(d.index));
    Twips::place(widget, d.left, d.top, d.width, d.height);
    if (*d.tag)
        ControlType::setTag(widget, QLatin1String(d.tag));
    // Hiding explicitly keeps the control hidden when its frame is shown later.
    if (!d.visible)
        widget->hide();
    return widget;
}

} // namespace

// Builds all controls from the design table, stores each in its member or control array, and
// connects the handlers last, so that filling in captions and limits here sets none of them off.
// No database is needed yet; that part waits for Load_Q_Com.
VobSample::VobSample(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("VobSample"));
    resize(Twips::toPixelsX(CatalogueLayout::DesignWidth), Twips::toPixelsY(CatalogueLayout::DesignHeight));

    tlb_main = new ToolbarControl(this);
    tlb_main->setObjectName(QStringLiteral("tlb_main"));
    Twips::place(tlb_main, 0, 0, 10275, 690);
    // Both frames cover the same area below the toolbar, which is 690 twips high. Frame 0 holds
    // the list and frame 1 the detail, which starts hidden.
    for (int index = 0; index < 2; ++index) {
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QStringLiteral("frm_frames(%1)").arg(index));
        frame->setProperty("Index", index);
        Twips::place(frame, 0, 690, CatalogueLayout::DesignWidth, CatalogueLayout::DesignHeight - 690);
        frm_frames << frame;
    }
    frm_frames.at(1)->hide();

    for (const Design& d : CatalogueLayout::design()) {
        // Entries that belong to neither frame go into frm_stock, which is itself created by this
        // loop. Its entry must therefore come before those of the stock controls, or they would be
        // made without a parent.
        QWidget* parentFrame = d.place == CatalogueLayout::Place::ListFrame ? frm_frames.at(0)
                               : d.place == CatalogueLayout::Place::DetailFrame
                                   ? frm_frames.at(1)
                                   : static_cast<QWidget*>(frm_stock);
        const QString name = QLatin1String(d.name);
        switch (d.kind) {
        case Kind::Label:
        case Kind::BoldLabel: {
            auto* label = made<QLabel>(parentFrame, d);
            label->setText(QString::fromUtf8(d.caption));
            if (d.kind == Kind::BoldLabel) {
                QFont bold = label->font();
                bold.setBold(true);
                label->setFont(bold);
            }
            lbl_labels.adopt(d.index, label);
            break;
        }
        case Kind::TextBox: {
            auto* text = made<QLineEdit>(parentFrame, d);
            // Index 0 marks the first element of a stock row array; other text boxes are single
            // members. The last branch of each choice takes any name not listed, so a new text box
            // in the design table needs its own branch here, or it would replace txt_spare4 or be
            // adopted as txt_smpMax.
            if (d.index == 0) {
                (name == QLatin1String("txt_smpQty")   ? txt_smpQty
                 : name == QLatin1String("txt_smpMin") ? txt_smpMin
                                                       : txt_smpMax)
                    .adopt(0, text);
            } else {
                QLineEdit** member = name == QLatin1String("txt_sample")     ? &txt_sample
                                     : name == QLatin1String("txt_price")    ? &txt_price
                                     : name == QLatin1String("txt_dropDate") ? &txt_dropDate
                                     : name == QLatin1String("txt_spare1")   ? &txt_spare1
                                     : name == QLatin1String("txt_spare2")   ? &txt_spare2
                                     : name == QLatin1String("txt_spare3")   ? &txt_spare3
                                                                             : &txt_spare4;
                *member = text;
            }
            break;
        }
        case Kind::CheckBox: {
            auto* box = made<QCheckBox>(parentFrame, d);
            box->setText(QString::fromUtf8(d.caption));
            if (d.index == 0)
                chk_smpDpt.adopt(0, box);
            else
                *(name == QLatin1String("chk_OvixProduct") ? &chk_OvixProduct
                  : name == QLatin1String("chk_internet")  ? &chk_internet
                                                           : &chk_dropFlag) = box;
            break;
        }
        case Kind::Button:
            btn_qtyAddj.adopt(0, made<QPushButton>(parentFrame, d))->setText(QString::fromUtf8(d.caption));
            break;
        case Kind::Combo: {
            auto* combo = made<KelCombobox>(parentFrame, d);
            // As with the text boxes, an unlisted name would end up in cbo_sampleDepartment.
            if (d.index == 0) {
                cbo_UOM.adopt(0, combo);
            } else {
                *(name == QLatin1String("cbo_dropped")       ? &cbo_dropped
                  : name == QLatin1String("cbo_yearFoAct")   ? &cbo_yearFoAct
                  : name == QLatin1String("cbo_SmpType")     ? &cbo_SmpType
                  : name == QLatin1String("cbo_SmpCategory") ? &cbo_SmpCategory
                  : name == QLatin1String("cbo_market")      ? &cbo_market
                  : name == QLatin1String("cbo_group")       ? &cbo_group
                  : name == QLatin1String("cbo_category")    ? &cbo_category
                  : name == QLatin1String("cbo_currency")    ? &cbo_currency
                                                             : &cbo_sampleDepartment) = combo;
            }
            break;
        }
        case Kind::Grid:
            grd_samples = made<KelGrid>(parentFrame, d);
            break;
        case Kind::CheckView:
            cvw_markets = made<KelCheckView>(parentFrame, d);
            break;
        case Kind::Frame:
            // From here on the stock controls have their parent.
            frm_stock = made<QGroupBox>(parentFrame, d);
            frm_stock->setTitle(QString::fromUtf8(d.caption));
            break;
        }
    }
    txt_price->setMaxLength(10);

    // A box ticked or cleared by the program runs the tick handling as a click does.
    chk_smpDpt.onEach(&QCheckBox::stateChanged, [this](int index) { chk_smpDpt_Click(index); });
    // One handler serves a whole array and receives the index of the element that sent the signal.
    btn_qtyAddj.onEach(&QPushButton::clicked, [this](int index) { btn_qtyAddj_Click(index); });
    txt_smpMin.onEach(&QLineEdit::textChanged, [this](int index) { txt_smpMin_Change(index); });
    txt_smpMax.onEach(&QLineEdit::textChanged, [this](int index) { txt_smpMax_Change(index); });
    ConnectHandlers();
}

// The child widgets are deleted by Qt through their parent. Unload_Q_Com is not called from here,
// so the host has to do it beforehand.
VobSample::~VobSample() = default;

float VobSample::Left() const
{
    return float(Twips::fromPixelsX(x()));
}

void VobSample::setLeft(float twips)
{
    // Before set-up is complete only the widget itself moves; Load_Q_Com does the first layout.
    // The other position and size setters work the same way.
    move(Twips::toPixelsX(twips), y());
    if (mb_Initialized)
        InitCtrlSize();
}

float VobSample::Top() const
{
    return float(Twips::fromPixelsY(y()));
}

void VobSample::setTop(float twips)
{
    move(x(), Twips::toPixelsY(twips));
    if (mb_Initialized)
        InitCtrlSize();
}

float VobSample::Width() const
{
    return float(Twips::fromPixelsX(width()));
}

void VobSample::setWidth(float twips)
{
    resize(Twips::toPixelsX(twips), height());
    if (mb_Initialized)
        InitCtrlSize();
}

float VobSample::Height() const
{
    return float(Twips::fromPixelsY(height()));
}

void VobSample::setHeight(float twips)
{
    resize(width(), Twips::toPixelsY(twips));
    if (mb_Initialized)
        InitCtrlSize();
}

// Sets all four values with a single new layout, where the separate setters would run one each.
void VobSample::Move(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
    if (mb_Initialized)
        InitCtrlSize();
}

void VobSample::setUcode(int al_Ucode)
{
    if (al_Ucode == 0) {
        // The error is built but not thrown, so the host gets the error box and no exception.
        ShowError(QStringLiteral("UCode(Let)"),
                  KelError(KelErrors::ApplicationError,
                           QStringLiteral("Wrong argument value (UCode=0). Check user settings please.")));
        return;
    }
    ml_Ucode = al_Ucode;
}

// Runs the set-up in a fixed order: rights and language first, then the database for the controls,
// their own loading, the components, captions and layout, and last the list and the screen state.
// setDB must have been called before, and the language and user set, since the steps read them.
bool VobSample::Load_Q_Com()
{
    try {
        ml_RecordCursor = 0;
        mt_Rights.Flags = 0;
        mb_Loading = true;
        // Thrown inside the try, so a missing database is reported in the error box and gives
        // false like other KelErrors.
        if (!mo_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);

        ms_DecimalSeparator = LocaleText::decimalSeparator();
        // A locale without a grouping character leaves the separator held before in place.
        if (const QString thousand = LocaleText::groupSeparator(); !thousand.isEmpty())
            ms_ThousandSeparator = thousand;

        GetUserRight(mt_Rights);
        // A pure administrator works in the master language, whatever he logged in with.
        if (mt_Rights.Flags == CatalogueRights::Administrator)
            ms_Language = QStringLiteral("E");

        // Each control gets the database before any of them is loaded below.
        for (KelCombobox* combo : {cbo_market, cbo_sampleDepartment, cbo_SmpType, cbo_group, cbo_category,
                                   cbo_currency, cbo_dropped, cbo_yearFoAct, cbo_SmpCategory})
            combo->setKelDb(mo_db);
        cvw_markets->setKelDb(mo_db);
        tlb_main->setKelDb(mo_db);
        grd_samples->setKelDb(mo_db);

        for (KelCombobox* combo : {cbo_market, cbo_sampleDepartment, cbo_SmpType, cbo_SmpCategory, cbo_group,
                                   cbo_category, cbo_currency, cbo_dropped, cbo_yearFoAct})
            combo->Load_Q_Com();
        cvw_markets->Load_Q_Com();
        // Without its icon library the toolbar shows no pictures; the catalogue works on.
        tlb_main->Load_Q_Com();
        grd_samples->Load_Q_Com();

        tlb_main->setLanguage(ms_Language);
        InitComponents();
        // Collected after InitComponents, so that controls added there are included in the
        // captions and character set.
        const QList<QObject*> controls = controlsCollection();
        LoadLabels(controls, QStringLiteral("Vob_Sample"), ms_Language);
        ChangeCharset(controls, QString::number(GetCodePageFromLanguage(*mo_db, ms_Language)));
        InitCtrlSize();
        // With a department already selected, the list is not filled from here. Otherwise it is
        // asked for with zeros and an empty market.
        if (!cbo_sampleDepartment->SelectedItem())
            FillSampleGrid(grd_samples, 0, 0, QString(), 0, Language_codeToolBar(), true);
        UpdateUI(QStringLiteral("SampleDoc.Main"));

        // Set only after the layout and the first state have succeeded; from now on each change of
        // position or size lays the controls out again.
        mb_Initialized = true;
        mb_Loading = false;
        return true;
    } catch (const KelError& error) {
        // Only KelError is turned into a box and false; other exceptions go on to the host.
        ShowError(QStringLiteral("Load_Q_Com()"), error);
        return false;
    }
}

// Unloads the controls while the database pointer is still set and clears it afterwards. The host
// must call setDB again before another Load_Q_Com.
bool VobSample::Unload_Q_Com()
{
    try {
        for (KelCombobox* combo : {cbo_market, cbo_sampleDepartment, cbo_SmpType, cbo_SmpCategory, cbo_group,
                                   cbo_category, cbo_currency, cbo_dropped, cbo_yearFoAct})
            combo->Unload_Q_Com();
        tlb_main->Unload_Q_Com();
        grd_samples->Unload_Q_Com();
        cvw_markets->Unload_Q_Com();
        mo_db = nullptr;
        return true;
    } catch (...) {
        // The cursor has to be closed before mo_db is cleared, as closing goes through it. The
        // error is then raised again under this procedure's name, so a failure reaches the host as
        // an exception and not as false.
        if (ml_RecordCursor != 0 && mo_db)
            mo_db->Close(ml_RecordCursor);
        ml_RecordCursor = 0;
        mo_db = nullptr;
        Globals::RaiseGlobalError(QStringLiteral("Unload_Q_Com()"));
    }
}

QList<QObject*> VobSample::controlsCollection() const
{
    return ControlType::controls(this);
}

QList<QObject*> VobSample::labels() const
{
    QList<QObject*> list;
    // Walks the indexes the array really has, so gaps in the numbering do no harm.
    for (int index : lbl_labels.indexes())
        list << lbl_labels(index);
    return list;
}
