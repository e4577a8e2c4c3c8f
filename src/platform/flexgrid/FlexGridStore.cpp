/*
 * Keeps the texts of a row together in one block cut from a shared arena, and the formats of its
 * cells as indices into a table of distinct formats. The block cut last, m_tail, may grow in
 * place; other blocks are replaced when they need more room, and the old space counts as waste
 * until rebuild() copies the live blocks into a fresh arena. Block layout depends on the column
 * count, so m_columns must match the blocks whenever they are read. Views returned by text() point
 * into the blocks and must not be kept across a change. Sorting moves row records and leaves the
 * blocks where they are.
 */
#include "platform/flexgrid/FlexGridStore.h"

#include "platform/flexgrid/FlexGridCodes.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>

namespace {

// A block of a row: its capacity, the end offset of each of its cols cells, the characters.
std::size_t blockBytes(std::size_t cols, quint32 capacity)
{
    // Rounded up to a multiple of 4 so that the numbers of the next block stay aligned: 3 columns
    // and 5 characters need 16 + 10 = 26 bytes and take 28.
    return (sizeof(quint32) * (1 + cols) + sizeof(char16_t) * capacity + 3) & ~std::size_t(3);
}

char16_t* charsOf(quint32* block, std::size_t cols)
{
    // The characters follow the capacity and the end offsets, so cols must be the count the block
    // was cut with.
    return reinterpret_cast<char16_t*>(block + 1 + cols);
}

const char16_t* charsOf(const quint32* block, std::size_t cols)
{
    return reinterpret_cast<const char16_t*>(block + 1 + cols);
}

// The row's text length: the end of its last cell.
quint32 lengthOf(const quint32* block, std::size_t cols)
{
    return block ? block[cols] : 0;
}

} // namespace

// Puts the default format at index 0, the index that rows without a format array report for their
// cells.
FlexGridStore::FlexGridStore()
{
    m_formats.emplace_back();
    m_formatIndex.insert(m_formats.front(), 0);
}

FlexGridStore::~FlexGridStore() = default;
FlexGridStore::FlexGridStore(FlexGridStore&&) noexcept = default;
FlexGridStore& FlexGridStore::operator=(FlexGridStore&&) noexcept = default;

// Gives back the spare room of the last block, which has to happen before another block is cut
// behind it. The length is remembered as a guess for the size of the next row.
void FlexGridStore::trimTail()
{
    if (!m_tail)
        return;
    const std::size_t n = m_columns.size();
    m_lastLength = lengthOf(m_tail, n);
    // The capacity is lowered only if the arena agrees, since it must go on describing the space
    // the block really takes.
    if (m_tail[0] > m_lastLength &&
        m_arena.resizeLast(m_tail, blockBytes(n, m_tail[0]), blockBytes(n, m_lastLength)))
        m_tail[0] = m_lastLength;
    m_tail = nullptr;
}

// Cuts a block and makes it the tail. Only the capacity is written; the caller has to fill in the
// end offsets of all columns.
quint32* FlexGridStore::newBlock(quint32 capacity)
{
    trimTail();
    quint32* block = m_arena.allocate(blockBytes(m_columns.size(), capacity));
    block[0] = capacity;
    m_tail = block;
    return block;
}

void FlexGridStore::dropBlock(Row& row)
{
    if (!row.cells)
        return;
    // Otherwise the next trimTail() would work on a block that no longer belongs to a row.
    if (row.cells == m_tail)
        m_tail = nullptr;
    // The size is worked out from the current column count, so blocks must be dropped before that
    // count changes.
    m_arena.release(blockBytes(m_columns.size(), row.cells[0]));
    row.cells = nullptr;
}

