// The tabs that host whole components: the catalogue and the shipment list, set up from the
// user's distribution-centre entry, and the tabs that do not apply taken away.
#include "workspace/qel.h"

#include "catalogue/VobSample.h"
#include "controls/calendar/DateClock.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "shipments/DC_Sample_lst.h"
#include "workspace/TabStrip.h"
#include "workspace/WorkspaceColumns.h"
#include "workspace/WorkspaceConfig.h"

#include <QGroupBox>

namespace {

QString literal(const QString& text)
{
    return Globals::SQLString(text, int(text.size()));
}

struct TwipsRect
{
    float left;
    float top;
    float width;
    float height;
};

// The hosted components are moved in twips while Qt reports pixels, so the widget's rectangle is
// converted. Left and top count from the widget's parent.
TwipsRect twipsOf(const QWidget* widget)
{
    return {float(Twips::fromPixelsX(widget->x())), float(Twips::fromPixelsY(widget->y())),
            float(Twips::fromPixelsX(widget->width())), float(Twips::fromPixelsY(widget->height()))};
}

} // namespace

void qel::SetUpHostedTabs()
{
    m_frm_sample->setGeometry(m_fr_main->geometry());
    m_frm_sample->setVisible(false);

    // Measured after setGeometry, so the catalogue gets the size of the main frame. 10 twips stay
    // free on each side: a width of 12000 gives 11980, starting at 10.
    const TwipsRect sample = twipsOf(m_frm_sample);
    m_uc_sample->Move(10, 10, sample.width - 20, sample.height - 20);
    m_uc_sample->setDB(m_db);
    m_uc_sample->setLanguage_Code(ms_Language);
    m_uc_sample->setUcode(ml_UCode);
    m_uc_sample->setLogin(ms_QelName);
    const bool catalogue = m_uc_sample->Load_Q_Com();

    m_uc_DC_Sample_lst->setVisible(false);
    m_uc_DC_Sample_lst->setKelDb(m_db);
    m_uc_DC_Sample_lst->SetReconnectParams(ms_Server, ms_Database, ms_UserInfo, ms_UserPwd,
                                           QStringLiteral("EXT_SMP"));
    m_uc_DC_Sample_lst->setLanguage_Code(ms_Language);
    m_uc_DC_Sample_lst->setU_Code(ml_UCode);
    m_uc_DC_Sample_lst->setLoginName(ms_QelName);

    const QString entries = Get_Q_Config(QStringLiteral("EXT_SMP_CONFIG"));
    // If the form is terminated by the time the configuration has been read, nothing more is set
    // up and the tabs stay as they are.
    if (mb_Terminated)
        return;
    const WorkspaceConfig::DcEntry entry = WorkspaceConfig::dcEntry(entries, ms_QelName);
    if (entry.found) {
        // An entry without a code leaves the shipment list without its requests and columns; the
        // raised-for values are taken from the entry all the same.
        if (!entry.code.isEmpty())
            SetUpShipmentList(entry.code, entry.name, entry.carrier);
        ms_RaisedForLogin = entry.raisedForLogin;
        ml_RaisedForUCode = entry.raisedForUCode;
    }

    // Indexes shift when a tab goes, so each removal looks its tab up by key just before. Removing
    // index 1, for instance, makes the former index 2 the new 1.
    if (!entry.bulk)
        m_Main_tab->remove(GetTabIndex(m_Main_tab, QStringLiteral("K_2")));
    if (!m_uc_DC_Sample_lst->Initialized())
        m_Main_tab->remove(GetTabIndex(m_Main_tab, QStringLiteral("K_4")));
    // A catalogue that could not be set up would show an empty tab.
    if (!catalogue)
        m_Main_tab->remove(GetTabIndex(m_Main_tab, QStringLiteral("K_3")));
}

void qel::SetUpShipmentList(const QString& as_DCCode, const QString& as_DCName, const QString& as_Carrier)
{
    DC_Sample_lst* list = m_uc_DC_Sample_lst;
    list->setDC_Code(as_DCCode);
    list->setDC_name(as_DCName);
    list->setDC_Carrier(as_Carrier);
    // The list starts on tomorrow's date; addDays carries over month and year, so 31 December
    // gives 1 January.
    list->setShippingDay(DateClock::today().addDays(1));
    // The centre and the language are fixed in the requests now; $DATE$, $TT_CODE$ and
    // $TRANS_Code$ stay in them as placeholders.
    const QString dc = literal(as_DCCode);
    const QString language = literal(ms_Language);
    list->GridRequests(QStringLiteral("EXEC DC_Samples_t_lst ") + dc + QStringLiteral(", $DATE$, ") +
                           language + QStringLiteral(", $TT_CODE$"),
                       QStringLiteral("EXEC DC_Samples_t_lst2 $TRANS_Code$,") + language,
                       QStringLiteral("EXEC DC_Transaction_lst_sample ") + dc +
                           QStringLiteral(", $TT_CODE$, $DATE$"));
    list->setGridColumns(WorkspaceColumns::shipmentList());
    list->setScreenConstantRequest(QStringLiteral("EXEC Screen_Csts 'main_DC_Customer', ") + language);
    list->setSecurityRequest(QStringLiteral("EXEC Check_Security 'DC_Transaction', ") + literal(ms_QelName));
    list->setTableName(QStringLiteral("DC_Sample"));
    // Runs after the requests, columns and table name are set, so the list loads with all of them
    // in place.
    list->Load_Q_Com();
    const TwipsRect area = twipsOf(m_fr_main);
    list->Move(area.left, area.top, area.width, area.height);
    list->MoveX(area.left, area.top, area.width, area.height);
}
