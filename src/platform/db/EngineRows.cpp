/*
 * Hands out result rows from a buffer first and from the engine afterwards. The rows register with
 * the engine on construction, so it can have the rest read into the buffer through drain or
 * readAll, or cut the link with detach; once detached, fetch serves only what is buffered.
 */
#include "platform/db/EngineRows.h"

#include "platform/db/DialectEngine.h"

EngineRows::EngineRows(DialectEngine* engine) : m_engine(engine)
{
    m_engine->attach(this);
}

EngineRows::~EngineRows()
{
    if (m_engine)
        m_engine->release(this);
}

bool EngineRows::atEnd() const
{
    // A kept failure counts as not at the end, so the reader fetches again and gets the -1.
    return (!m_engine || !reading()) && m_bufferPos >= m_buffer.size() && !m_failure;
}

int EngineRows::fetch(std::vector<Value>& rows, int max)
{
    const int width = columnCount();
    int count = 0;
    while (m_bufferPos < m_buffer.size() && (max < 0 || count < max)) {
        for (int c = 0; c < width; ++c)
            rows.push_back(std::move(m_buffer[m_bufferPos++]));
        ++count;
    }
    if (m_bufferPos >= m_buffer.size() && !m_buffer.empty()) {
        m_buffer.clear();
        m_bufferPos = 0;
    }
    // A request filled from the buffer leaves a kept failure for later: with 3 rows buffered and
    // max 2, this call gives 2, and the next takes the last row and then meets the failure.
    if (max >= 0 && count >= max)
        return count;
    if (m_failure) {
        const DbError failure = *m_failure;
        m_failure.reset();
        if (m_engine) {
            m_engine->addError(failure.code, failure.text);
            m_engine->readFailed(failure.code);
        }
        return -1;
    }
    if (!m_engine || !reading())
        return count;
    DbError error;
    const int more = read(rows, max < 0 ? -1 : max - count, &error);
    if (more < 0) {
        m_engine->addError(error.code, error.text);
        // A lost connection is taken at once; that detaches these rows.
        m_engine->readFailed(error.code);
        return -1;
    }
    return count + more;
}

bool EngineRows::drain()
{
    if (!m_engine || !heldByEngine())
        return !m_failure;
    std::vector<Value> rest;
    DbError error;
    const int n = read(rest, -1, &error);
    // Values already handed out go first: at position 4 of 6 only the last 2 stay, followed by the
    // rows just read.
    if (m_bufferPos > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + qsizetype(m_bufferPos));
        m_bufferPos = 0;
    }
    for (Value& v : rest)
        m_buffer.push_back(std::move(v));
    if (n < 0)
        m_failure = error;
    return n >= 0;
}

bool EngineRows::readAll()
{
    if (drain())
        return true;
    if (m_failure && m_engine)
        m_engine->addError(m_failure->code, m_failure->text);
    m_failure.reset();
    return false;
}

void EngineRows::detach()
{
    stop();
    m_engine = nullptr;
}