// Makes room for `capacity` characters and keeps texts and offsets. The row must have a block
// already, and the caller must go on with the returned pointer, because the block may have moved.
quint32* FlexGridStore::grown(Row& row, quint32 capacity)
{
    const std::size_t n = m_columns.size();
    quint32* block = row.cells;
    if (block[0] >= capacity)
        return block;
    // The last block grows where it lies, with room to spare: it is trimmed when the next one is cut.
    if (block == m_tail) {
        const quint32 roomy = std::max(capacity, 2 * block[0]);
        // Doubling keeps repeated appends cheap; the exact size is the second try. A block of 10
        // that needs 11 asks for 20 and then for 11.
        for (const quint32 wanted : {roomy, capacity}) {
            if (m_arena.resizeLast(block, blockBytes(n, block[0]), blockBytes(n, wanted))) {
                block[0] = wanted;
                return block;
            }
        }
    }
    // The old block stays readable (as waste) until the write is done.
    if (block == m_tail)
        m_tail = nullptr;
    // The copy becomes the new tail, so a row that goes on growing can next be extended in place.
    quint32* moved = newBlock(capacity);
    std::copy(block + 1, block + 1 + n, moved + 1);
    std::copy(charsOf(block, n), charsOf(block, n) + lengthOf(block, n), charsOf(moved, n));
    m_arena.release(blockBytes(n, block[0]));
    row.cells = moved;
    return moved;
}

// Copies all blocks into a new arena laid out for `cols` columns, each with just the room its text
// needs. It reads the old blocks by m_columns, which must therefore still hold the old count. An
// `order` rearranges the cells and is passed with an unchanged count.
void FlexGridStore::rebuild(std::size_t cols, const std::vector<int>* order)
{
    const std::size_t old = m_columns.size();
    auto newLength = [&](const quint32* block) {
        // When columns are cut off, block[cols] is the end of the last cell that stays, as slot 0
        // holds the capacity. With no columns left that slot would be misread, so both loops treat
        // 0 apart.
        return order || cols >= old ? lengthOf(block, old) : block[cols];
    };
    std::size_t total = 0;
    if (cols > 0)
        for (const Row& row : m_rows)
            if (row.cells)
                total += blockBytes(cols, newLength(row.cells));
    FlexCellArena fresh;
    if (total > 0)
        fresh.reserve(total);
    // The old tail goes away with its arena, and the copies have no spare room to trim.
    m_tail = nullptr;
    for (Row& row : m_rows) {
        const quint32* from = row.cells;
        if (!from)
            continue;
        if (cols == 0) {
            row.cells = nullptr;
            continue;
        }
        const quint32 length = newLength(from);
        quint32* to = fresh.allocate(blockBytes(cols, length));
        to[0] = length;
        quint32* ends = to + 1;
        const quint32* oldEnds = from + 1;
        // Cells \"ab\", \"c\", \"def\" have the ends 2, 3, 6; the order 2, 0, 1 writes \"defabc\"
        // with the ends 3, 5, 6.
        if (order) {
            quint32 at = 0;
            for (std::size_t i = 0; i < cols; ++i) {
                const int c = (*order)[i];
                const quint32 start = c == 0 ? 0 : oldEnds[c - 1];
                std::copy(charsOf(from, old) + start, charsOf(from, old) + oldEnds[c],
                          charsOf(to, cols) + at);
                at += oldEnds[c] - start;
                ends[i] = at;
            }
        } else {
            // Added columns end where the text ends, which makes them empty.
            for (std::size_t c = 0; c < cols; ++c)
                ends[c] = c < old ? oldEnds[c] : lengthOf(from, old);
            std::copy(charsOf(from, old), charsOf(from, old) + length, charsOf(to, cols));
        }
        row.cells = to;
    }
    // The old arena is replaced only now, because each copy above still read from it.
    m_arena = std::move(fresh);
}

// May move all blocks, so pointers and views into them are invalid afterwards.
void FlexGridStore::dropWaste()
{
    if (m_rows.empty()) {
        m_arena.clear();
        m_tail = nullptr;
    } else if (m_arena.wasteful()) {
        rebuild(m_columns.size());
    }
}

void FlexGridStore::setRows(int count)
{
    const std::size_t n = std::size_t(std::max(0, count));
    // The blocks are reported as waste while the rows still exist to tell their sizes.
    for (std::size_t r = n; r < m_rows.size(); ++r)
        dropBlock(m_rows[r]);
    m_rows.resize(n);
    dropWaste();
}

