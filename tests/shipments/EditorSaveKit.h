#pragma once

// What the shipment editors' save tests share: what the editor tells its host, the requests of
// the save's one named transaction, and rows read through a second connection.

#include "TestDatabase.h"
#include "platform/db/KelDb.h"
#include "platform/value/Value.h"
#include "shipments/ShipmentEditor.h"

#include <QObject>
#include <QStringList>

// The next shipment a save adds is 4001, whatever the demo holds.
inline const QString NextCode = QStringLiteral("UPDATE Q_ID SET ID_Last = 4000 WHERE ID_Key = 'TRANS_code'");

// The editor's events as its host sees them, the last row it was sent.
struct HostEvents
{
    void watch(ShipmentEditor* editor)
    {
        QObject::connect(editor, &ShipmentEditor::RowAdded, [this](const Value& v) {
            events << QStringLiteral("RowAdded");
            row = v;
        });
        QObject::connect(editor, &ShipmentEditor::RowUpdated, [this](const Value& v) {
            events << QStringLiteral("RowUpdated");
            row = v;
        });
        QObject::connect(editor, &ShipmentEditor::RowDeleted, [this](const Value& v) {
            events << QStringLiteral("RowDeleted %1").arg(v.at(0).toText());
        });
        QObject::connect(editor, &ShipmentEditor::EditorClosed,
                         [this] { events << QStringLiteral("EditorClosed"); });
    }

    QStringList events;
    Value row;
};

// The requests from the begin to the commit of the named transaction.
inline QStringList inTransaction(const QStringList& requests)
{
    const qsizetype begin = requests.indexOf(QStringLiteral("BEGIN TRANSACTION DC_TRANSACTION"));
    const qsizetype commit = requests.indexOf(QStringLiteral("COMMIT TRANSACTION DC_TRANSACTION"));
    if (begin < 0 || commit < begin)
        return {QStringLiteral("<no transaction>")};
    return requests.mid(begin + 1, commit - begin - 1);
}

// The rows of the query through another connection: cells joined by ':', rows by ' '.
inline QString readRows(const TestDatabase& t, const QString& query)
{
    KelDb other;
    if (!t.connect(other))
        return QStringLiteral("<no connection>");
    const int cursor = other.OpenSQL(query);
    QStringList out;
    for (bool r = other.First(cursor); r && !other.Eof(cursor); other.Next(cursor)) {
        QStringList cells;
        for (int c = 0; c < other.FieldCount(cursor); ++c)
            cells << other.GetFields(cursor, Value(c)).toText();
        out << cells.join(QLatin1Char(':'));
    }
    other.Close(cursor);
    return out.join(QLatin1Char(' '));
}
