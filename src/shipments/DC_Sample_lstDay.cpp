// The shipment list: the preparation for display, the day's grids, the user's rights, the row
// colours, the calendar and the type filter.

#include "shipments/DC_Sample_lst.h"

#include "controls/calendar/Q_calocx.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxValues.h"
#include "controls/grid/KelGrid.h"
#include "controls/grid/LoadLabels.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLocale>

namespace {

// Joins the fields of a packed grid setting. An empty last field still leaves a trailing
// separator, so the number of fields stays fixed.
const QString PackedSeparator = QStringLiteral("\u00AE\u00A9");
// The first shown day of the calendar's zero date: no date.
const QDate ZeroDate(1899, 12, 30);

// A null or non-numeric value counts as not one, so a row without a usable IsMaster flag is
// treated as a detail row.
bool isOne(const Value& v)
{
    return v.isNumeric() && !v.isNull() && v.toDouble() == 1.0;
}

} // namespace

// The order matters: columns and master/detail settings are in place before RefreshMainGrid loads
// rows, and Permission fills m_rights before ApplyButtonRights reads them.
void DC_Sample_lst::InitControl()
{
    try {
        grd_main->ClearGrid();
        grd_main->ResetGrid();
        if (!grd_main->SetColumns(mv_GridColumns))
            MessageBox::show(QStringLiteral("Grid not initialized!"), MessageBox::vbOKOnly);
        // Without a detail request the grid gets no master/detail set-up at all.
        if (!ms_DetailRequest.isEmpty()) {
            // The fields are positional: ten entries give nine separators, the last entry being
            // empty. IsMaster is the same column that grd_main_RowLoaded reads to colour the rows.
            grd_main->setMasterDetailSetting(QStringList{"IsMaster", "MasterDetail", "SubCount", "1", "0",
                                                         QString::number(ShipmentListRules::MasterRowColour),
                                                         QString::number(ShipmentListRules::DetailRowColour),
                                                         "MINUS", "PLUS", QString()}
                                                 .join(PackedSeparator));
            grd_main->setMasterDetailRequest(ms_DetailRequest);
            grd_main->setRequestLoadDetails(true);
        }
        Globals::LoadLabelsFromRequest(*KelDb(), frm_DC_Samples_lst, ms_ScreenConstantRequest,
                                       QStringLiteral("DC_Sample_lst"));
        cal_shippingDay->setOpening_toward_top(1);
        // The calendar takes day/month/year whatever the locale, so 5 March 2024 is passed as
        // 05/03/2024; the grid title uses the locale's short format instead.
        cal_shippingDay->setDate_courte(md_ShippingDay.toString(QStringLiteral("dd/MM/yyyy")));
        RefreshMainGrid(md_ShippingDay);
        Permission();
        tlb_main->DisplayFace(QStringLiteral("0"));
        ApplyButtonRights();
        // Set last, so a first set-up that throws on the way leaves Prepared() false.
        mb_Prepared = true;
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("InitControl"));
    }
}

void DC_Sample_lst::ApplyButtonRights()
{
    for (const ShipmentListRules::ButtonRight& b : ShipmentListRules::ButtonsByRights(m_rights))
        tlb_main->setButtonVisible(b.role, b.visible);
}

QString DC_Sample_lst::ShippingDayText(const QDate& ad_Day) const
{
    return QLocale().toString(ad_Day, QLocale::ShortFormat);
}

// The type comes from the combobox at the moment of the call, so callers pass only the day. Both
// values go through the SQL helpers before they replace the placeholders.
QString DC_Sample_lst::FillDayRequest(const QString& as_Request, const QDate& ad_Date)
{
    const QString type = m_helpers.SqlStr(Value(Globals::GetComboKey(*cbo_tt_code)), 0, true);
    const QString date = m_helpers.SqlDate(Value(ad_Date));
    return Globals::fillTemplate(as_Request,
                                 {{QStringLiteral("$TT_CODE$"), type}, {QStringLiteral("$DATE$"), date}});
}

