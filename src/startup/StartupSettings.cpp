/*
 * Holds the settings of the run in one process-wide object that the static methods read and write.
 * It has two halves with separate resets: setInitialValues restores the connection values and the
 * update switch, while resetPlaces drops the overrides of the installation folder and public key.
 * Getters return copies, so a caller sees a later change only by asking again.
 */
#include "startup/StartupSettings.h"

#include "KelConfig.h"

#include <QDir>
#include <QStringList>
#include <optional>

namespace {
struct Settings
{
    QString server = QStringLiteral(KEL_DEFAULT_SERVER);
    QString database = QStringLiteral(KEL_DEFAULT_DATABASE);
    QString defaultUser;
    bool autoUpdate = true;
    // Empty means that the build's value applies; the same holds for publicKey.
    std::optional<QString> installFolder;
    std::optional<QString> publicKey;
};

// Created on first call, so it is ready even for code that runs during static initialisation.
Settings& settings()
{
    static Settings s;
    return s;
}
} // namespace

QString StartupSettings::server()
{
    return settings().server;
}

QString StartupSettings::database()
{
    return settings().database;
}

QString StartupSettings::defaultUser()
{
    return settings().defaultUser;
}

bool StartupSettings::autoUpdate()
{
    return settings().autoUpdate;
}

void StartupSettings::setServer(const QString& server)
{
    settings().server = server;
}

void StartupSettings::setDatabase(const QString& database)
{
    settings().database = database;
}

void StartupSettings::setDefaultUser(const QString& user)
{
    settings().defaultUser = user;
}

void StartupSettings::setAutoUpdate(bool on)
{
    settings().autoUpdate = on;
}

// "srv:sales" gives server srv and database sales; "a:b:c" gives a and c, and b is ignored.
// "pg:host,5433:sales" splits into three parts, the first two are joined again, and the result is
// pg:host,5433 and sales. With "pg:host" one part remains after the join, so the database keeps
// its earlier value.
void StartupSettings::applyDatabaseWord(const QString& value)
{
    QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() >= 2 && parts.first().compare(QLatin1String("pg"), Qt::CaseInsensitive) == 0) {
        parts[1] = parts.first() + QLatin1Char(':') + parts[1];
        parts.removeFirst();
    }
    setServer(parts.first());
    if (parts.size() >= 2)
        setDatabase(parts.last());
}

void StartupSettings::setInitialValues()
{
    settings().server = builtInServer();
    settings().database = builtInDatabase();
    settings().defaultUser.clear();
    settings().autoUpdate = true;
}

QString StartupSettings::builtInServer()
{
    return QStringLiteral(KEL_DEFAULT_SERVER);
}

QString StartupSettings::builtInDatabase()
{
    return QStringLiteral(KEL_DEFAULT_DATABASE);
}

// Cleaned here and in the setter, because Form_Load compares it as text with the cleaned program
// folder.
QString StartupSettings::installFolder()
{
    return settings().installFolder.value_or(QDir::cleanPath(QStringLiteral(KEL_INSTALL_FOLDER)));
}

void StartupSettings::setInstallFolder(const QString& folder)
{
    settings().installFolder = QDir::cleanPath(folder);
}

QString StartupSettings::updaterName()
{
    return QStringLiteral(KEL_UPDATER_NAME);
}

// Built from installFolder(), so overriding the folder moves the updater path with it.
QString StartupSettings::updaterPath()
{
    return installFolder() + QLatin1Char('/') + updaterName();
}

QString StartupSettings::updaterPublicKey()
{
    return settings().publicKey.value_or(QStringLiteral(KEL_UPDATER_PUBLIC_KEY));
}

void StartupSettings::setUpdaterPublicKey(const QString& hex)
{
    settings().publicKey = hex;
}

void StartupSettings::resetPlaces()
{
    settings().installFolder.reset();
    settings().publicKey.reset();
}
