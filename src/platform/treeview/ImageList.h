#pragma once

#include <QPixmap>
#include <QSize>
#include <vector>

// A list of pictures of one size that tree views draw their items and state boxes from. Pictures
// of another size are scaled on the way in. Positions count from 0.
class ImageList
{
public:
    explicit ImageList(QSize imageSize = QSize(16, 16));

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }
    // False, and nothing added, for a null picture.
    bool add(const QPixmap& picture);
    // A null pixmap outside the list.
    QPixmap image(int position) const;
    void clear() { m_images.clear(); }

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
};
