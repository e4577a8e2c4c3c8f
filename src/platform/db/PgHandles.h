#pragma once

#include <libpq-fe.h>
#include <memory>

// The server library's handles owned by RAII: a result is cleared, a connection finished and
// memory it gave freed on every path that leaves its owner.
struct PgResultClearer
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultClearer>;

struct PgConnectionFinisher
{
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
using PgConnection = std::unique_ptr<PGconn, PgConnectionFinisher>;

// Memory the library hands out (escaped texts, unescaped bytes, password verifiers).
struct PgMemoryFreer
{
    void operator()(void* memory) const { PQfreemem(memory); }
};
template <typename T> using PgMemory = std::unique_ptr<T, PgMemoryFreer>;
