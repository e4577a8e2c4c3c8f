#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class KelDb;
class QObject;

// The holders of cursors that read the shared connection a block at a time (a grid loading in
// blocks, a screen's text rows kept open). A disconnection ends such a cursor at the rows it
// holds, so after a reconnection each holder opens what it read again on the new connection; what
// is not opened again is named, so the reconnection can say it could not keep it.
class CursorHolders
{
public:
    // Opens the holder's rows again; false when it could not.
    using Reopen = std::function<bool()>;

    // The holder is forgotten when the owner goes.
    static void add(const KelDb& db, QObject* owner, const QString& name, Reopen reopen);
    static void remove(QObject* owner);
    static int count(const KelDb& db);

    // After db was connected again, with the cursors that were reading when the old connection
    // closed: every holder opens its rows again. Answers the names of what could not be kept:
    // holders that failed, and a count of the cut cursors nobody opened again.
    static QStringList reopen(KelDb& db, const std::vector<int>& cut);
};
