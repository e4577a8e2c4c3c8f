/*
 * Turns the text definition of a grid column into a ColumnDefinition. parse splits the text at a
 * two-character separator, requires the first five fields and takes the later ones by position
 * when present. Words for type, alignment and measure are matched without regard to case, and an
 * unknown word gives a fallback constant where a bad width rejects the whole definition.
 */
#include "controls/grid/ColumnDefinition.h"

#include "platform/value/Value.h"

#include <cmath>
#include <limits>

const QString ColumnDefinition::Separator = QStringLiteral("\u00AE\u00A9");

int ColumnDefinition::typeFromWord(const QString& word)
{
    const QString w = word.toUpper();
    if (w == QLatin1String("INT"))
        return KelColumn::TypeInt;
    if (w == QLatin1String("FLOAT"))
        return KelColumn::TypeFloat;
    if (w == QLatin1String("DATE"))
        return KelColumn::TypeDate;
    if (w == QLatin1String("STRING"))
        return KelColumn::TypeString;
    if (w == QLatin1String("BOOL"))
        return KelColumn::TypeBool;
    if (w == QLatin1String("BITMAP"))
        return KelColumn::TypeBitmap;
    return KelColumn::TypeUnknown;
}

int ColumnDefinition::alignmentFromWord(const QString& word)
{
    const QString w = word.toUpper();
    if (w == QLatin1String("LEFT"))
        return Flex::AlignLeftCenter;
    if (w == QLatin1String("RIGHT"))
        return Flex::AlignRightCenter;
    if (w == QLatin1String("CENTER"))
        return Flex::AlignCenterCenter;
    return Flex::AlignGeneral;
}

int ColumnDefinition::measureFromWord(const QString& word)
{
    const QString w = word.trimmed().toUpper();
    // Only this word is trimmed first, so blanks alone mean no measure, while any other unmatched
    // text means an unknown one.
    if (w.isEmpty())
        return KelColumn::MeasureNone;
    if (w == QLatin1String("SUM"))
        return KelColumn::MeasureSum;
    if (w == QLatin1String("AVG"))
        return KelColumn::MeasureAverage;
    if (w == QLatin1String("COUNT"))
        return KelColumn::MeasureCount;
    return KelColumn::MeasureUnknown;
}

int ColumnDefinition::DefaultAlignment(int fieldType)
{
    switch (fieldType) {
    case KelColumn::TypeUnknown:
        return Flex::AlignGeneral;
    case KelColumn::TypeInt:
    case KelColumn::TypeFloat:
    case KelColumn::TypeDate:
        return Flex::AlignRightCenter;
    default:
        return Flex::AlignLeftCenter;
    }
}

std::optional<ColumnDefinition> ColumnDefinition::parse(const QString& definition)
{
    const QStringList parts = definition.split(Separator);
    if (parts.size() < 5)
        return std::nullopt;

    const std::optional<double> width = parseNumber(parts.at(1));
    if (!width)
        return std::nullopt;
    // Rounded as a whole-number conversion does: halves go to the even neighbour. "nan" reads as a
    // number but is none, and fails every comparison, so it is refused before the range check.
    const double rounded = std::nearbyint(*width);
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Infinity is refused here too,
    // and the range check must precede the conversion to int.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;

    ColumnDefinition d;
    d.Name = parts.at(0);
    d.Width = int(rounded);
    // Only the exact text "0" means no key; an empty field makes the column a key.
    d.Key = parts.at(2) != QLatin1String("0");
    d.FieldName = parts.at(3);
    d.Title = parts.at(4);
    if (parts.size() > 5)
        d.FieldType = typeFromWord(parts.at(5));
    if (parts.size() > 6)
        d.FormatString = parts.at(6);
    // Needs FieldType to be set already. A field that is present but empty or unknown gives the
    // general alignment, not the default of the type.
    d.Alignment = parts.size() > 7 ? alignmentFromWord(parts.at(7)) : DefaultAlignment(d.FieldType);
    if (parts.size() > 8)
        d.Group = parts.at(8).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    if (parts.size() > 9)
        d.Subtotal = parts.at(9).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // A group column ignores its measure word, so Group has to be read before this.
    if (parts.size() > 10 && !d.Group)
        d.Measure = measureFromWord(parts.at(10));
    return d;
}
