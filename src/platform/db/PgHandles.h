#pragma once

#include <libpq-fe.h>
#include <memory>

// The server library's handles owned by RAII: a result is cleared and a connection finished on
// every path that leaves its owner.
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