// A load that returns false is reported but does not stop the rest: the title and the unit totals
// still follow the requested day.
void DC_Sample_lst::RefreshMainGrid(const QDate& ad_Date)
{
    try {
        if (!grd_main->Load(Value(FillDayRequest(ms_GridRequest, ad_Date)), false, 0, false, false))
            MessageBox::show(QStringLiteral("Grid not loaded!"), MessageBox::vbOKOnly);
        grd_main->setTitle(m_helpers.GetMsgTextEx(
            5291, ms_Language, QStringLiteral("#Ship from $DC_NAME$ - Shipping date : $SHIPPING_DATE$"),
            {{QStringLiteral("$DC_NAME$"), ms_DCName},
             {QStringLiteral("$SHIPPING_DATE$"), ShippingDayText(ad_Date)}}));
        // The totals are optional; with no summary request their grid is hidden and never loaded.
        if (ms_SummaryRequest.isEmpty()) {
            grd_UOM->hide();
            return;
        }
        if (!grd_UOM->Load(Value(FillDayRequest(ms_SummaryRequest, ad_Date)), true))
            MessageBox::show(QStringLiteral("Grid not loaded!"), MessageBox::vbOKOnly);
        grd_UOM->show();
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("RefreshMainGrid"));
    }
}

void DC_Sample_lst::Permission()
{
    int cursor = 0;
    try {
        // Cleared before the query, so a failure leaves the default rights rather than those of an
        // earlier call.
        m_rights = {};
        ::KelDb& db = *KelDb();
        cursor = m_helpers.OpenSQLSafe(ms_SecurityRequest);
        QStringList actions;
        for (db.First(cursor); !db.Eof(cursor); db.Next(cursor))
            actions << db.GetFields(cursor, Value(QStringLiteral("Action"))).toText();
        db.Close(cursor);
        // Zero marks the cursor as closed, so the handler below does not close it a second time if
        // RightsOf throws.
        cursor = 0;
        m_rights = ShipmentListRules::RightsOf(actions);
    } catch (...) {
        if (cursor != 0 && KelDb())
            KelDb()->Close(cursor);
        m_helpers.RaiseError(QStringLiteral("Permission()"));
    }
}

// Relies on rows arriving from the top down. For master, detail, detail, master, the first master
// is coloured with count 1, both details copy it in turn, and the last master gets count 2.
void DC_Sample_lst::grd_main_RowLoaded(int al_Row)
{
    try {
        // Row 0 starts a new load, so the count of masters begins again.
        if (al_Row == 0)
            ml_MasterCount = 0;
        if (!isOne(grd_main->Data(al_Row, Value(QStringLiteral("IsMaster"))))) {
            // A detail row takes the colour of the row above it.
            if (al_Row > 0)
                grd_main->setLineColor(al_Row, grd_main->LineColor(al_Row - 1));
            return;
        }
        ++ml_MasterCount;
        grd_main->setLineColor(
            al_Row, ShipmentListRules::MasterColour(
                        ml_MasterCount, grd_main->Data(al_Row, Value(QStringLiteral("IsSampleCarrier")))));
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("grd_main_RowLoaded"));
    }
}

void DC_Sample_lst::cal_shippingDay_datechangee()
{
    try {
        if (mb_Busy)
            return;
        const QDate day = cal_shippingDay->date_dt().date();
        // A cleared calendar has no day to load: it shows the day the list shows again.
        if (!day.isValid() || day == ZeroDate) {
            cal_shippingDay->setDate_courte(md_ShippingDay.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        // Compares with the last day accepted from the calendar, not with md_ShippingDay, so the
        // first choice loads even if it equals the day the host set.
        if (day == md_LastCalendarDate)
            return;
        // The type filter reloads from md_ShippingDay, so it has to follow the calendar.
        md_ShippingDay = day;
        md_LastCalendarDate = day;
        RefreshMainGrid(day);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("cal_shippingDay_datechangee"));
    }
}

void DC_Sample_lst::cal_shippingDay_changeposition(int ai_Move)
{
    try {
        // Brings the calendar above its sibling controls, which it may overlap once moved.
        cal_shippingDay->raise();
        // The move is relative to the current position and vertical only; a positive value in
        // twips shifts the calendar down.
        cal_shippingDay->move(cal_shippingDay->x(), cal_shippingDay->y() + Twips::toPixelsY(ai_Move));
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("cal_shippingDay_changeposition"));
    }
}

void DC_Sample_lst::cbo_tt_code_ComboItemSelected()
{
    try {
        // The new type needs no passing on, since FillDayRequest reads it from the combobox; the
        // day stays the same.
        if (!mb_Busy)
            RefreshMainGrid(md_ShippingDay);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("cbo_tt_code_ComboItemSelected"));
    }
}