// The order matters: rebuild() and the copying of the formats need the old column count, so
// m_columns is resized last.
void FlexGridStore::setCols(int count)
{
    const std::size_t n = std::size_t(std::max(0, count));
    const std::size_t old = m_columns.size();
    if (n != old)
        rebuild(n);
    for (Row& row : m_rows) {
        if (row.format) {
            if (n == 0) {
                row.format.reset();
            } else {
                // The new array starts out as zeros, so added columns get the default format.
                auto format = std::make_unique<quint32[]>(n);
                std::copy(row.format.get(), row.format.get() + std::min(n, old), format.get());
                row.format = std::move(format);
            }
        }
    }
    m_columns.resize(n);
}

// Inserts a row before `at`, which may equal the row count. Parts beyond the last column are
// dropped and missing ones are empty: \"a\\tbb\\tc\" in 2 columns stores \"abb\" with the ends 1
// and 3. An empty text leaves the row without a block.
void FlexGridStore::insertRow(int at, QStringView tabSeparated)
{
    Row row;
    const std::size_t n = m_columns.size();
    if (!tabSeparated.isEmpty() && n > 0) {
        // The parts never hold more than the whole text.
        const quint32 room = quint32(tabSeparated.size());
        quint32* block = newBlock(room);
        quint32* ends = block + 1;
        char16_t* chars = charsOf(block, n);
        quint32 length = 0;
        qsizetype pos = 0;
        for (std::size_t c = 0; c < n; ++c) {
            // A position equal to the size is still a part, the empty one after a closing tab.
            // Once past it, the remaining columns repeat the last end.
            if (pos <= tabSeparated.size()) {
                qsizetype tab = tabSeparated.indexOf(u'\t', pos);
                if (tab < 0)
                    tab = tabSeparated.size();
                std::copy(tabSeparated.utf16() + pos, tabSeparated.utf16() + tab, chars + length);
                length += quint32(tab - pos);
                pos = tab + 1;
            }
            ends[c] = length;
        }
        // Returns the room that tabs and dropped parts would have taken, here from 6 characters to
        // 3 in the example above.
        if (m_arena.resizeLast(block, blockBytes(n, room), blockBytes(n, length)))
            block[0] = length;
        row.cells = block;
    }
    m_rows.insert(m_rows.begin() + at, std::move(row));
}

