#pragma once

#include <memory>
#include <sqlite3.h>

// The engine's handles owned by RAII: a statement is finalized and a connection closed on every
// path that leaves its owner, early returns and raised errors included.
struct SqliteStatementFinalizer
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

struct SqliteConnectionCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;
