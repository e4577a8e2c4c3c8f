/*
 * Fills the placeholders of an SQL text according to where each one stands: inside a string
 * literal the value is written as escaped content, in bare text by the configured rule, and
 * comments and quoted names are copied unchanged. Both fill methods build a matcher, one from a
 * list of names, the other from a mark and a finder, and hand it to fillWith, which scans each
 * piece from left to right. The scan moves on in the template and not in the result, so an
 * inserted value is not searched for placeholders. fillText shares the named matcher but knows no
 * SQL regions.
 */
#include "shared/SqlTemplate.h"

#include "platform/db/SqlTokenizer.h"
#include "platform/error/KelError.h"
#include "shared/Globals.h"

#include <QLocale>
#include <cmath>

namespace {

enum class Region
{
    Bare,
    Literal,
    Kept, // comments and quoted names: copied as written
};

// A half-open range of offsets into the template: begin belongs to it, end does not.
struct Span
{
    Region region;
    qsizetype begin;
    qsizetype end;
};

// The template cut into bare text, string literals and the pieces kept as written, by the
// dialect's own tokenizer.
std::vector<Span> regions(const QString& text)
{
    std::vector<Span> spans;
    // Offsets are the running sum of the token lengths, so the tokenizer must return every
    // character, blanks included; one left out would shift all later spans.
    qsizetype at = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(text)) {
        Region region = Region::Bare;
        switch (token.kind) {
        case SqlToken::Kind::String:
        case SqlToken::Kind::NString:
            region = Region::Literal;
            break;
        case SqlToken::Kind::Comment:
        case SqlToken::Kind::QuotedIdent:
        case SqlToken::Kind::BracketIdent:
            region = Region::Kept;
            break;
        default:
            break;
        }
        const qsizetype end = at + token.text.size();
        // Neighbouring bare tokens are joined so that a placeholder which the tokenizer cuts into
        // several tokens can still be matched as one. Literals stay separate spans.
        if (!spans.empty() && spans.back().region == Region::Bare && region == Region::Bare)
            spans.back().end = end;
        else
            spans.push_back({region, at, end});
        at = end;
    }
    return spans;
}

QString numberText(double d)
{
    // The shortest text that reads back as the same number, with a point in any locale.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// The time is written only when it is not midnight, and milliseconds only when they are not zero:
// 5 March 2024 gives "2024-03-05", the same day at half past two in the afternoon "2024-03-05
// 14:30:00".
QString dateText(const Value& value)
{
    const QTime time = value.timePart();
    QString text = value.datePart().toString(QStringLiteral("yyyy-MM-dd"));
    if (time.isValid() && time != QTime(0, 0))
        text += time.toString(time.msec() ? QStringLiteral(" HH:mm:ss.zzz") : QStringLiteral(" HH:mm:ss"));
    return text;
}

QString doubled(QString text)
{
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return text;
}

// The value's text as a statement writes it: numbers with a point, dates as yyyy-mm-dd, flags as
// 1 or 0, Empty as nothing, text as it is. Null and arrays have none.
QString sqlText(const Value& value, const QString& errorSource)
{
    switch (value.type()) {
    case Value::Type::Null:
        throw KelError::runtime(KelErrors::InvalidUseOfNull, errorSource);
    case Value::Type::Array:
        throw KelError::runtime(KelErrors::TypeMismatch, errorSource);
    case Value::Type::Long:
        return QString::number(value.toLong());
    case Value::Type::Double:
        return numberText(value.toDouble());
    case Value::Type::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Date:
        return dateText(value);
    case Value::Type::Empty:
        return QString();
    case Value::Type::String:
        break;
    }
    return value.toString();
}

} // namespace

// The returned matcher holds references to all three arguments, so they must outlive it; that is
// why the callers declare used and firsts themselves. used covers the whole fill, so a firstOnly
// placeholder is replaced once per text, not once per span.
SqlTemplate::Match SqlTemplate::named(const std::vector<Named>& placeholders, std::vector<bool>& used,
                                      QString& firsts)
{
    used.assign(placeholders.size(), false);
    // Most places start no placeholder: their first characters, in both cases, rule them out.
    firsts.clear();
    for (const Named& p : placeholders) {
        if (!p.placeholder.isEmpty()) {
            const QChar first = p.placeholder.front();
            firsts += first;
            firsts += first.toLower();
            firsts += first.toUpper();
            firsts += first.toCaseFolded();
        }
    }
    return [&placeholders, &used, &firsts](QStringView rest) -> std::optional<Found> {
        if (rest.isEmpty() || !(firsts.contains(rest.front()) || firsts.contains(rest.front().toCaseFolded())))
            return std::nullopt;
        // The first entry that fits wins, not the longest: with "$id" listed before "$id2", the
        // text "$id2" is filled as "$id" followed by a 2. Longer names have to come first.
        for (size_t k = 0; k < placeholders.size(); ++k) {
            const Named& p = placeholders[k];
            // An empty placeholder would match everywhere with length 0, and the scanning loops
            // would stop advancing.
            if (p.placeholder.isEmpty() || (p.firstOnly && used[k]))
                continue;
            if (rest.startsWith(p.placeholder, p.cs)) {
                used[k] = true;
                return Found{p.placeholder.size(), p.value};
            }
        }
        return std::nullopt;
    };
}

