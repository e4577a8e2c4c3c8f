/*
 * Signs an updater file with Ed25519 and stores it in a SQLite database, and creates the key pair
 * that such signing needs. The secret key travels as hex text: keygenCommand writes it to a file,
 * and publishUpdaterCommand reads it back, signs the updater's bytes and writes bytes and
 * signature in one statement. Both commands return 0 on success and 1 after printing an error.
 */
#include "PublishUpdaterCommand.h"

#include "platform/db/SqliteHandles.h"
#include "platform/error/ScopeGuard.h"

#include <QFile>
#include <QTextStream>
#include <sodium.h>
#include <sqlite3.h>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "keldb: " << message << Qt::endl;
    return 1;
}

// The extra byte is for the terminating zero that sodium_bin2hex writes, and chop takes it off
// again. A signature of 64 bytes needs a buffer of 129 and gives 128 digits.
QByteArray toHex(const unsigned char* data, std::size_t size)
{
    QByteArray text(qsizetype(size * 2 + 1), '\0');
    sodium_bin2hex(text.data(), std::size_t(text.size()), data, size);
    text.chop(1);
    return text;
}

bool secretFromHex(const QByteArray& hex, unsigned char* key)
{
    std::size_t length = 0;
    const char* end = nullptr;
    const QByteArray text = hex.trimmed();
    // Because end is passed, sodium_hex2bin accepts text that stops being hex partway, so the code
    // itself checks that the end was reached. The length check refuses a key that is too short.
    // Trimming allows for the newline that keygenCommand writes.
    return sodium_hex2bin(key, crypto_sign_SECRETKEYBYTES, text.constData(), std::size_t(text.size()),
                          nullptr, &length, &end) == 0 &&
           length == crypto_sign_SECRETKEYBYTES && end == text.constData() + text.size();
}

// Runs one statement with the updater bytes and the signature bound; returns the rows changed or -1.
int store(sqlite3* db, const char* sql, const QByteArray& data, const QByteArray& signature)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return -1;
    const SqliteStatement statement(prepared);
    sqlite3_bind_blob(statement.get(), 1, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement.get(), 2, signature.constData(), int(signature.size()), SQLITE_TRANSIENT);
    // Zero means that the statement ran but matched no row, which the caller must tell apart from
    // the failure value -1. An update that writes the same bytes again still counts its row.
    return sqlite3_step(statement.get()) == SQLITE_DONE ? sqlite3_changes(db) : -1;
}

} // namespace

int publishUpdaterCommand(const QString& databaseFile, const QString& updaterFile, const QString& keyFile)
{
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium could not start"));

    QFile updater(updaterFile);
    if (!updater.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + updaterFile);
    const QByteArray data = updater.readAll();
    if (data.isEmpty())
        return fail(QStringLiteral("the updater file is empty"));

    QFile keySource(keyFile);
    if (!keySource.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + keyFile);
    QByteArray keyHex = keySource.readAll();
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    // Set up before the key is decoded, so that each later return wipes it, the one for a
    // malformed key included.
    const ScopeGuard wipeSecret([&] { sodium_memzero(secret, sizeof secret); });
    const bool keyRead = secretFromHex(keyHex, secret);
    // The hex form is wiped before the result is looked at, so this happens on failure too.
    sodium_memzero(keyHex.data(), std::size_t(keyHex.size()));
    if (!keyRead)
        return fail(QStringLiteral("the key file does not hold a secret key in hex"));
    unsigned char signature[crypto_sign_BYTES];
    // The signature covers exactly the bytes that go into F_Data_file; changing them in any way
    // before storing would make it invalid.
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                         std::size_t(data.size()), secret);
    const QByteArray signatureHex = toHex(signature, sizeof signature);

    sqlite3* opened = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it gets its owner before rc is
    // checked. Without the create flag, a missing database is an error and no empty one appears.
    const SqliteConnection connection(opened);
    sqlite3* db = connection.get();
    if (rc != SQLITE_OK)
        return fail(QStringLiteral("cannot open the database ") + databaseFile);
    int changed = store(db, "update Q_Files set F_Data_file = ?1, F_Signature = ?2 where F_File_key = 'QEL'",
                        data, signatureHex);
    // Only a count of 0 leads to the insert; after -1 the error is kept for the message below.
    if (changed == 0)
        changed =
            store(db, "insert into Q_Files (F_File_key, F_Data_file, F_Signature) values ('QEL', ?1, ?2)",
                  data, signatureHex);
    const QString error = QString::fromUtf8(sqlite3_errmsg(db));
    if (changed < 0)
        return fail(QStringLiteral("cannot store the updater: ") + error);
    QTextStream(stdout) << "Published " << data.size() << " bytes as updater 'QEL'" << Qt::endl;
    return 0;
}

int keygenCommand(const QString& secretKeyFile)
{
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium could not start"));
    QFile file(secretKeyFile);
    if (file.exists())
        return fail(secretKeyFile + QStringLiteral(" exists already; it is not overwritten"));
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + secretKeyFile);
    // The rights are narrowed while the file is still empty, before the secret goes in.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    QByteArray secretHex = toHex(secretKey, sizeof secretKey);
    sodium_memzero(secretKey, sizeof secretKey);
    // The count includes the newline: 64 key bytes make 128 digits, so 129 bytes must be written.
    const bool written = file.write(secretHex + '\n') == secretHex.size() + 1;
    sodium_memzero(secretHex.data(), std::size_t(secretHex.size()));
    file.close();
    if (!written)
        return fail(QStringLiteral("cannot write ") + secretKeyFile);
    // Standard output carries nothing but the public key, 64 digits, so that a script can take it
    // directly.
    QTextStream(stdout) << toHex(publicKey, sizeof publicKey) << Qt::endl;
    return 0;
}
