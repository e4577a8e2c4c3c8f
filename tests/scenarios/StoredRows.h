#pragma once

#include "TestDatabase.h"

#include <QString>
#include <QStringList>

// Reads what a scenario stored through a connection of its own, beside the program's database
// object: the embedded engine's file through the SQLite library, the server through its client
// library, as the tester. Each row comes back as its fields joined by '|', a null as "NULL".
// A failure to connect or to run the query is a test failure and gives no rows.
class StoredRows
{
public:
    explicit StoredRows(const TestDatabase& database) : m_database(database) {}

    QStringList rows(const QString& select) const;
    // The one field of the one row a query gives; empty when there is none.
    QString value(const QString& select) const;

    // Sessions the server holds on the scenario's database, this reader's own left out; -1 on
    // the embedded engine, which has none.
    int sessions() const;

private:
    QStringList fromFile(const QString& select) const;
    QStringList fromServer(const QString& select) const;

    const TestDatabase& m_database;
};
