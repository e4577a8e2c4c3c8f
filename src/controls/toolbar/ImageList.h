#pragma once

#include <QPixmap>
#include <QString>
#include <vector>

// Pictures by key, in the order they were added, as the bars and the language list take them.
// A key can be added once.
class ImageList
{
public:
    // Raises KelError when the key is taken or the picture is empty.
    void add(const QString& key, const QPixmap& picture);
    bool contains(const QString& key) const;
    // Raises KelError for a key that is not in the list.
    QPixmap picture(const QString& key) const;
    void clear() { m_items.clear(); }
    int count() const { return int(m_items.size()); }
    // The size of the first picture, 0 x 0 for an empty list.
    QSize pictureSize() const;

private:
    const QPixmap* find(const QString& key) const;

    std::vector<std::pair<QString, QPixmap>> m_items;
};
