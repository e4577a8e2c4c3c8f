#pragma once

#include "platform/db/DbError.h"
#include "platform/db/RowSource.h"

#include <optional>

class DialectEngine;

// Rows of a result an engine is still reading. The engine can read out what is left - before a
// statement that could change them or a rollback that would abort them - or cut them off when its
// connection goes; rows read out are handed out first. A failure met while reading out is kept
// and reported to whoever fetches those rows, not to the request that caused the read.
class EngineRows : public RowSource
{
public:
    explicit EngineRows(DialectEngine* engine);
    ~EngineRows() override;
    EngineRows(const EngineRows&) = delete;
    EngineRows& operator=(const EngineRows&) = delete;

    int fetch(std::vector<Value>& rows, int max) final;
    bool atEnd() const final;

    // Reads every remaining row into the buffer; false when reading failed, the failure kept for
    // whoever fetches these rows.
    bool drain();
    // The same for the request running now: a failure is its failure.
    bool readAll();
    // Forgets the engine's handle without reading further (the connection is going away).
    void detach();

protected:
    // Appends up to max rows (all when max < 0) read from the engine, columnCount() values each;
    // -1 when reading failed, the failure in *error.
    virtual int read(std::vector<Value>& rows, int max, DbError* error) = 0;
    // True while the engine still has rows of this result to read.
    virtual bool reading() const = 0;
    // True while those rows are still the engine's, to be read out before a write or a rollback
    // could change them; false for rows already on this side that are only not yet converted.
    virtual bool heldByEngine() const { return reading(); }
    // Releases the engine's handle; nothing more is read.
    virtual void stop() = 0;

    DialectEngine* engine() const { return m_engine; }

private:
    DialectEngine* m_engine;
    std::vector<Value> m_buffer;
    size_t m_bufferPos = 0;
    std::optional<DbError> m_failure;
};
