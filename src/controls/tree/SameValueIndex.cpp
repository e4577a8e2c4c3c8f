#include "controls/tree/SameValueIndex.h"

#include <QDate>
#include <QHashFunctions>
#include <QTime>
#include <cmath>

size_t qHash(const SameValueIndex::Key& k, size_t seed)
{
    switch (k.kind) {
    case SameValueIndex::Key::Number:
        return qHash(k.number, seed);
    case SameValueIndex::Key::Date:
        return qHashMulti(seed, k.number, k.msecs);
    case SameValueIndex::Key::Text:
        return qHash(k.text, seed);
    default:
        return seed;
    }
}

int SameValueIndex::keysOf(const Value& value, Key (&keys)[3])
{
    int n = 0;
    auto add = [&](Key::Kind kind) -> Key& {
        keys[n].kind = kind;
        return keys[n++];
    };
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Array:
        break;
    case Value::Type::Empty:
        add(Key::Blank);
        break;
    case Value::Type::Date: {
        // Dates equal by day and time of day; a null day or time keys apart from every valid one.
        const QDate date = value.datePart();
        const QTime time = value.timePart();
        Key& key = add(Key::Date);
        key.number = date.isValid() ? double(date.toJulianDay()) : -1e300;
        key.msecs = time.isValid() ? time.msecsSinceStartOfDay() : -1;
        // Empty equals a value whose text is empty, which a date without a valid day can have.
        if (!date.isValid() && value.toString().isEmpty())
            add(Key::Blank);
        break;
    }
    case Value::Type::String: {
        const QString text = value.toString();
        const std::optional<double> number = parseNumber(text);
        if (number && !std::isnan(*number)) {
            // Numeric text equals a number of its value, and other numeric text by its text,
            // which gives the same value.
            const double d = value.toDouble();
            add(Key::Number).number = d == 0 ? 0.0 : d;
        } else if (number) {
            // Text that reads as no number at all equals only the same text.
            add(Key::Text).text = text;
        } else {
            add(Key::Text).text = text;
            if (text.isEmpty())
                add(Key::Blank);
        }
        break;
    }
    default: {
        // A whole number, a double or a flag.
        const double d = value.toDouble();
        add(Key::Number).number = d == 0 ? 0.0 : d; // -0 and 0 are equal
        if (d == 0)
            add(Key::Blank);
        // A number equals text that is not numeric when it reads as that text: a flag's
        // True and False, or a double that is no finite number.
        if (value.type() == Value::Type::Bool || !std::isfinite(d))
            add(Key::Text).text = value.toString();
        break;
    }
    }
    return n;
}

void SameValueIndex::add(const Value& value, int item)
{
    Key keys[3];
    const int n = keysOf(value, keys);
    for (int k = 0; k < n; ++k) {
        const int link = int(m_links.size());
        m_links.push_back({item, -1});
        Chain& chain = m_chains[keys[k]];
        if (chain.last >= 0)
            m_links[std::size_t(chain.last)].next = link;
        else
            chain.first = link;
        chain.last = link;
    }
}