void FlexGridStore::removeRow(int row)
{
    // The block has to be reported before erase() discards the pointer to it.
    dropBlock(m_rows[std::size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    dropWaste();
}

QStringView FlexGridStore::text(int row, int col) const
{
    const quint32* block = m_rows[std::size_t(row)].cells;
    if (!block)
        return {};
    const quint32* ends = block + 1;
    // A cell starts where the one before it ends; with the ends 2, 3, 6, cell 2 covers the
    // characters 3 to 5.
    const quint32 start = col == 0 ? 0 : ends[col - 1];
    return QStringView(charsOf(block, m_columns.size()) + start, qsizetype(ends[col] - start));
}

// Replaces one cell's text within its row: the characters behind it are shifted and the later ends
// adjusted. A row gets its block with the first text that is not empty.
void FlexGridStore::setTextElsewhere(int row, int col, QStringView text)
{
    const std::size_t n = m_columns.size();
    Row& r = m_rows[std::size_t(row)];
    const quint32 size = quint32(text.size());
    quint32* block = r.cells;
    if (!block) {
        if (size == 0)
            return;
        // Room for a row like the last one, as the rest of the row is likely to follow.
        block = newBlock(std::max(size, m_lastLength + m_lastLength / 2 + 8));
        // Cells before this one end at 0 and the later ones where it ends: size 3 in column 1 of 4
        // gives 0, 3, 3, 3.
        std::fill(block + 1, block + 1 + col, 0u);
        std::fill(block + 1 + col, block + 1 + n, size);
        std::copy(text.utf16(), text.utf16() + size, charsOf(block, n));
        r.cells = block;
        return;
    }
    {
        // A text taken from this very row moves as the row changes.
        const char16_t* own = charsOf(block, n);
        // The copy lies outside the block, so the nested call does not come here again.
        if (text.utf16() >= own && text.utf16() < own + block[0]) {
            const QString copy = text.toString();
            setTextElsewhere(row, col, copy);
            return;
        }
    }
    // Slot `col` is the end of the cell before, except for column 0, where it is the capacity.
    const quint32 start = col == 0 ? 0 : block[col];
    const quint32 end = block[col + 1];
    const quint32 length = lengthOf(block, n);
    if (size != end - start) {
        // The block may move here, so character pointers are taken afresh; the offsets read before
        // remain right.
        block = grown(r, length - (end - start) + size);
        char16_t* chars = charsOf(block, n);
        if (end < length)
            std::memmove(chars + start + size, chars + end, sizeof(char16_t) * (length - end));
        // Replacing 5 characters by 2 adds 2^32 - 3, which turns an end of 9 into 6.
        const quint32 delta = size - (end - start); // wraps round for a shorter text, as intended
        for (std::size_t c = std::size_t(col) + 1; c <= n; ++c)
            block[c] += delta;
    }
    std::copy(text.utf16(), text.utf16() + size, charsOf(block, n) + start);
    // Comes last because a rebuild would leave `block` pointing into the old arena.
    if (m_arena.wasteful())
        dropWaste();
}

// Sets the first `count` cells in one go and keeps the others. Counts above the number of columns
// are cut down.
void FlexGridStore::setRowTexts(int row, const QStringView* texts, int count)
{
    const std::size_t n = m_columns.size();
    count = std::min(count, int(n));
    if (count <= 0)
        return;
    Row& r = m_rows[std::size_t(row)];
    quint32 total = 0;
    for (int c = 0; c < count; ++c)
        total += quint32(texts[c].size());
    const quint32* old = r.cells;
    if (!old && total == 0)
        return;
    // The end of the last replaced cell is where the kept texts begin.
    const quint32 restStart = old ? old[count] : 0;
    const quint32 rest = lengthOf(old, n) - restStart;
    // A new block of the exact size: the texts may come from the old one, which stays readable
    // until the copy is done.
    quint32* block = newBlock(total + rest);
    char16_t* chars = charsOf(block, n);
    quint32 length = 0;
    for (int c = 0; c < count; ++c) {
        std::copy(texts[c].utf16(), texts[c].utf16() + texts[c].size(), chars + length);
        length += quint32(texts[c].size());
        block[1 + c] = length;
    }
    if (old) {
        std::copy(charsOf(old, n) + restStart, charsOf(old, n) + restStart + rest, chars + length);
        // Kept ends move with their text: an old end of 9 with restStart 4 and a new length of 7
        // becomes 12.
        for (std::size_t c = std::size_t(count); c < n; ++c)
            block[1 + c] = old[1 + c] - restStart + length;
        // The capacity is read only now, as newBlock() may have trimmed the old block and lowered
        // it.
        m_arena.release(blockBytes(n, old[0]));
    } else {
        std::fill(block + 1 + count, block + 1 + n, length);
    }
    r.cells = block;
    if (m_arena.wasteful())
        dropWaste();
}

qint64 FlexGridStore::textLength() const
{
    qint64 total = 0;
    for (const Row& row : m_rows)
        total += lengthOf(row.cells, m_columns.size());
    return total;
}

// `to` is the column's index after the move. Texts, format indices and column settings are
// rearranged separately and must all follow the same order.
void FlexGridStore::moveColumn(int from, int to)
{
    if (from == to)
        return;
    const int n = cols();
    // order[i] = the old index of the column that ends at i
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const int moved = order[std::size_t(from)];
    // Moving column 0 to 2 among 4 gives the order 1, 2, 0, 3.
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);

    rebuild(std::size_t(n), &order);
    for (Row& row : m_rows) {
        if (row.format) {
            quint32* f = row.format.get();
            // Rotating only the stretch between the two places shifts the columns in between by
            // one and leaves the rest alone.
            if (from < to)
                std::rotate(f + from, f + from + 1, f + to + 1);
            else
                std::rotate(f + to, f + from, f + from + 1);
        }
    }
    const Column c = m_columns[std::size_t(from)];
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, c);
}

quint32 FlexGridStore::formatIndex(int row, int col) const
{
    const Row& r = m_rows[std::size_t(row)];
    return r.format ? r.format[std::size_t(col)] : 0;
}

