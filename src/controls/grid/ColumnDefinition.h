#pragma once

#include "controls/grid/KelColumn.h"
#include "platform/flexgrid/FlexGridCodes.h"

#include <QString>
#include <QStringList>
#include <optional>

// One column as a host describes it: a packed text whose parts are joined by "®©".
// Name, width, key flag, field and title are required; type word, format, alignment word,
// group, subtotal and measure may follow. Parts beyond the eleventh are ignored.
class ColumnDefinition
{
public:
    static const QString Separator;

    QString Name;
    int Width = 0;
    bool Key = false;
    QString FieldName;
    QString Title;
    int FieldType = KelColumn::TypeUnknown;
    QString FormatString;
    int Alignment = Flex::AlignGeneral;
    bool Group = false;
    bool Subtotal = false;
    int Measure = KelColumn::MeasureNone;

    // nullopt when the text has fewer than five parts or a width that is not a number.
    static std::optional<ColumnDefinition> parse(const QString& definition);

    static int typeFromWord(const QString& word);
    static int alignmentFromWord(const QString& word);
    static int measureFromWord(const QString& word);
    // The alignment a column takes when its definition names none.
    static int DefaultAlignment(int fieldType);
};
