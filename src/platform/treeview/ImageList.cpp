/*
 * Keeps pixmaps stretched to one common size, without regard to their proportions, so that a tree
 * view can reserve the same space for each picture.
 */
#include "platform/treeview/ImageList.h"

ImageList::ImageList(QSize imageSize) : m_size(imageSize) {}

bool ImageList::add(const QPixmap& picture)
{
    if (picture.isNull())
        return false;
    m_images.push_back(picture.size() == m_size
                           ? picture
                           : picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return true;
}

QPixmap ImageList::image(int position) const
{
    if (position < 0 || position >= count())
        return {};
    return m_images[size_t(position)];
}
