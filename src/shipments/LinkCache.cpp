#include "shipments/LinkCache.h"

#include "shipments/LinkFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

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
    QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    const auto key = [](const QString& name) { return name.section(QLatin1Char('.'), 0, 0).toLongLong(); };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const qint64 ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a < b;
    });
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    return paths;
}
