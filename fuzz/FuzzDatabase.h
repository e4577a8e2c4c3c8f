#pragma once

#include <QTemporaryDir>

class KelDb;

// The scratch database of a fuzz run: the database of db/ (KEL_DB_SOURCE names another folder),
// with or without its demo data, made once in a temporary folder, with the login fuzz / fuzz-pass.
// A run that cannot make it or connect to it aborts with the reason.
class FuzzDatabase
{
public:
    explicit FuzzDatabase(bool demo);
    FuzzDatabase(const FuzzDatabase&) = delete;
    FuzzDatabase& operator=(const FuzzDatabase&) = delete;

    // Connects the object with the run's login.
    void connect(KelDb& db) const;

private:
    QTemporaryDir m_folder;
};