QString SqlTemplate::fill(const QString& text, const std::vector<Named>& placeholders) const
{
    std::vector<bool> used;
    QString firsts;
    return fillWith(text, named(placeholders, used, firsts));
}

// For plain texts such as messages: quotes and comments have no meaning here, and values go in by
// toText without doubled quotes.
QString SqlTemplate::fillText(const QString& text, const std::vector<Named>& placeholders)
{
    std::vector<bool> used;
    QString firsts;
    const Match match = named(placeholders, used, firsts);
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const std::optional<Found> found = match(QStringView(text).mid(i));
        if (!found) {
            result += text.at(i++);
            continue;
        }
        result += found->value.toText();
        i += found->length;
    }
    return result;
}

QString SqlTemplate::fill(const QString& text, QChar mark, const Finder& finder) const
{
    return fillWith(text, [&](QStringView rest) -> std::optional<Found> {
        if (rest.isEmpty() || rest.front() != mark)
            return std::nullopt;
        std::optional<Found> found = finder(rest);
        // A length of zero or less would keep fillWith from advancing, and one beyond the rest
        // would run out of the piece; both count as no match, so the mark is copied as ordinary
        // text.
        if (found && (found->length <= 0 || found->length > rest.size()))
            return std::nullopt;
        return found;
    });
}

QString SqlTemplate::fillWith(const QString& text, const Match& match) const
{
    QString result;
    result.reserve(text.size());
    for (const Span& span : regions(text)) {
        const QStringView piece = QStringView(text).mid(span.begin, span.end - span.begin);
        if (span.region == Region::Kept) {
            result += piece;
            continue;
        }
        qsizetype i = 0;
        while (i < piece.size()) {
            // The matcher sees just the rest of this piece, so a placeholder cannot reach across
            // the end of a literal.
            const std::optional<Found> found = match(piece.mid(i));
            if (!found) {
                result += piece.at(i++);
                continue;
            }
            // Inside a literal the template supplies the outer quotes, so only the content is
            // written. bare also receives the result so far, to notice a minus before the
            // placeholder: 5-$n$ with -3 becomes 5- -3.
            if (span.region == Region::Literal)
                result += quoted(found->value);
            else
                result += bare(found->value, piece.mid(i, found->length).toString(), result);
            i += found->length;
        }
    }
    return result;
}

// AsGiven writes the value's text without quotes or doubling, Literal adds them where the type
// needs them, and Number accepts only what can be written as a number.
QString SqlTemplate::bare(const Value& value, const QString& placeholder, const QString& before) const
{
    QString written;
    switch (m_rules.bare) {
    case Bare::AsGiven:
        written = value.toText();
        break;
    case Bare::Literal:
        written = literal(value, m_rules.errorSource);
        break;
    case Bare::Number: {
        bool ok = false;
        if (value.type() == Value::Type::Long) {
            written = QString::number(value.toLong());
            ok = true;
        } else if (value.type() == Value::Type::Double && std::isfinite(value.toDouble())) {
            // Infinity and NaN do not get here, since they would be written as words; they end in
            // the type mismatch below.
            written = numberText(value.toDouble());
            ok = true;
        } else if (value.type() == Value::Type::String && !value.toString().trimmed().isEmpty()) {
            // SQLNumber raises for a text that is no number. The error is dropped so that the one
            // below can name the placeholder and the value.
            try {
                written = Globals::SQLNumber(value.toString());
                ok = true;
            } catch (const KelError&) {
            }
        }
        // Null, Empty, flags and dates also arrive here, as none of the branches above takes them.
        if (!ok)
            throw KelError(
                KelErrors::TypeMismatch,
                QStringLiteral("Type mismatch: %1 stands outside quotes and needs a number, not \"%2\"")
                    .arg(placeholder, value.isNull() ? QStringLiteral("Null") : value.toText()),
                m_rules.errorSource);
        break;
    }
    }
    // A minus sign right after a minus would start a comment.
    if (before.endsWith(QLatin1Char('-')) && written.startsWith(QLatin1Char('-')))
        written.prepend(QLatin1Char(' '));
    return written;
}

QString SqlTemplate::quoted(const Value& value) const
{
    return doubled(sqlText(value, m_rules.errorSource));
}

// Text and dates get quotes, other types stand bare: O'Brien becomes 'O''Brien', true becomes 1.
// An Empty value writes nothing at all, not even a pair of quotes, while Null and arrays raise an
// error.
QString SqlTemplate::literal(const Value& value, const QString& errorSource)
{
    const QString text = sqlText(value, errorSource);
    if (value.type() == Value::Type::String || value.type() == Value::Type::Date)
        return QLatin1Char('\'') + doubled(text) + QLatin1Char('\'');
    return text;
}
