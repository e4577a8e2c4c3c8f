/*
 * Turns file names and stored keys into the names, types and folders that links work with. A
 * file's extension is cut to a three-letter type for storing; on opening, that type and the
 * recorded extension are weighed against a fixed list to choose the new name. The functions keep
 * no state between calls, and apart from makePrivateFolder they leave the disk alone.
 */
#include "shipments/LinkFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace LinkFiles {

namespace {

// The types a linked file opens as without asking: what mail, PDF, picture, text and office
// programs read, none of which the desktop runs as a program.
const QStringList& knownExtensions()
{
    static const QStringList list = {
        QStringLiteral("eml"),  QStringLiteral("msg"),  QStringLiteral("pdf"),  QStringLiteral("png"),
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),  QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("txt"),  QStringLiteral("csv"),
        QStringLiteral("rtf"),  QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"),
        QStringLiteral("xlsx"), QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odt"),
        QStringLiteral("ods"),  QStringLiteral("odp"),
    };
    return list;
}

} // namespace

QString extensionOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // The last point counts, so "a.tar.gz" gives "gz"; a name ending in a point gives an empty
    // extension, which typeOf turns into NoType.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that only begins with a point (".profile") has no extension.
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

QString typeOf(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    return extension.isEmpty() ? NoType : extension.left(3).toUpper();
}

bool isMailFile(const QString& fileName)
{
    return extensionOf(fileName).compare(QLatin1String("eml"), Qt::CaseInsensitive) == 0;
}

OpenName openName(qint64 storedKey, const QString& type, const QString& extension)
{
    const QString recorded = extension.toLower();
    const QString own = type.toLower();
    QString chosen;
    // The recorded extension has to agree with the stored type: XLS with "xlsx" opens as .xlsx,
    // but PDF with "exe" falls back to .pdf. EXE with "exe" matches nothing in the list and
    // becomes .dat with known false.
    if (knownExtensions().contains(recorded) && recorded.left(3) == own)
        chosen = recorded;
    else if (knownExtensions().contains(own))
        chosen = own;
    const bool known = !chosen.isEmpty();
    return {QStringLiteral("File_%1.%2").arg(storedKey).arg(known ? chosen : QStringLiteral("dat")), known};
}

QString mailFileName(qint64 storedKey)
{
    return QStringLiteral("DC_Email_%1.eml").arg(storedKey);
}

QString cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/DCCost");
}

QString downloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/download");
}

QString openFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral("-links");
}

bool makePrivateFolder(const QString& path)
{
    // mkpath also succeeds for a folder that already exists, so its permissions are set again at
    // each call. Parents made on the way keep their default permissions.
    return QDir().mkpath(path) &&
           QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace LinkFiles
