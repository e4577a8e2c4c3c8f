#pragma once

#include "platform/db/ForwardingEngine.h"

// The engine a connection's server name picks: "pg:HOST[,PORT]" the server engine, any other
// name a data folder of the embedded engine. It stands where KelDb (and a test's fault seam) keep
// their engine, so the choice can change with each Connect.
class EngineSelector : public ForwardingEngine
{
public:
    EngineSelector();
    ~EngineSelector() override;

    bool connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application) override;

private:
    bool m_server = false;
};
