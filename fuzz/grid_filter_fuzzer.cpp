// Checks how the grid's filter conditions go into a request: whatever the request and the typed
// text, a request that is no query comes back unchanged, and a query keeps every word of its own in
// order while the typed text stands whole inside one string literal of the added condition.
//
// Input: the request up to the first line feed, then the typed text; the first byte also picks
// how the text matches (begins with, contains, ends with).

#include "controls/grid/KelGridRequestFilter.h"
#include "platform/db/SqlTokenizer.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& request, const QString& result)
{
    std::fprintf(stderr, "FAULT: %s\n  request: %s\n  result: %s\n", what, request.toUtf8().constData(),
                 result.toUtf8().constData());
    std::abort();
}

SqlTokens significant(const QString& text)
{
    SqlTokens out;
    for (const SqlToken& t : SqlTokenizer::tokenize(text))
        if (!t.isSpace())
            out.push_back(t);
    return out;
}

// A request that ends inside a literal, a quoted name or a block comment swallows whatever is
// written after it; such text is refused by the database whatever the grid adds.
bool endsOpen(const QString& request)
{
    const SqlTokens tokens = significant(request + QStringLiteral("\n zz_end"));
    return tokens.empty() || !tokens.back().isWord("zz_end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto match = KelGridRequestFilter::Match(data[0] % 3);
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype cut = input.indexOf(QLatin1Char('\n'));
    const QString request = cut < 0 ? input : input.left(cut);
    const QString typed = cut < 0 ? QStringLiteral("x") : input.mid(cut + 1);

    const QString condition = KelGridRequestFilter::likeCondition(QStringLiteral("Field"), typed, match);
    const QString result = KelGridRequestFilter::splice(request, condition);
    if (!KelGridRequestFilter::isFilterable(request)) {
        if (result != request)
            fault("a request that is no query was changed", request, result);
        return 0;
    }
    if (endsOpen(request))
        return 0;

    // The typed text stands whole in one literal, with the wildcards the match asks for.
    QString pattern = typed;
    if (match == KelGridRequestFilter::BeginsWith)
        pattern += QLatin1Char('%');
    else if (match == KelGridRequestFilter::Contains)
        pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
    else
        pattern.prepend(QLatin1Char('%'));
    const SqlTokens own = significant(request);
    const SqlTokens spliced = significant(result);
    bool literal = false;
    size_t next = 0;
    for (const SqlToken& t : spliced) {
        if (t.kind == SqlToken::Kind::String && t.stringValue() == pattern)
            literal = true;
        if (next < own.size() && t.kind == own[next].kind && t.text == own[next].text)
            ++next;
    }
    if (!literal)
        fault("the typed text is not one literal of its own", request, result);
    if (next != own.size())
        fault("a word of the request was lost or moved", request, result);
    if (spliced.size() < own.size() + 4 || spliced.size() > own.size() + 6)
        fault("the condition added more or less than itself", request, result);
    return 0;
}
