#pragma once

#include <QHashFunctions>
#include <QPixmap>
#include <QString>

// The look of one cell. Cells share formats through the store's table, so a cell costs one index;
// a negative or empty member means "as the surface draws by default".
struct FlexCellFormat
{
    int backColor = -1;
    int foreColor = -1;
    int bold = -1; // -1 the surface font's weight, 0 normal, 1 bold
    QString fontName;
    float fontSize = 0; // points; 0 the surface font's size
    int alignment = -1; // -1 the column's alignment
    QPixmap picture;
    int pictureAlignment = 0;

    bool operator==(const FlexCellFormat& other) const
    {
        return backColor == other.backColor && foreColor == other.foreColor && bold == other.bold &&
               fontName == other.fontName && fontSize == other.fontSize && alignment == other.alignment &&
               picture.cacheKey() == other.picture.cacheKey() && pictureAlignment == other.pictureAlignment;
    }
};

inline size_t qHash(const FlexCellFormat& f, size_t seed = 0)
{
    return qHashMulti(seed, f.backColor, f.foreColor, f.bold, f.fontName, f.fontSize, f.alignment,
                      f.picture.cacheKey(), f.pictureAlignment);
}
