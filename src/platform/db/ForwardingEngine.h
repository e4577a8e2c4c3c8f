/*
 * Wraps one engine and hands each call to it unchanged, so a subclass overrides just the calls it
 * wants to change. Connection, errors, row count and timeout all live in the inner engine; the
 * wrapper keeps no copy. Wrappers can be stacked, since the inner engine may itself be a
 * forwarding one.
 */
#pragma once

#include "platform/db/DbEngine.h"

// An engine in front of another one: every call goes through to the inner engine unless a
// subclass takes it over (the engine a server name picks, the tests' fault seam).
class ForwardingEngine : public DbEngine
{
public:
    // Takes ownership; the inner engine must not be null, as each call uses it without a check.
    explicit ForwardingEngine(std::unique_ptr<DbEngine> inner) : m_inner(std::move(inner)) {}

    bool connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application) override
    {
        return m_inner->connect(server, database, user, password, application);
    }
    void disconnect() override { m_inner->disconnect(); }
    bool isConnected() const override { return m_inner->isConnected(); }
    std::unique_ptr<RowSource> open(const QString& request, int blockSize) override
    {
        return m_inner->open(request, blockSize);
    }
    bool execute(const QString& request) override { return m_inner->execute(request); }
    qint64 rowsAffected() const override { return m_inner->rowsAffected(); }
    QString nextId(const QString& key) override { return m_inner->nextId(key); }
    bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) override
    {
        return m_inner->blobToFile(request, path, overwrite, append);
    }
    bool fileToBlob(const QString& request, const QString& path) override
    {
        return m_inner->fileToBlob(request, path);
    }
    // The list comes straight from the inner engine, so a caller must not hold on to the reference
    // once m_inner is replaced.
    const std::vector<DbError>& errors() const override { return m_inner->errors(); }
    void clearErrors() override { m_inner->clearErrors(); }
    void addError(int code, const QString& text) override { m_inner->addError(code, text); }
    QString loginName() const override { return m_inner->loginName(); }
    void setRequestTimeout(int milliseconds) override { m_inner->setRequestTimeout(milliseconds); }
    int requestTimeout() const override { return m_inner->requestTimeout(); }

protected:
    // Open to subclasses so that they can put another engine in place.
    std::unique_ptr<DbEngine> m_inner;
};
