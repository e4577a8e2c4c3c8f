// Checks the packed column definitions: whatever the text, the parser either refuses it or gives
// a column whose every field is one the grid knows, taken from the text's own parts, and which
// reads back the same when written out again in the plain words.
//
// Input: the definition text (UTF-8).

#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelColumn.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting makes the fuzzer keep the input. As this does not return, the checks after a failed one
// can rely on what it tested.
[[noreturn]] void fault(const char* what, const QString& input)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n", what, input.toUtf8().constData());
    std::abort();
}

struct Word
{
    int code;
    const char* word;
};

// The plain word of each code; a code without one is written as the empty text.
const Word TypeWords[] = {{KelColumn::TypeInt, "INT"},   {KelColumn::TypeFloat, "FLOAT"},
                          {KelColumn::TypeDate, "DATE"}, {KelColumn::TypeString, "STRING"},
                          {KelColumn::TypeBool, "BOOL"}, {KelColumn::TypeBitmap, "BITMAP"}};
// AlignGeneral has no word here, so it is written as the empty text and has to read back as
// AlignGeneral.
const Word AlignmentWords[] = {
    {Flex::AlignLeftCenter, "LEFT"}, {Flex::AlignRightCenter, "RIGHT"}, {Flex::AlignCenterCenter, "CENTER"}};
// MAX stands for a measure word that has to read back as MeasureUnknown; MeasureNone has no entry
// and is written empty.
const Word MeasureWords[] = {{KelColumn::MeasureSum, "SUM"},
                             {KelColumn::MeasureAverage, "AVG"},
                             {KelColumn::MeasureCount, "COUNT"},
                             {KelColumn::MeasureUnknown, "MAX"}};

// An empty result means the table lacks the code, which check() uses to spot codes the grid does
// not know.
template <std::size_t N> QString wordOf(const Word (&words)[N], int code)
{
    for (const Word& w : words) {
        if (w.code == code)
            return QString::fromLatin1(w.word);
    }
    return QString();
}

QString typeWord(int type)
{
    return wordOf(TypeWords, type);
}

QString alignmentWord(int alignment)
{
    return wordOf(AlignmentWords, alignment);
}

QString measureWord(int measure)
{
    return wordOf(MeasureWords, measure);
}

// The definition in plain words, every part written.
QString written(const ColumnDefinition& d)
{
    return QStringList{d.Name,
                       QString::number(d.Width),
                       d.Key ? QStringLiteral("1") : QStringLiteral("0"),
                       d.FieldName,
                       d.Title,
                       typeWord(d.FieldType),
                       d.FormatString,
                       alignmentWord(d.Alignment),
                       d.Group ? QStringLiteral("TRUE") : QString(),
                       d.Subtotal ? QStringLiteral("TRUE") : QString(),
                       measureWord(d.Measure)}
        .join(ColumnDefinition::Separator);
}

// A field added to ColumnDefinition has to be added here and in written(), or the round trip does
// not notice when it changes.
bool same(const ColumnDefinition& a, const ColumnDefinition& b)
{
    return a.Name == b.Name && a.Width == b.Width && a.Key == b.Key && a.FieldName == b.FieldName &&
           a.Title == b.Title && a.FieldType == b.FieldType && a.FormatString == b.FormatString &&
           a.Alignment == b.Alignment && a.Group == b.Group && a.Subtotal == b.Subtotal &&
           a.Measure == b.Measure;
}

void check(const QString& text)
{
    const std::optional<ColumnDefinition> d = ColumnDefinition::parse(text);
    const QStringList parts = text.split(ColumnDefinition::Separator);
    if (!d) {
        // Refusal is otherwise accepted without question, but a width of 0 has to pass: the parts
        // A, " 0 ", 1, F, T must give a column.
        if (parts.size() >= 5 && parts.at(1).trimmed() == QLatin1String("0"))
            fault("a width of 0 is refused", text);
        return;
    }
    // This comes before the comparisons below, which read parts up to index 4 with at().
    if (parts.size() < 5)
        fault("a definition of fewer than five parts is taken", text);
    // Texts are compared untrimmed, and a key part other than exactly "0", even an empty one,
    // means true. The format is optional: value(6) gives an empty text when there are fewer than
    // seven parts.
    if (d->Name != parts.at(0) || d->FieldName != parts.at(3) || d->Title != parts.at(4) ||
        d->Key != (parts.at(2) != QLatin1String("0")) || d->FormatString != parts.value(6))
        fault("a part is not taken as it stands", text);
    if (d->FieldType != KelColumn::TypeUnknown && typeWord(d->FieldType).isEmpty())
        fault("an unknown type code", text);
    if (d->Alignment != Flex::AlignGeneral && alignmentWord(d->Alignment).isEmpty())
        fault("an unknown alignment code", text);
    // The bounds rest on the order of the measure codes, so a new code outside them is reported as
    // unknown. A group column has to carry MeasureNone, whatever measure its text asks for.
    if (d->Measure < KelColumn::MeasureUnknown || d->Measure > KelColumn::MeasureCount ||
        (d->Group && d->Measure != KelColumn::MeasureNone))
        fault("an unknown measure, or a measure on a group column", text);

    // Compares the parsed fields and not the texts, since different spellings may give one column:
    // a width part " 0 " is written back as "0".
    const std::optional<ColumnDefinition> again = ColumnDefinition::parse(written(*d));
    if (!again || !same(*d, *again))
        fault("the definition written out again reads otherwise", text);
}

} // namespace

// Bytes that are not valid UTF-8 become replacement characters, so every input yields a text to
// check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
