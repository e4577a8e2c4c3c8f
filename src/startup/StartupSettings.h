#pragma once

#include <QString>

// The connection settings of the run (written only by the start-up window) and the places the
// build fixes: the installation folder, the updater file in it, the built-in server and
// database and the key that signs published updaters. Tests override the places.
class StartupSettings
{
public:
    static QString server();
    static QString database();
    static QString defaultUser();
    static bool autoUpdate();
    static void setServer(const QString& server);
    static void setDatabase(const QString& database);
    static void setDefaultUser(const QString& user);
    static void setAutoUpdate(bool on);
    // The value of the command line's DB word, "server:database": split at every ":", the
    // server the first part, the database the last when there are two or more. A server of the
    // server engine is named pg:HOST or pg:HOST,PORT, so a first part "pg" takes the next part
    // with it: DB=pg:HOST,PORT:DATABASE. In config.ini the SERVER key holds such a name as it is.
    static void applyDatabaseWord(const QString& value);
    // The initial values: built-in server and database, no default user, automatic update on.
    static void setInitialValues();

    static QString builtInServer();
    static QString builtInDatabase();

    // The only folder the programs run from, without a trailing separator.
    static QString installFolder();
    static void setInstallFolder(const QString& folder);
    static QString updaterName();
    // The updater file inside the installation folder.
    static QString updaterPath();

    // Ed25519 public key, hex, that a published updater's signature must check against.
    static QString updaterPublicKey();
    static void setUpdaterPublicKey(const QString& hex);

    // Back to the build's places (tests).
    static void resetPlaces();
};
