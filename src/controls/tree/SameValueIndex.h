#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <vector>

// Items (numbers the caller gives, in the order it adds them) found by a value as
// TreeValues::SameValue compares values. That is no plain equality - a number equals its numeric
// text, Empty equals 0 and the empty text - so each value is filed under every key it shares with
// the values SameValue takes for equal to it (at most three). A look-up reads only the items filed
// under the sought value's keys; the caller compares those exactly.
class SameValueIndex
{
public:
    void add(const Value& value, int item);
    // The items filed under the keys of value, each once, in ascending order (valid until the next
    // call). Items the caller no longer wants (gone(item) true) are dropped on the way.
    template <typename Gone> const std::vector<int>& candidates(const Value& value, Gone gone);
    const std::vector<int>& candidates(const Value& value)
    {
        return candidates(value, [](int) { return false; });
    }
    // Room for n values filed under one key each.
    void reserve(int n)
    {
        m_chains.reserve(n);
        m_links.reserve(std::size_t(n));
    }
    void clear()
    {
        m_chains.clear();
        m_links.clear();
    }

    struct Key
    {
        enum Kind : quint8
        {
            Blank, // Empty, 0 and the empty text
            Number,
            Date,
            Text
        } kind = Blank;
        double number = 0; // a number, or a date's day
        int msecs = 0;     // a date's time of day
        QString text;
        bool operator==(const Key& o) const
        {
            return kind == o.kind && number == o.number && msecs == o.msecs && text == o.text;
        }
    };

private:
    // The items of one key, in the order they were filed, as a list through m_links.
    struct Chain
    {
        int first = -1;
        int last = -1;
    };
    struct Link
    {
        int item;
        int next;
    };
    // The keys of a value; none for Null and arrays, which equal nothing.
    static int keysOf(const Value& value, Key (&keys)[3]);

    QHash<Key, Chain> m_chains;
    std::vector<Link> m_links;
    std::vector<int> m_found;
};

size_t qHash(const SameValueIndex::Key& key, size_t seed = 0);

template <typename Gone> const std::vector<int>& SameValueIndex::candidates(const Value& value, Gone gone)
{
    Key keys[3];
    const int n = keysOf(value, keys);
    m_found.clear();
    for (int k = 0; k < n; ++k) {
        const auto chain = m_chains.find(keys[k]);
        if (chain == m_chains.end())
            continue;
        int* at = &chain->first;
        int previous = -1;
        while (*at >= 0) {
            Link& link = m_links[std::size_t(*at)];
            if (gone(link.item)) {
                // Unlinked; the last link of the chain moves back when it was this one.
                if (chain->last == *at)
                    chain->last = previous;
                *at = link.next;
                continue;
            }
            m_found.push_back(link.item);
            previous = *at;
            at = &link.next;
        }
    }
    if (n > 1) {
        std::sort(m_found.begin(), m_found.end());
        m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
    }
    return m_found;
}
