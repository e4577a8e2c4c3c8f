#pragma once

#include <QPixmap>
#include <QString>
#include <map>

// The icon library: a data-only bundle (a Qt binary resource file, never code) in the maker's
// library folder. It holds a string table ("strings.txt", one "id<TAB>text" per line) and the
// pictures of those ids ("icon/<id>.png", and for languages optionally "bitmap/<id>.png").
// Ids from 101 are toolbar icons, ids from 201 languages; each run ends at the first id
// without a string.
class IconLibrary
{
public:
    IconLibrary() = default;
    ~IconLibrary();
    IconLibrary(const IconLibrary&) = delete;
    IconLibrary& operator=(const IconLibrary&) = delete;

    // The bundle every toolbar reads: the build setting's folder unless a caller names another.
    static QString defaultPath();
    static void setDefaultPath(const QString& path);

    // False when the file is missing or is no bundle.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return !m_root.isEmpty(); }

    // The string of an id, empty when there is none; cut to 254 characters as the string
    // buffer of the original library was.
    QString loadString(int id) const;
    // Null pictures when the bundle has none for the id.
    QPixmap loadIcon(int id) const;
    QPixmap loadBitmap(int id) const;

private:
    QPixmap loadPicture(const QString& folder, int id) const;

    QString m_path;
    QString m_root;
    std::map<int, QString> m_strings;
};
