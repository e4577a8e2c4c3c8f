#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The schema sources are written once, in the subset both engines take (db/README.md); this gives
// each engine its form of them. For the embedded file, columns declared DATETIME, SMALLDATETIME or
// DATE compare under the KELDATE collation. For the server, the declared types become the
// server's (INTEGER bigint, BIT the kel_bit flag, MONEY numeric(19,4), DATETIME timestamp(3), BLOB
// bytea, a text COLLATE NOCASE citext) and INTEGER PRIMARY KEY an identity column. Statements
// other than CREATE TABLE and CREATE INDEX are left as they are.
class SchemaDialect
{
public:
    enum class Engine
    {
        Embedded,
        Server
    };

    // The statements of a schema text, each in the engine's form.
    static QStringList forEngine(const QString& text, Engine engine);

    // (table, column) of every identity column the server form of a CREATE TABLE declares.
    static std::vector<std::pair<QString, QString>> identityColumns(const QString& statement);
};
