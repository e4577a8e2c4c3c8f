#pragma once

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
    int FieldType = 0;
    QString FormatString;
    int Alignment = 9;
    bool Group = false;
    bool Subtotal = false;
    int Measure = 0;

    // nullopt when the text has fewer than five parts or a width that is not a number.
    static std::optional<ColumnDefinition> parse(const QString& definition);

    static int typeFromWord(const QString& word);
    static int alignmentFromWord(const QString& word);
    static int measureFromWord(const QString& word);
    // The alignment a column takes when its definition names none.
    static int DefaultAlignment(int fieldType);
};
