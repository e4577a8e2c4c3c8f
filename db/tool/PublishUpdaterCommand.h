#pragma once

#include <QStringList>

// keldb publish-updater DBFILE UPDATERFILE --key-file SECRETKEYFILE
// Stores the updater in Q_Files under the key 'QEL' with its Ed25519 signature (hex) beside it.
// args are the words after the command name. Returns the process exit code.
int publishUpdaterCommand(const QStringList& args);

// keldb keygen SECRETKEYFILE
// Writes a new secret key (hex, readable by the owner only) and prints the public key (hex),
// the value for the build setting KEL_UPDATER_PUBLIC_KEY.
int keygenCommand(const QStringList& args);
