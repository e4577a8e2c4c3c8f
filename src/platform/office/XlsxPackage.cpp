/*
 * Unpacks a zip archive into memory as named byte arrays and packs them again, with libzip doing
 * the archive work. Both ways of reading end in readEntries, which fills the name order and the
 * map of bytes together and stops at the first broken or oversized entry. The two members must
 * hold the same names, because writeFile walks the order and looks each name up in the map.
 * Writing goes to a temporary file in the target's folder, which takes the target's name as the
 * last step.
 */
#include "platform/office/XlsxPackage.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <zip.h>

namespace {

KelError packageError(const QString& what)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError, what, QStringLiteral("XlsxPackage"));
}

// Ties the library's error record to a scope, so its text is released on a throw as well as on a
// return.
struct ZipError
{
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    QString text() { return QString::fromUtf8(zip_error_strerror(&error)); }
};

// Reads every entry of an opened archive; sizes are counted as the bytes come, not taken from the
// archive's own directory, which a hostile file can misstate.
void readEntries(zip_t* archive, const QString& name, QStringList& order,
                 std::map<QString, QByteArray>& parts)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > XlsxPackage::MaxParts)
        throw packageError(QStringLiteral("%1 holds too many parts").arg(name));
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!entryName)
            throw packageError(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(archive))));
        const QString partName = QString::fromUtf8(entryName);
        // A name ending in a slash is a folder entry and has no bytes to keep.
        if (partName.endsWith(u'/'))
            continue;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            throw packageError(QStringLiteral("%1: the part %2 cannot be read: %3")
                                   .arg(name, partName, QString::fromUtf8(zip_strerror(archive))));
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
            if (got < 0) {
                zip_fclose(file);
                throw packageError(QStringLiteral("%1: the part %2 is damaged").arg(name, partName));
            }
            if (got == 0)
                break;
            // Both limits are tested before the append, so the array never grows past them. A part
            // of exactly MaxPartSize bytes still passes.
            total += got;
            if (bytes.size() + got > XlsxPackage::MaxPartSize || total > XlsxPackage::MaxTotalSize) {
                zip_fclose(file);
                throw packageError(QStringLiteral("%1: the part %2 is too large").arg(name, partName));
            }
            bytes.append(buffer, qsizetype(got));
        }
        zip_fclose(file);
        // When an archive lists a name twice, the name keeps its first place and the later bytes
        // win. The order therefore never holds a name twice, and writeFile adds it once.
        if (parts.count(partName) == 0)
            order.append(partName);
        parts[partName] = std::move(bytes);
    }
}

} // namespace

XlsxPackage XlsxPackage::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw packageError(QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    // This compares the packed size with the limit for unpacked bytes, before the file is read
    // into memory; readEntries counts the unpacked bytes later.
    if (file.size() > MaxTotalSize)
        throw packageError(QStringLiteral("%1 is too large").arg(path));
    const QByteArray bytes = file.readAll();
    try {
        return readBytes(bytes);
    } catch (const KelError& e) {
        throw packageError(QStringLiteral("%1: %2").arg(path, e.description()));
    }
}

XlsxPackage XlsxPackage::readBytes(const QByteArray& zip)
{
    ZipError error;
    // The 0 tells libzip not to free the buffer, and it takes no copy either: `zip` has to outlive
    // the archive.
    zip_source_t* source =
        zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error.error);
    if (!source)
        throw packageError(QStringLiteral("the package cannot be read: %1").arg(error.text()));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error.error);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it, and discarding the archive frees it.
        zip_source_free(source);
        throw packageError(QStringLiteral("not a workbook package (%1)").arg(error.text()));
    }
    XlsxPackage package;
    try {
        readEntries(archive, QStringLiteral("the package"), package.m_order, package.m_parts);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    zip_discard(archive);
    return package;
}

QByteArray XlsxPackage::part(const QString& name) const
{
    const auto it = m_parts.find(name);
    return it == m_parts.end() ? QByteArray() : it->second;
}

void XlsxPackage::setPart(const QString& name, const QByteArray& bytes)
{
    if (m_parts.count(name) == 0)
        m_order.append(name);
    m_parts[name] = bytes;
}

void XlsxPackage::writeFile(const QString& path) const
{
    const QFileInfo target(path);
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw packageError(QStringLiteral("%1 cannot be written: %2").arg(path, part.errorString()));
    // Closing keeps the file and its unique name; libzip then opens it by that name and starts it
    // afresh.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());

    int code = 0;
    zip_t* archive = zip_open(partName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        ZipError error;
        zip_error_init_with_code(&error.error, code);
        throw packageError(QStringLiteral("%1 cannot be written: %2").arg(path, error.text()));
    }
    const auto fail = [&](const QString& what) {
        // The message belongs to the archive, so it is copied before the archive is discarded.
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return packageError(QStringLiteral("%1 cannot be written: %2 (%3)").arg(path, what, text));
    };
    // The parts stay in memory until the archive is closed: the sources only point at them.
    for (const QString& name : m_order) {
        const QByteArray& bytes = m_parts.at(name);
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            throw fail(name);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over a source only when the add succeeds.
            zip_source_free(source);
            throw fail(name);
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    // Compression and writing happen here, when the sources' bytes are read. On failure the
    // archive stays open, which is why `fail` can still read its error and discard it.
    if (zip_close(archive) != 0)
        throw fail(QStringLiteral("closing"));
    if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw packageError(QStringLiteral("%1: the finished file cannot take its name").arg(path));
    // Any throw above this line leaves the destructor to delete the temporary file; from here its
    // content lives under the target's name.
    part.setAutoRemove(false);
}
