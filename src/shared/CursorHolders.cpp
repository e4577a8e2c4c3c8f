#include "shared/CursorHolders.h"

#include "platform/db/KelDb.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <exception>

namespace {

struct Holder
{
    const KelDb* db = nullptr;
    QPointer<QObject> owner;
    QString name;
    CursorHolders::Reopen reopen;
};

std::vector<Holder>& holders()
{
    static std::vector<Holder> list;
    return list;
}

void forgetGone()
{
    auto& list = holders();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Holder& h) { return h.owner.isNull(); }),
               list.end());
}

} // namespace

void CursorHolders::add(const KelDb& db, QObject* owner, const QString& name, Reopen reopen)
{
    if (!owner || !reopen)
        return;
    remove(owner);
    holders().push_back(Holder{&db, owner, name, std::move(reopen)});
}

void CursorHolders::remove(QObject* owner)
{
    auto& list = holders();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [owner](const Holder& h) { return h.owner.isNull() || h.owner == owner; }),
               list.end());
}

int CursorHolders::count(const KelDb& db)
{
    forgetGone();
    return int(
        std::count_if(holders().begin(), holders().end(), [&](const Holder& h) { return h.db == &db; }));
}

QStringList CursorHolders::reopen(KelDb& db, const std::vector<int>& cut)
{
    QStringList notKept;
    if (cut.empty())
        return notKept;
    forgetGone();
    // A holder's reopening may add or remove holders: work on a copy.
    const std::vector<Holder> mine = [&] {
        std::vector<Holder> list;
        for (const Holder& h : holders()) {
            if (h.db == &db)
                list.push_back(h);
        }
        return list;
    }();
    for (const Holder& h : mine) {
        if (h.owner.isNull())
            continue;
        bool reopened = false;
        // A holder that cannot open its rows again is named below, whatever stopped it.
        try {
            reopened = h.reopen();
        } catch (const std::exception&) {
        }
        if (!reopened)
            notKept << h.name;
    }
    // A cut cursor still open was opened again by nobody: it ends at the rows it held.
    const std::vector<int> now = db.ReadingCursors();
    const auto left = std::count_if(
        cut.begin(), cut.end(), [&](int id) { return std::find(now.begin(), now.end(), id) != now.end(); });
    // A holder that failed may still hold its old cursor: only the others go unnamed.
    const qsizetype unnamed = qsizetype(left) - notKept.size();
    if (unnamed > 0)
        notKept << (notKept.isEmpty() ? QStringLiteral("%1 list(s) read in blocks")
                                      : QStringLiteral("%1 other list(s) read in blocks"))
                       .arg(unnamed);
    return notKept;
}
