#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class KelDb;

// The scratch database of one benchmark run: the database of db/ followed by the run's own SQL,
// made once, as a file in a temporary folder or on a throwaway local server (stopped with this
// object), with the login bench / bench-pass.
class BenchDatabase
{
public:
    enum class Place
    {
        File,
        Server
    };

    static constexpr const char* Name = "bench";
    static constexpr const char* User = "bench";
    static constexpr const char* Password = "bench-pass";

    BenchDatabase(Place place, const QString& sql);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    // False when the database could not be made; error() then says why, where it is known.
    bool ready() const { return m_ready; }
    const QString& error() const { return m_error; }
    // The database file (a file database only).
    QString file() const;
    // The port of the local server on 127.0.0.1 (a server database only).
    int serverPort() const { return m_port; }

    // A connection of the run's login on the object; Connect's answer.
    bool connect(KelDb& db) const;
    // One object of the run, connected again whenever it is found disconnected.
    KelDb& connected();

private:
    QTemporaryDir m_dir;
    // The data folder, or the local server's name.
    QString m_server;
    QString m_stateFile;
    int m_port = 0;
    bool m_ready = false;
    QString m_error;
    std::unique_ptr<KelDb> m_db;
};
