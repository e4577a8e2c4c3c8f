#include "platform/flexgrid/FlexGridStore.h"

#include "platform/flexgrid/FlexGridCodes.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

FlexGridStore::FlexGridStore()
{
    m_formats.emplace_back();
    m_formatIndex.insert(m_formats.front(), 0);
}

void FlexGridStore::setRows(int count)
{
    m_rows.resize(std::size_t(std::max(0, count)));
}

void FlexGridStore::setCols(int count)
{
    const std::size_t n = std::size_t(std::max(0, count));
    for (Row& row : m_rows) {
        if (!row.ends.empty()) {
            if (n < row.ends.size()) {
                row.text.truncate(n == 0 ? 0 : qsizetype(row.ends[n - 1]));
                row.ends.resize(n);
            } else {
                row.ends.resize(n, row.ends.back());
            }
            if (n == 0)
                row.ends.clear();
        }
        if (!row.format.empty())
            row.format.resize(n, 0);
    }
    m_columns.resize(n);
}

void FlexGridStore::fitRow(Row& row) const
{
    if (row.ends.empty() && !m_columns.empty())
        row.ends.assign(m_columns.size(), 0);
}

void FlexGridStore::insertRow(int at, QStringView tabSeparated)
{
    Row row;
    if (!tabSeparated.isEmpty() && !m_columns.empty()) {
        row.ends.assign(m_columns.size(), 0);
        qsizetype pos = 0;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            if (pos <= tabSeparated.size()) {
                qsizetype tab = tabSeparated.indexOf(u'\t', pos);
                if (tab < 0)
                    tab = tabSeparated.size();
                row.text.append(tabSeparated.mid(pos, tab - pos));
                pos = tab + 1;
            }
            row.ends[c] = quint32(row.text.size());
        }
    }
    m_rows.insert(m_rows.begin() + at, std::move(row));
}

void FlexGridStore::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

QStringView FlexGridStore::text(int row, int col) const
{
    const Row& r = m_rows[row];
    if (r.ends.empty())
        return {};
    const quint32 start = col == 0 ? 0 : r.ends[col - 1];
    return QStringView(r.text).mid(start, r.ends[col] - start);
}

void FlexGridStore::setText(int row, int col, QStringView text)
{
    Row& r = m_rows[row];
    if (r.ends.empty() && text.isEmpty())
        return;
    fitRow(r);
    const quint32 start = col == 0 ? 0 : r.ends[col - 1];
    const quint32 end = r.ends[col];
    if (start == end && start == quint32(r.text.size()))
        r.text.append(text);
    else
        r.text.replace(start, end - start, text.toString());
    const qint64 delta = qint64(text.size()) - qint64(end - start);
    if (delta != 0) {
        for (std::size_t c = std::size_t(col); c < r.ends.size(); ++c)
            r.ends[c] = quint32(qint64(r.ends[c]) + delta);
    }
}

qint64 FlexGridStore::textLength() const
{
    qint64 total = 0;
    for (const Row& row : m_rows)
        total += row.text.size();
    return total;
}

void FlexGridStore::moveColumn(int from, int to)
{
    if (from == to)
        return;
    const int n = cols();
    // order[i] = the old index of the column that ends at i
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const int moved = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);

    for (Row& row : m_rows) {
        if (!row.ends.empty()) {
            QString text;
            text.reserve(row.text.size());
            std::vector<quint32> ends(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const int old = order[std::size_t(i)];
                const quint32 start = old == 0 ? 0 : row.ends[std::size_t(old - 1)];
                text.append(QStringView(row.text).mid(start, row.ends[std::size_t(old)] - start));
                ends[std::size_t(i)] = quint32(text.size());
            }
            row.text = std::move(text);
            row.ends = std::move(ends);
        }
        if (!row.format.empty()) {
            const quint32 f = row.format[std::size_t(from)];
            row.format.erase(row.format.begin() + from);
            row.format.insert(row.format.begin() + to, f);
        }
    }
    const Column c = m_columns[std::size_t(from)];
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, c);
}

quint32 FlexGridStore::formatIndex(int row, int col) const
{
    const Row& r = m_rows[row];
    return r.format.empty() ? 0 : r.format[std::size_t(col)];
}

void FlexGridStore::setFormatIndex(int row, int col, quint32 index)
{
    Row& r = m_rows[row];
    if (r.format.empty()) {
        if (index == 0)
            return;
        r.format.assign(m_columns.size(), 0);
    }
    r.format[std::size_t(col)] = index;
}

quint32 FlexGridStore::intern(const FlexCellFormat& format)
{
    const auto it = m_formatIndex.constFind(format);
    if (it != m_formatIndex.constEnd())
        return it.value();
    m_formats.push_back(format);
    const quint32 index = quint32(m_formats.size() - 1);
    m_formatIndex.insert(format, index);
    return index;
}

