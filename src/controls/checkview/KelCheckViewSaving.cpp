// Saving the changed marks: priorities first, then every change of every edit list in one
// unnamed transaction, which nests inside a host's named one on the same connection.
#include "controls/checkview/KelCheckList.h"
#include "controls/checkview/KelCheckView.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace {

const QString BeginStatement = QStringLiteral("BEGIN TRANSACTION");
const QString CommitStatement = QStringLiteral("COMMIT TRANSACTION");
const QString RollbackStatement = QStringLiteral("ROLLBACK TRANSACTION");

} // namespace

// The scan keeps the first of several equal keys and the order in which they were met. Equality is
// whatever KelCheckList::KeysEqual decides, so it has to agree with how GetItem finds a key in a
// list.
void KelCheckView::AddUniqueKey(std::vector<Value>& keys, const Value& key)
{
    for (const Value& known : keys) {
        if (KelCheckList::KeysEqual(known, key))
            return;
    }
    keys.push_back(key);
}

// An item checked in three edit lists yields a single key here, so applyPriority settles each key
// once.
void KelCheckView::CollectCheckedKeys(std::vector<Value>& keys) const
{
    for (KelCheckList* list : editLists()) {
        for (const auto& item : list->Items()) {
            if (item->CurrentChecked)
                AddUniqueKey(keys, list->GetItemKey(item.get()));
        }
    }
}

bool KelCheckView::ApplyPriority()
{
    QStringList refused;
    const bool applied = applyPriority(refused);
    reportRefusedPriorities(refused);
    // SaveList compares its own refusals with these, so a save right after this call does not show
    // the same message twice.
    m_reportedRefusals = refused;
    return applied;
}

void KelCheckView::reportRefusedPriorities(const QStringList& refused)
{
    if (!refused.isEmpty())
        MessageBox::show(QStringLiteral("Applying priority failed."), MessageBox::vbOKOnly);
}

// Settles each key that is checked in more than one edit list: the lowest Priority number keeps
// its mark and the higher ones lose theirs. With lists of priority 1, 2 and 3 and a key checked in
// the last two, lowest is 2 and count is 2, so only the list of priority 3 is unchecked. Lists
// that share the lowest number all keep their marks.
bool KelCheckView::applyPriority(QStringList& refused)
{
    try {
        std::vector<Value> keys;
        CollectCheckedKeys(keys);
        const std::vector<KelCheckList*> lists = editLists();
        for (const Value& key : keys) {
            int lowest = 9999;
            int count = 0;
            for (KelCheckList* list : lists) {
                const KelItemInfo* item = list->GetItem(key);
                if (item && item->CurrentChecked) {
                    lowest = std::min(lowest, list->Priority);
                    ++count;
                }
            }
            if (count <= 1)
                continue;
            for (KelCheckList* list : lists) {
                if (list->Priority <= lowest)
                    continue;
                KelItemInfo* item = list->GetItem(key);
                // A read-only item (a market in use) keeps its mark; the other changes go on.
                if (!item || !item->CurrentChecked || item->ReadOnly)
                    continue;
                // A refusal does not end the walk; the remaining lists and keys are still settled,
                // and the false answer comes at the end.
                if (!list->ChangeItemValue(item, false, true)) {
                    QStringList text;
                    if (key.isArray()) {
                        for (const Value& part : key.items())
                            text << part.toText();
                    }
                    // A list named L with the key parts X and Y gives "L:X®Y". The text identifies
                    // the refusal when SaveList compares the two sets.
                    refused << list->Name + QLatin1Char(':') + text.join(QChar(0x00AE));
                }
            }
        }
        return refused.isEmpty();
    } catch (...) {
        return false;
    }
}

// An ItemSave handler may write the item itself and say so through the flag; otherwise the list's
// own statement is run. A false answer makes SaveList roll back everything, so an item without a
// list or with an empty statement stops the whole save.
bool KelCheckView::SaveItem(KelItemInfo* item)
{
    try {
        bool saved = false;
        // The flag is read right after the signal, so a handler must be connected directly to
        // answer in time.
        emit ItemSave(item, saved);
        if (saved)
            return true;
        const KelCheckList* list = item->CheckList;
        if (!list)
            return false;
        const QString statement =
            PrepareRequest(item->CurrentChecked ? list->RequestCheck : list->RequestUnCheck, list, item);
        if (statement.isEmpty())
            return false;
        return ExecuteRequest(statement);
    } catch (...) {
        return false;
    }
}

// Marks that applyPriority took off are not put back when the save fails later. OriginalChecked
// moves only after a commit, so after a failure the same changes are still pending and a new call
// writes them again.
bool KelCheckView::SaveList()
{
    SetMousePointer(false);
    ScopeGuard done([this] { SetMousePointer(true); });
    if (!IsConnected())
        return false;
    QStringList refused;
    const bool applied = applyPriority(refused);
    if (refused != m_reportedRefusals)
        reportRefusedPriorities(refused);
    // Cleared once compared, so the next save reports a refusal that persists.
    m_reportedRefusals.clear();
    if (!applied)
        return false;
    bool inTransaction = false;
    try {
        if (!ExecuteRequest(BeginStatement))
            return false;
        inTransaction = true;
        // Shared pointers keep the written items alive until their marks are updated, even if a
        // handler drops them from the list.
        std::vector<std::shared_ptr<KelItemInfo>> written;
        bool allWritten = true;
        for (KelCheckList* list : editLists()) {
            // A copy: an ItemSave handler may not change the list under the walk.
            const auto items = list->Items();
            // Within a list the removals are written before the additions.
            for (const bool added : {false, true}) {
                for (const auto& item : items) {
                    if (!allWritten)
                        break;
                    // The first pass takes items that went from checked to unchecked, the second
                    // those that went the other way; an item whose two marks agree is passed over
                    // in both.
                    if (item->CurrentChecked != added || item->OriginalChecked == added)
                        continue;
                    allWritten = SaveItem(item.get());
                    if (allWritten)
                        written.push_back(item);
                }
            }
            if (!allWritten)
                break;
        }
        if (allWritten && ExecuteRequest(CommitStatement)) {
            inTransaction = false;
            for (const auto& item : written)
                item->OriginalChecked = item->CurrentChecked;
            return true;
        }
        // A commit that failed leaves the transaction open on the shared connection: it is rolled
        // back like any other failure, so no later statement of the host runs inside it.
        inTransaction = false;
        // The flag is already down, so a rollback that raises is not sent a second time by the
        // handler below.
        ExecuteRequest(RollbackStatement);
        return false;
    } catch (...) {
        // A rollback that raises here is swallowed, so the caller gets false and not an exception.
        if (inTransaction) {
            try {
                ExecuteRequest(RollbackStatement);
            } catch (...) {
            }
        }
        return false;
    }
}
