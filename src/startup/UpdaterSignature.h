#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 detached signatures over the updater's bytes. Keys and signatures travel as hex text.
class UpdaterSignature
{
public:
    // False for a malformed key or signature as well as for a signature that does not check.
    static bool verify(const QByteArray& data, const QString& signatureHex, const QString& publicKeyHex);
    // Signs with a 64-byte secret key in hex; empty text when the key is malformed.
    static QString sign(const QByteArray& data, const QString& secretKeyHex);
    // A new key pair as hex: first the public key, then the secret key.
    static std::pair<QString, QString> generateKeyPair();
};
