/*
 * Keeps keyed pictures in a vector in the order they were added; every lookup by key goes through
 * one linear search, and add and picture turn its hit or miss into a KelError.
 */
#include "controls/toolbar/ImageList.h"

#include "platform/error/KelError.h"

namespace {
constexpr int KeyNotUnique = 35602;
constexpr int ElementNotFound = 35601;
constexpr int InvalidPicture = 481;
} // namespace

void ImageList::add(const QString& key, const QPixmap& picture)
{
    // Tested before the key, so an empty picture under a taken key reports 481 and not 35602.
    if (picture.isNull())
        throw KelError(InvalidPicture, QStringLiteral("Invalid picture"), QStringLiteral("ImageList::add"));
    if (find(key))
        throw KelError(KeyNotUnique, QStringLiteral("Key is not unique in collection"),
                       QStringLiteral("ImageList::add"));
    m_items.emplace_back(key, picture);
}

bool ImageList::contains(const QString& key) const
{
    return find(key) != nullptr;
}

QPixmap ImageList::picture(const QString& key) const
{
    if (const QPixmap* found = find(key))
        return *found;
    throw KelError(ElementNotFound, QStringLiteral("Element not found"),
                   QStringLiteral("ImageList::picture"));
}

QSize ImageList::pictureSize() const
{
    return m_items.empty() ? QSize(0, 0) : m_items.front().second.size();
}

// The pointer leads into the vector and holds only until the next add or clear.
const QPixmap* ImageList::find(const QString& key) const
{
    for (const auto& [k, picture] : m_items)
        if (k == key)
            return &picture;
    return nullptr;
}
