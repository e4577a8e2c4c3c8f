/*
 * Checks and makes signatures with libsodium, turning hex text into bytes on the way in and back
 * into hex on the way out. Each public method first calls ready(), since the library must be
 * initialised before use, and gives false or empty text if that fails.
 */
#include "startup/UpdaterSignature.h"

#include <sodium.h>

namespace {
// sodium_init gives 0 the first time, 1 when already done and -1 on failure. The static keeps the
// first outcome, so a failure is not tried again.
bool ready()
{
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

// Accepts exactly the expected length: 32 bytes need 64 hex digits. Blanks around the text are
// dropped, but a separator inside it is refused. An empty result means malformed.
QByteArray fromHex(const QString& hex, std::size_t expected)
{
    const QByteArray text = hex.trimmed().toLatin1();
    QByteArray bytes(qsizetype(expected), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, sodium_hex2bin can succeed although it stopped at a foreign
    // character, so the length and the stopping place are checked too.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), expected, text.constData(),
                       std::size_t(text.size()), nullptr, &length, &end) != 0 ||
        length != expected || end != text.constData() + text.size())
        return {};
    return bytes;
}

QString toHex(const unsigned char* data, std::size_t size)
{
    // Two digits per byte plus the terminating zero that sodium_bin2hex writes; the zero is then
    // cut off.
    QByteArray text(qsizetype(size * 2 + 1), '\0');
    sodium_bin2hex(text.data(), std::size_t(text.size()), data, size);
    text.chop(1);
    return QString::fromLatin1(text);
}
} // namespace

bool UpdaterSignature::verify(const QByteArray& data, const QString& signatureHex,
                              const QString& publicKeyHex)
{
    if (!ready())
        return false;
    const QByteArray key = fromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES);
    const QByteArray signature = fromHex(signatureHex, crypto_sign_BYTES);
    if (key.isEmpty() || signature.isEmpty())
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       std::size_t(data.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

QString UpdaterSignature::sign(const QByteArray& data, const QString& secretKeyHex)
{
    if (!ready())
        return {};
    QByteArray key = fromHex(secretKeyHex, crypto_sign_SECRETKEYBYTES);
    if (key.isEmpty())
        return {};
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                         std::size_t(data.size()), reinterpret_cast<const unsigned char*>(key.constData()));
    // Wipes the decoded secret key; unlike a plain memset, this call is not optimised away.
    sodium_memzero(key.data(), std::size_t(key.size()));
    return toHex(signature, sizeof signature);
}

std::pair<QString, QString> UpdaterSignature::generateKeyPair()
{
    if (!ready())
        return {};
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    // The hex texts must be made before the secret key's bytes are wiped.
    std::pair<QString, QString> pair{toHex(publicKey, sizeof publicKey), toHex(secretKey, sizeof secretKey)};
    sodium_memzero(secretKey, sizeof secretKey);
    return pair;
}
