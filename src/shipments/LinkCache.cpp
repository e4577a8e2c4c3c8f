/*
 * Keeps one folder on disk per object and remembers its path in m_folder; an empty path means
 * there is none. The folder comes into being on the first request, and the same path is handed out
 * until it is removed or gone from the disk.
 */
#include "shipments/LinkCache.h"

#include "shipments/LinkFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <utility>
#include <vector>

LinkCache::~LinkCache()
{
    remove();
}

QString LinkCache::folder()
{
    if (!m_folder.isEmpty() && QDir(m_folder).exists())
        return m_folder;
    m_folder.clear();
    const QString root = LinkFiles::cacheRoot();
    if (!LinkFiles::makePrivateFolder(root))
        return QString();
    // Made with a name no other line has, readable by its owner only.
    QTemporaryDir line(root + QStringLiteral("/line-XXXXXX"));
    if (!line.isValid())
        return QString();
    // Without this the local QTemporaryDir would delete the folder again on return.
    line.setAutoRemove(false);
    m_folder = line.path();
    return m_folder;
}

void LinkCache::renew()
{
    remove();
    folder();
}

void LinkCache::remove()
{
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

QStringList LinkCache::files() const
{
    if (m_folder.isEmpty())
        return {};
    const QDir dir(m_folder);
    // Sorting by the number before the first point puts 9.pdf ahead of 10.pdf, which sorting by
    // name would not.
    std::vector<std::pair<qint64, QString>> named;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Unsorted))
        named.emplace_back(QStringView(name).left(name.indexOf(QLatin1Char('.'))).toLongLong(), name);
    std::sort(named.begin(), named.end());
    QStringList paths;
    paths.reserve(qsizetype(named.size()));
    for (const auto& entry : named)
        paths.append(dir.filePath(entry.second));
    return paths;
}
