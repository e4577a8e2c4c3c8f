/*
 * Swaps the inner engine when a server name asks for the other kind, then connects through
 * whichever engine is in place.
 */
#include "platform/db/EngineSelector.h"

#include "platform/db/PostgresDialect.h"
#include "platform/db/PostgresEngine.h"
#include "platform/db/SqliteEngine.h"

EngineSelector::EngineSelector() : ForwardingEngine(std::make_unique<SqliteEngine>()) {}

EngineSelector::~EngineSelector() = default;

bool EngineSelector::connect(const QString& server, const QString& database, const QString& user,
                             const QString& password, const QString& application)
{
    const bool onServer = PostgresDialect::isServerName(server);
    // A name of the same kind keeps the engine object; m_server starts false to match the
    // SqliteEngine built by the constructor.
    if (onServer != m_server) {
        m_inner->disconnect();
        const int timeout = m_inner->requestTimeout();
        if (onServer)
            m_inner = std::make_unique<PostgresEngine>();
        else
            m_inner = std::make_unique<SqliteEngine>();
        // The new engine takes over the timeout set on the one it replaces.
        m_inner->setRequestTimeout(timeout);
        m_server = onServer;
    }
    return m_inner->connect(server, database, user, password, application);
}
