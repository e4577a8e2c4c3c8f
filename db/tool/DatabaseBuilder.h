#pragma once

#include <QString>
#include <QStringList>

// Creates a database file from the source folders: schema/*.sql (tables, in file-name order),
// procedures/*.sql (one procedure per file, kept in the database's catalogue), and with demo data
// demo/*.sql (in file-name order). The file is built beside its place and renamed when complete,
// so a failed build never leaves a half database behind.
class DatabaseBuilder
{
public:
    // How costly a login's password hash is to compute. Fixture is for test databases only.
    enum class HashCost
    {
        Interactive,
        Fixture
    };

    explicit DatabaseBuilder(QString sourceFolder);

    void setDemo(bool demo) { m_demo = demo; }
    // Statements run after everything else, in order.
    void addSql(const QString& sql) { m_extraSql << sql; }

    bool create(const QString& file, bool replace);
    const QString& errorText() const { return m_error; }

    // Adds a login or gives an existing one a new password; the password is kept only as a
    // salted argon2id hash.
    static bool setLogin(const QString& file, const QString& user, const QString& password, HashCost cost,
                         QString* error);

private:
    bool fail(const QString& text);

    QString m_source;
    bool m_demo = false;
    QStringList m_extraSql;
    QString m_error;
};
