#pragma once

#include "platform/db/ForwardingEngine.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A test seam in front of the real engine: it lets a chosen request fail with a chosen native
// code, so a save can be failed at each of its statements in turn. Requests are what reaches the
// engine: queries, statements (transaction statements included), id counters and blob transfers.
// A lost connection (NativeCode::ConnectionLost) also closes the real connection, as a real loss would.
class FaultInjectingEngine : public ForwardingEngine
{
public:
    explicit FaultInjectingEngine(std::unique_ptr<DbEngine> inner);

    // The request n requests from now fails (0: the next one).
    void failRequest(int n, int nativeCode, const QString& text = QString());
    // The first request from now whose text holds the fragment, without regard to case, fails.
    void failMatching(const QString& fragment, int nativeCode, const QString& text = QString());
    // No fault is pending any more.
    void clear();
    // Requests seen since the seam was installed, failed ones included.
    int requestsSeen() const { return m_seen; }
    // Keeps the text of every request from now on (an id counter's key for an id), or, when
    // switched off, forgets them and keeps none.
    void keepRequests(bool on);
    const QStringList& requests() const { return m_requests; }

    std::unique_ptr<RowSource> open(const QString& request, int blockSize) override;
    bool execute(const QString& request) override;
    QString nextId(const QString& key) override;
    bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) override;
    bool fileToBlob(const QString& request, const QString& path) override;

private:
    struct Fault
    {
        int countdown = -1;
        QString fragment;
        int code = 0;
        QString text;
    };

    // True when this request is the one to fail; the failure is then in the error list.
    bool injected(const QString& request);

    std::optional<Fault> m_fault;
    int m_seen = 0;
    bool m_keep = false;
    QStringList m_requests;
};
