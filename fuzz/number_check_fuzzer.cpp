// The catalogue's check of a typed number: whatever the text and the locale's separators, the
// check ends without a fault and gives one of its four codes; a text it passes reads, by the
// locale and plainly, as the same number inside the range.
//
// Input: byte 0 picks the separators (bits 0-1: English, Dutch, French, none) and whether
// decimals are allowed (bit 2); the rest is the typed text (UTF-8).

#include "catalogue/NumberCheck.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& text, int code)
{
    std::fprintf(stderr, "FAULT: %s\n  text: [%s]\n  code: %d\n", what, text.toUtf8().constData(), code);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const NumberCheck::Separators separators[] = {
        {QStringLiteral("."), QStringLiteral(","), QStringLiteral("$")},
        {QStringLiteral(","), QStringLiteral("."), QStringLiteral("\u20AC")},
        {QStringLiteral(","), QStringLiteral("\u202F"), QStringLiteral("\u20AC")},
        {QString(), QString(), QString()},
    };
    const NumberCheck::Separators& chosen = separators[data[0] & 3];
    const bool decimals = data[0] & 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const double maximum = 9999999;
    const int code = NumberCheck::check(text, decimals, 0, maximum, chosen);
    if (code != NumberCheck::Valid && code != NumberCheck::NotANumber && code != NumberCheck::OutOfRange &&
        code != NumberCheck::NotPlain)
        fault("unknown code", text, code);
    if (code == NumberCheck::Valid) {
        QString typed = text;
        typed.replace(QLatin1Char('.'), chosen.decimal);
        const std::optional<double> number = NumberCheck::localeReading(typed, chosen);
        if (!number || *number < 0 || *number > maximum)
            fault("passed outside the range", text, code);
        QString plain = typed;
        if (!chosen.decimal.isEmpty())
            plain.replace(chosen.decimal, QStringLiteral("."));
        if (NumberCheck::plainReading(plain) != *number)
            fault("passed with two readings", text, code);
    }
    return 0;
}
