#pragma once

#include "platform/db/DbEngine.h"

// The engine a connection's server name picks: "pg:HOST[,PORT]" the server engine, any other
// name a data folder of the embedded engine. It stands where KelDb (and a test's fault seam) keep
// their engine, so the choice can change with each Connect.
class EngineSelector : public DbEngine
{
public:
    EngineSelector();
    ~EngineSelector() override;

    bool connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application) override;
    void disconnect() override { m_engine->disconnect(); }
    bool isConnected() const override { return m_engine->isConnected(); }
    std::unique_ptr<RowSource> open(const QString& request, int blockSize) override
    {
        return m_engine->open(request, blockSize);
    }
    bool execute(const QString& request) override { return m_engine->execute(request); }
    qint64 rowsAffected() const override { return m_engine->rowsAffected(); }
    QString nextId(const QString& key) override { return m_engine->nextId(key); }
    bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) override
    {
        return m_engine->blobToFile(request, path, overwrite, append);
    }
    bool fileToBlob(const QString& request, const QString& path) override
    {
        return m_engine->fileToBlob(request, path);
    }
    const std::vector<DbError>& errors() const override { return m_engine->errors(); }
    void clearErrors() override { m_engine->clearErrors(); }
    void addError(int code, const QString& text) override { m_engine->addError(code, text); }
    QString loginName() const override { return m_engine->loginName(); }

private:
    std::unique_ptr<DbEngine> m_engine;
    bool m_server = false;
};