void FlexGridStore::compactFormats()
{
    if (m_formats.size() < m_compactAt)
        return;
    std::vector<quint32> remap(m_formats.size(), 0);
    std::vector<bool> used(m_formats.size(), false);
    used[0] = true;
    for (const Row& row : m_rows)
        for (quint32 f : row.format)
            used[f] = true;
    std::vector<FlexCellFormat> kept;
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        if (used[i]) {
            remap[i] = quint32(kept.size());
            kept.push_back(std::move(m_formats[i]));
        }
    }
    for (Row& row : m_rows)
        for (quint32& f : row.format)
            f = remap[f];
    m_formats = std::move(kept);
    m_formatIndex.clear();
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        m_formatIndex.insert(m_formats[i], quint32(i));
    m_compactAt = std::max<std::size_t>(256, 2 * m_formats.size());
}

namespace {

struct SortKey
{
    QStringView text;
    double number = 0;
    bool isNumber = false;
};

// <0, 0, >0 for a before, equal to, after b in ascending order.
int compareKeys(const SortKey& a, const SortKey& b, int code)
{
    switch (code) {
    case Flex::SortGenericAscending:
    case Flex::SortGenericDescending:
        if (a.isNumber && b.isNumber)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        if (a.isNumber != b.isNumber)
            return a.isNumber ? -1 : 1; // numbers before texts
        return a.text.compare(b.text, Qt::CaseSensitive);
    case Flex::SortNumericAscending:
    case Flex::SortNumericDescending:
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    default:
        return a.text.compare(b.text, Qt::CaseInsensitive);
    }
}

} // namespace

bool FlexGridStore::readNumber(QStringView text, double& value)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return false;
    // Sorting reads every key once, so plain numbers take a fast path without allocations.
    char buffer[64];
    qsizetype n = 0;
    bool plain = true;
    bool digit = false;
    for (QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u >= '0' && u <= '9')
            digit = true;
        else if (u != '-' && u != '+' && u != '.' && u != 'e' && u != 'E')
            plain = false;
        if (u > 127 || !(ch.isDigit() || ch.isPunct() || ch.isSpace() || u == 'e' || u == 'E'))
            return false; // a letter or symbol: not a number in any locale
        buffer[n++] = char(u);
    }
    if (!digit)
        return false;
    if (plain) {
        const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
        const auto [end, error] = std::from_chars(begin, buffer + n, value);
        if (error == std::errc() && end == buffer + n)
            return std::isfinite(value);
    }
    // Numbers written by the program carry the locale's decimal separator.
    bool ok = false;
    value = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

void FlexGridStore::sortRows(int first, int last, int keyFirst, int keyLast, int code)
{
    if (code < Flex::SortGenericAscending || code > Flex::SortTextDescending || first >= last ||
        keyFirst > keyLast)
        return;
    const int count = last - first + 1;
    const int keys = keyLast - keyFirst + 1;
    const bool numeric = code <= Flex::SortNumericDescending;
    std::vector<SortKey> table(std::size_t(count) * std::size_t(keys));
    // Texts to compare are copied side by side first: comparing in place would jump between the
    // rows' own buffers all over the heap.
    qsizetype total = 0;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < keys; ++k)
            total += text(first + i, keyFirst + k).size();
    std::vector<char16_t> arena(std::size_t(std::max<qsizetype>(total, 1)));
    qsizetype used = 0;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < keys; ++k) {
            SortKey& key = table[std::size_t(i) * std::size_t(keys) + std::size_t(k)];
            const QStringView cell = text(first + i, keyFirst + k);
            if (numeric) {
                key.isNumber = readNumber(cell, key.number);
                if (!key.isNumber)
                    key.number = 0; // the numeric codes read a text that is not a number as 0
            }
            const bool comparedAsText =
                code >= Flex::SortTextAscending || (code <= Flex::SortGenericDescending && !key.isNumber);
            if (!comparedAsText)
                continue;
            std::copy(cell.utf16(), cell.utf16() + cell.size(), arena.begin() + used);
            key.text = QStringView(arena.data() + used, cell.size());
            used += cell.size();
        }
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const bool descending = code % 2 == 0; // each descending code follows its ascending one
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const SortKey* ka = &table[std::size_t(a) * std::size_t(keys)];
        const SortKey* kb = &table[std::size_t(b) * std::size_t(keys)];
        for (int k = 0; k < keys; ++k) {
            const int c = compareKeys(ka[k], kb[k], code);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(std::size_t(count));
    for (int i : order)
        sorted.push_back(std::move(m_rows[std::size_t(first + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
}
