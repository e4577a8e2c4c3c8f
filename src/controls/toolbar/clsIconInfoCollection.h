#pragma once

#include "controls/toolbar/clsIconInfo.h"

#include <QString>
#include <memory>
#include <vector>

// An ordered list of icon records without keys of its own: two records may share a name, role or
// position. Searches return the first match in list order, removals take the last one. Positions
// run "A" to "Z", then "a" to "z"; every comparison is by character code, so letter case counts.
class clsIconInfoCollection
{
public:
    using Record = std::shared_ptr<clsIconInfo>;

    // Appends a record, visible and enabled.
    void add(const QString& as_name, qint16 ai_Code, const QString& as_Description, const QString& as_Role,
             const QString& as_Position);
    // Removes the record nearest the end with that name; false when none has it.
    bool Remove(const QString& as_name);
    // Removes the record nearest the end at that position, hidden or not.
    void RemovePosition(const QString& as_Position);

    Record ItemByKey(const QString& as_Key) const;
    Record ItemByRole(const QString& as_Role) const;
    // The first visible record at the position; hidden records are never returned.
    Record ItemPosition(const QString& as_Position) const;
    const std::vector<Record>& Items() const { return m_items; }

    // The highest position held, hidden records included; empty for an empty list, "A" when no
    // record has a position.
    QString GetLastPosition() const;
    static QString GetNextPosition(const QString& as_Position);
    static QString GetPreviousPosition(const QString& as_Position);

private:
    std::vector<Record> m_items;
};
