#pragma once

#include "platform/db/DbError.h"
#include "platform/db/RowSource.h"

#include <memory>

// What KelDb needs of a database engine. Each request replaces the error lists with its own
// failures, so a successful request leaves them empty.
class DbEngine
{
public:
    virtual ~DbEngine() = default;

    virtual bool connect(const QString& server, const QString& database, const QString& user,
                         const QString& password, const QString& application) = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;

    // The rows of the request's last statement; nullptr on failure. With blockSize > 0 the rows
    // are read a block at a time, else at once.
    virtual std::unique_ptr<RowSource> open(const QString& request, int blockSize) = 0;
    virtual bool execute(const QString& request) = 0;
    virtual qint64 rowsAffected() const = 0;
    virtual QString nextId(const QString& key) = 0;
    virtual bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) = 0;
    virtual bool fileToBlob(const QString& request, const QString& path) = 0;

    virtual const std::vector<DbError>& errors() const = 0;
    virtual void clearErrors() = 0;
    virtual void addError(int code, const QString& text) = 0;

    virtual QString loginName() const = 0;

    // How long a request waits for a server that says nothing before its connection counts as
    // lost (code 11); an engine without a server keeps it and has no use for it.
    static constexpr int DefaultRequestTimeoutMs = 60000;
    virtual void setRequestTimeout(int milliseconds) = 0;
    virtual int requestTimeout() const = 0;
};
