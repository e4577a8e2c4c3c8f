/*
 * Opens a compiled Qt resource bundle and serves its strings and pictures by number. Opening
 * registers the bundle under a root of its own and reads the string table into memory, while
 * pictures are read from the bundle at each call. Closing undoes both, and happens before each new
 * opening and on destruction.
 */
#include "controls/toolbar/IconLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QResource>

#include "KelConfig.h"

namespace {
// The bundle the build makes (Q_icons.rcc), in the maker's library folder.
QString g_defaultPath = QStringLiteral(KEL_LIBRARY_FOLDER "/Q_icons.rcc");
int g_openCount = 0;
constexpr qsizetype StringBuffer = 254;
} // namespace

QString IconLibrary::defaultPath()
{
    return g_defaultPath;
}

void IconLibrary::setDefaultPath(const QString& path)
{
    g_defaultPath = path;
}

IconLibrary::~IconLibrary()
{
    close();
}

bool IconLibrary::open(const QString& path)
{
    // The former bundle goes first, so a failed opening leaves the library closed, not on the old
    // one.
    close();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // Each opening gets its own root, so pictures read through one never come from another.
    const QString root = QStringLiteral("/kel-icon-library-%1").arg(++g_openCount);
    if (!QResource::registerResource(path, root))
        return false;
    m_path = path;
    m_root = root;

    QFile table(QStringLiteral(":") + m_root + QStringLiteral("/strings.txt"));
    if (table.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(table.readAll());
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // Skips lines with no tab (-1) or with nothing before it (0).
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            // The text is cut to 254 characters and may hold further tabs; a repeated number
            // replaces the earlier text.
            if (ok)
                m_strings[id] = line.mid(tab + 1).left(StringBuffer);
        }
    }
    // A bundle without a string table still counts as open; its strings are then blank.
    return true;
}

void IconLibrary::close()
{
    // Qt needs the same path and root as at registration, so both are cleared only afterwards.
    if (!m_root.isEmpty())
        QResource::unregisterResource(m_path, m_root);
    m_root.clear();
    m_path.clear();
    m_strings.clear();
}

QString IconLibrary::loadString(int id) const
{
    const auto found = m_strings.find(id);
    return found == m_strings.end() ? QString() : found->second;
}

QPixmap IconLibrary::loadIcon(int id) const
{
    return loadPicture(QStringLiteral("icon"), id);
}

QPixmap IconLibrary::loadBitmap(int id) const
{
    return loadPicture(QStringLiteral("bitmap"), id);
}

QPixmap IconLibrary::loadPicture(const QString& folder, int id) const
{
    if (!isOpen())
        return {};
    // Read as an image, not through the pixmap cache, which keys pictures by file name.
    const QImage image(QStringLiteral(":%1/%2/%3.png").arg(m_root, folder).arg(id));
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
