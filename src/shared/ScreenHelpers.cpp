// The shipment screens' helpers: the configurations of the four screens and the state a host sets.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Every live helper object, so that a reconnection can see a transaction another screen holds on
// the same connection.
std::vector<const ScreenHelpers*>& liveHelpers()
{
    static std::vector<const ScreenHelpers*> list;
    return list;
}

} // namespace

ScreenHelpers::Config ScreenHelpers::sampleList()
{
    return Config{QStringLiteral("DC_Sample_lst"), QStringLiteral("DC_Sample_list"), Requests::Shared,
                  Chain::Screen, Contained::All};
}

ScreenHelpers::Config ScreenHelpers::sampleEditor()
{
    return Config{QStringLiteral("DC_Sample"), QStringLiteral("DC_Sample"), Requests::Reconnecting,
                  Chain::Global, Contained::SkipPlacedOnScreen};
}

ScreenHelpers::Config ScreenHelpers::customerEditor()
{
    return Config{QStringLiteral("DC_Customer"), QStringLiteral("DC_Customer"), Requests::Shared,
                  Chain::Global, Contained::SkipCustomerEditors};
}

ScreenHelpers::Config ScreenHelpers::costPanel()
{
    return Config{QStringLiteral("DCCost1"), QStringLiteral("DC_Cost"), Requests::Shared, Chain::Global,
                  Contained::All};
}

ScreenHelpers::ScreenHelpers(Config config) : m_config(std::move(config))
{
    liveHelpers().push_back(this);
    // A release of the lock that nothing took is a fault of the screen's code: it goes to the log.
    m_lock.setReport([this](const QString& text) {
        if (m_db && m_db->IsConnected())
            Globals::LogMessage(*m_db, m_userCode, m_config.logName, text, QStringLiteral("E"), false);
    });
}

ScreenHelpers::~ScreenHelpers()
{
    auto& list = liveHelpers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ScreenHelpers::SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                                       const QString& /*as_Password*/, const QString& as_App)
{
    // The password is asked again when a reconnection needs it, so none stays in memory.
    m_server = as_Server;
    m_database = as_Db;
    m_user = as_User;
    m_application = as_App;
}

void ScreenHelpers::setScreen(QWidget* screen)
{
    m_screen = screen;
    m_lock.setScreen(screen);
}

bool ScreenHelpers::TransactionOpenOn(const ::KelDb* db)
{
    const auto& list = liveHelpers();
    return db && std::any_of(list.begin(), list.end(), [db](const ScreenHelpers* h) {
               return h->m_db == db && !h->m_transaction.isEmpty();
           });
}

::KelDb& ScreenHelpers::database() const
{
    if (!m_db)
        throw KelError::runtime(KelErrors::ObjectNotSet, m_config.screenName);
    return *m_db;
}
