/*
 * Passes requests to the inner engine until an armed fault comes due. Every request method asks
 * injected first, which counts the request, keeps its text if wanted and decides whether it fails;
 * a failing request is not passed on to the inner engine. One fault is held at a time, so arming
 * another replaces it.
 */
#include "platform/db/FaultInjectingEngine.h"

#include "platform/db/NativeCode.h"

FaultInjectingEngine::FaultInjectingEngine(std::unique_ptr<DbEngine> inner)
    : ForwardingEngine(std::move(inner))
{
}

void FaultInjectingEngine::failRequest(int n, int nativeCode, const QString& text)
{
    // A negative n becomes 0, because a countdown below 0 marks a fault matched by text.
    m_fault = Fault{n < 0 ? 0 : n, QString(), nativeCode, text};
}

void FaultInjectingEngine::failMatching(const QString& fragment, int nativeCode, const QString& text)
{
    m_fault = Fault{-1, fragment, nativeCode, text};
}

void FaultInjectingEngine::keepRequests(bool on)
{
    m_keep = on;
    m_requests.clear();
}

void FaultInjectingEngine::clear()
{
    m_fault.reset();
}

bool FaultInjectingEngine::injected(const QString& request)
{
    ++m_seen;
    if (m_keep)
        m_requests << request;
    if (!m_fault)
        return false;
    // With n = 2 the countdown goes 2, 1, 0 over two requests that pass, and the third fails.
    if (m_fault->countdown > 0) {
        --m_fault->countdown;
        return false;
    }
    if (m_fault->countdown < 0 && !request.contains(m_fault->fragment, Qt::CaseInsensitive))
        return false;

    const Fault fault = *m_fault;
    // Disarmed before it takes effect, so one fault fails one request.
    m_fault.reset();
    QString text = fault.text;
    if (fault.code == NativeCode::ConnectionLost) {
        m_inner->disconnect();
        if (text.isEmpty())
            text = QStringLiteral("Communication link failure: the connection to the database was lost.");
    }
    if (text.isEmpty())
        text = QStringLiteral("Injected failure with native code %1.").arg(fault.code);
    // Older entries are cleared after the disconnect, so the list is left with just this failure.
    m_inner->clearErrors();
    m_inner->addError(fault.code, text);
    return true;
}

std::unique_ptr<RowSource> FaultInjectingEngine::open(const QString& request, int blockSize)
{
    return injected(request) ? nullptr : m_inner->open(request, blockSize);
}

bool FaultInjectingEngine::execute(const QString& request)
{
    return !injected(request) && m_inner->execute(request);
}

QString FaultInjectingEngine::nextId(const QString& key)
{
    return injected(key) ? QString() : m_inner->nextId(key);
}

bool FaultInjectingEngine::blobToFile(const QString& request, const QString& path, bool overwrite,
                                      bool append)
{
    return !injected(request) && m_inner->blobToFile(request, path, overwrite, append);
}

bool FaultInjectingEngine::fileToBlob(const QString& request, const QString& path)
{
    return !injected(request) && m_inner->fileToBlob(request, path);
}
