/*
 * Holds the icon records in the order they were added and steps through position letters. Searches
 * hand out shared pointers to the stored records, so a change made through one shows in the list,
 * and a record still held elsewhere outlives its removal. The two stepping methods look only at
 * their argument, not at the records.
 */
#include "controls/toolbar/clsIconInfoCollection.h"

#include <algorithm>

namespace {
// Positions are characters of the single-byte code page.
constexpr char16_t LastSingleByte = 0xFF;
} // namespace

void clsIconInfoCollection::add(const QString& as_name, qint16 ai_Code, const QString& as_Description,
                                const QString& as_Role, const QString& as_Position)
{
    auto record = std::make_shared<clsIconInfo>();
    record->setName(as_name);
    record->setCode(ai_Code);
    record->setDescription(as_Description);
    record->setRole(as_Role);
    record->setPosition(as_Position);
    record->setVisible(true);
    record->setEnabled(true);
    m_items.push_back(std::move(record));
}

bool clsIconInfoCollection::Remove(const QString& as_name)
{
    auto found =
        std::find_if(m_items.rbegin(), m_items.rend(), [&](const Record& r) { return r->Name() == as_name; });
    if (found == m_items.rend())
        return false;
    // The base of a reverse iterator lies one element after the match, so it is advanced once
    // first. For a match at index 1, found.base() is index 2 and this expression is index 1.
    m_items.erase(std::next(found).base());
    return true;
}

void clsIconInfoCollection::RemovePosition(const QString& as_Position)
{
    auto found = std::find_if(m_items.rbegin(), m_items.rend(),
                              [&](const Record& r) { return r->Position() == as_Position; });
    if (found != m_items.rend())
        m_items.erase(std::next(found).base());
}

clsIconInfoCollection::Record clsIconInfoCollection::ItemByKey(const QString& as_Key) const
{
    for (const Record& r : m_items)
        if (r->Key() == as_Key)
            return r;
    return {};
}

clsIconInfoCollection::Record clsIconInfoCollection::ItemByRole(const QString& as_Role) const
{
    for (const Record& r : m_items)
        if (r->Role() == as_Role)
            return r;
    return {};
}

// A hidden record does not block the position: a visible one later in the list is still found.
clsIconInfoCollection::Record clsIconInfoCollection::ItemPosition(const QString& as_Position) const
{
    for (const Record& r : m_items)
        if (r->Position() == as_Position && r->Visible())
            return r;
    return {};
}

QString clsIconInfoCollection::GetLastPosition() const
{
    if (m_items.empty())
        return {};
    // Starting at "A" keeps empty positions from counting. Small letters have higher codes than
    // capitals, so "Z" and "b" give "b".
    QString last = QStringLiteral("A");
    for (const Record& r : m_items)
        if (QString::compare(r->Position(), last, Qt::CaseSensitive) > 0)
            last = r->Position();
    return last;
}

QString clsIconInfoCollection::GetNextPosition(const QString& as_Position)
{
    if (as_Position.isEmpty())
        return QStringLiteral("A");
    if (as_Position == QLatin1String("z"))
        return {};
    // Skips the characters that lie between "Z" and "a" in the code table.
    if (as_Position == QLatin1String("Z"))
        return QStringLiteral("a");
    // Only the first character counts. Characters outside the letters also step by code, up to the
    // last single-byte one.
    const char16_t code = as_Position.at(0).unicode();
    if (code >= LastSingleByte)
        return {};
    return QString(QChar(code + 1));
}

QString clsIconInfoCollection::GetPreviousPosition(const QString& as_Position)
{
    if (as_Position.isEmpty() || as_Position == QLatin1String("A"))
        return {};
    // The reverse of the jump in GetNextPosition; "b" gives "a" by the plain step below.
    if (as_Position == QLatin1String("a"))
        return QStringLiteral("Z");
    const char16_t code = as_Position.at(0).unicode();
    // Code 0 has nothing before it, and subtracting 1 would wrap around.
    if (code == 0 || code > LastSingleByte)
        return {};
    return QString(QChar(code - 1));
}