void FlexGridStore::setFormatIndex(int row, int col, quint32 index)
{
    Row& r = m_rows[std::size_t(row)];
    if (!r.format) {
        // The default needs no array, so rows that were never formatted cost nothing extra.
        if (index == 0)
            return;
        r.format = std::make_unique<quint32[]>(m_columns.size());
    }
    r.format[std::size_t(col)] = index;
}

// Equal formats share one index. The index has to be stored in a cell before compactFormats()
// runs, or the entry may be dropped and the number given to another format.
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

// Drops formats that no cell uses any more and renumbers the others in their old order. Indices
// held outside the rows are no longer right after that.
void FlexGridStore::compactFormats()
{
    if (m_formats.size() < m_compactAt)
        return;
    std::vector<quint32> remap(m_formats.size(), 0);
    std::vector<bool> used(m_formats.size(), false);
    // Index 0 is kept even when unused, and being first it stays 0, which rows without an array
    // rely on.
    used[0] = true;
    for (const Row& row : m_rows)
        if (row.format)
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                used[row.format[c]] = true;
    std::vector<FlexCellFormat> kept;
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        if (used[i]) {
            // If only 0 and 3 of four formats are used, 3 becomes 1.
            remap[i] = quint32(kept.size());
            kept.push_back(std::move(m_formats[i]));
        }
    }
    for (Row& row : m_rows)
        if (row.format)
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                row.format[c] = remap[row.format[c]];
    m_formats = std::move(kept);
    m_formatIndex.clear();
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        m_formatIndex.insert(m_formats[i], quint32(i));
    // Waiting until the table has doubled spreads the cost of the full pass: after 300 kept
    // formats the next one comes at 600, and never below 256.
    m_compactAt = std::max<std::size_t>(256, 2 * m_formats.size());
}

namespace {

// One key cell of a row. The text is a view into the buffer that sortRows() holds and stays empty
// where only the number is compared.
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
        // In a descending sort the caller turns the result round, so texts then come before
        // numbers.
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

// Reads a text as a finite number, ignoring blanks around it. On failure `value` may already have
// been changed, so callers must go by the result.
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
        // Punctuation passes because a locale may use it as a separator: \"1,5\" is not plain but
        // is still tried with the locale below.
        if (u > 127 || !(ch.isDigit() || ch.isPunct() || ch.isSpace() || u == 'e' || u == 'E'))
            return false; // a letter or symbol: not a number in any locale
        buffer[n++] = char(u);
    }
    if (!digit)
        return false;
    if (plain) {
        // from_chars() does not accept a leading plus sign.
        const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
        const auto [end, error] = std::from_chars(begin, buffer + n, value);
        // The whole text must be used up; if reading stops early, the locale decides instead.
        if (error == std::errc() && end == buffer + n)
            return std::isfinite(value);
    }
    // Numbers written by the program carry the locale's decimal separator.
    bool ok = false;
    value = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

// Sorts the rows `first` to `last`, both included, by the key columns from left to right. Keys are
// read once into a table, an order of row numbers is sorted, and the rows are then moved to match.
// Unknown codes and ranges with fewer than two rows leave all as it is.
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
    // Sized in advance for all key texts, because the keys hold views into it that a reallocation
    // would break.
    std::vector<char16_t> arena(std::size_t(std::max<qsizetype>(total, 1)));
    qsizetype used = 0;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < keys; ++k) {
            // The keys of one row lie side by side: with 2 keys, row 3 takes the entries 6 and 7.
            SortKey& key = table[std::size_t(i) * std::size_t(keys) + std::size_t(k)];
            const QStringView cell = text(first + i, keyFirst + k);
            if (numeric) {
                key.isNumber = readNumber(cell, key.number);
                if (!key.isNumber)
                    key.number = 0; // the numeric codes read a text that is not a number as 0
            }
            // Numeric codes never look at the text, and generic ones only when the cell is not a
            // number.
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
    // Rows with equal keys keep their order in both directions, since descending asks for c > 0
    // instead of reversing a finished ascending order.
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
    // The rows are moved out first, as writing them straight into place would overwrite some not
    // yet moved. Formats travel along, and m_tail stays right because the blocks do not move.
    std::vector<Row> sorted;
    sorted.reserve(std::size_t(count));
    for (int i : order)
        sorted.push_back(std::move(m_rows[std::size_t(first + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
}
