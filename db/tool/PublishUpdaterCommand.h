#pragma once

#include <QString>

// keldb publish-updater DBFILE UPDATERFILE --key-file SECRETKEYFILE
// Stores the updater in Q_Files under the key 'QEL' with its Ed25519 signature (hex) beside it.
// Returns the process exit code.
int publishUpdaterCommand(const QString& databaseFile, const QString& updaterFile, const QString& keyFile);

// keldb keygen SECRETKEYFILE
// Writes a new secret key (hex, readable by the owner only) and prints the public key (hex),
// the value for the build setting KEL_UPDATER_PUBLIC_KEY.
int keygenCommand(const QString& secretKeyFile);
