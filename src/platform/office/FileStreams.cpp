/*
 * Keeps named text values with a file, first as extended attributes and otherwise in a small JSON
 * object beside it. Writing turns to the JSON side store only when errno says the volume has no
 * place for the value. Reading asks in the same order, so an attribute hides a side-store value of
 * the same name. errno carries the reason from the attribute calls to their callers, and one
 * shared flag can make each call act as if the volume refused attributes.
 */
#include "platform/office/FileStreams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

bool& attributesRefused()
{
    static bool refused = false;
    return refused;
}

QByteArray attributeName(const QString& name)
{
    return QByteArrayLiteral("user.") + name.toUtf8();
}

// The volume has no place for the value among the file's attributes.
bool refusedByVolume(int error)
{
    // Other errors, such as a missing file or a denied permission, make write() fail instead of
    // moving the value to the side store.
    return error == ENOTSUP || error == E2BIG || error == ENOSPC;
}

QJsonObject sideStore(const QString& path)
{
    QFile file(FileStreams::sideStorePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A store that cannot be parsed gives an empty object, just as a missing one does, so callers
    // simply find no value.
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeSideStore(const QString& path, const QString& name, const QString& value)
{
    // The whole store is read and written back, so values under other names survive.
    QJsonObject values = sideStore(path);
    values.insert(name, value);
    // QSaveFile replaces the old store only at commit(); a failure at an earlier step leaves it as
    // it was. The permissions are narrowed before the values are written.
    QSaveFile file(FileStreams::sideStorePath(path));
    return file.open(QIODevice::WriteOnly) &&
           file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           file.write(QJsonDocument(values).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
}

// The attribute's value; nothing with errno set when there is none or it cannot be read.
std::optional<QByteArray> attribute(const QByteArray& file, const QByteArray& name)
{
    // Reports the same errno a refusing volume would, so that read() goes on to the side store.
    if (attributesRefused()) {
        errno = ENOTSUP;
        return std::nullopt;
    }
    // Short values fit at the first try. A value of 300 bytes fails with ERANGE, is measured, and
    // is read again into 301 bytes, then cut to 300.
    QByteArray value(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        if (size >= 0) {
            value.truncate(qsizetype(size));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
        // Longer than the buffer: ask for its length, then read again.
        const ssize_t needed = getxattr(file.constData(), name.constData(), nullptr, 0);
        if (needed < 0)
            return std::nullopt;
        // The spare byte keeps the buffer from having size 0, at which getxattr gives only a
        // length and no data. If the value has grown meanwhile, the loop measures it again.
        value.resize(qsizetype(needed) + 1);
    }
}

} // namespace

QString FileStreams::sideStorePath(const QString& path)
{
    const QFileInfo info(path);
    // For "/a/b.xls" this is "/a/.b.xls.streams".
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".streams"));
}

bool FileStreams::canKeep(const QString& path)
{
    const QFileInfo info(path);
    // A file that does not exist yet is judged by its folder.
    const QString probed = info.exists() ? path : info.absolutePath();
    if (!attributesRefused()) {
        const QByteArray file = QFile::encodeName(probed);
        // The probed name need not exist: ENODATA already shows that the volume understands user
        // attributes.
        if (getxattr(file.constData(), "user.kel-probe", nullptr, 0) >= 0 || errno == ENODATA)
            return true;
        if (errno != ENOTSUP)
            return false;
    }
    const QString folder = info.isDir() ? path : info.absolutePath();
    // Creating the side store needs write and search rights on the folder, not on the file.
    return access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool FileStreams::write(const QString& path, const QString& name, const QString& value)
{
    // Without this check a side store could be made for a file that does not exist.
    if (!QFileInfo(path).isFile())
        return false;
    const QByteArray bytes = value.toUtf8();
    if (!attributesRefused()) {
        if (setxattr(QFile::encodeName(path).constData(), attributeName(name).constData(), bytes.constData(),
                     size_t(bytes.size()), 0) == 0)
            return true;
        if (!refusedByVolume(errno))
            return false;
    }
    return writeSideStore(path, name, value);
}

std::optional<QString> FileStreams::read(const QString& path, const QString& name, bool* fileFound)
{
    if (fileFound)
        *fileFound = true;
    const QByteArray file = QFile::encodeName(path);
    if (const std::optional<QByteArray> value = attribute(file, attributeName(name)))
        return QString::fromUtf8(*value);
    // Copied at once, because the calls below may change errno.
    const int error = errno;
    // The attributes answer for the file too; where they are refused it is looked up.
    if (fileFound &&
        (error == ENOENT || error == ENOTDIR || (error == ENOTSUP && access(file.constData(), F_OK) != 0)))
        *fileFound = false;
    // ENODATA goes on too: a volume that takes attributes may have had no room for this one value.
    if (error != ENODATA && error != ENOTSUP)
        return std::nullopt;
    // Only a value the attributes had no room for is in the side store.
    if (!QFileInfo::exists(sideStorePath(path)))
        return std::nullopt;
    const QJsonValue value = sideStore(path).value(name);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool FileStreams::remove(const QString& path)
{
    QFile::remove(sideStorePath(path));
    // A file that was not there to begin with counts as removed.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

FileStreams::AttributesRefused::AttributesRefused() : m_previous(attributesRefused())
{
    attributesRefused() = true;
}

FileStreams::AttributesRefused::~AttributesRefused()
{
    // Puts back the earlier state rather than false, so an inner object that ends leaves an outer
    // one in force.
    attributesRefused() = m_previous;
}
