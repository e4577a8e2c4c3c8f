/*
 * Runs a request through KelDb and returns its rows as plain strings, so a test can compare a
 * whole result with one list.
 */
#pragma once

#include "platform/db/KelDb.h"

#include <QStringList>
#include <gtest/gtest.h>

// The rows of a request, fields joined by "|", Null as "<null>", dates as yyyy-MM-dd.
inline QStringList queryRows(KelDb& db, const QString& request)
{
    QStringList result;
    const int cursor = db.OpenSQL(request);
    EXPECT_GT(cursor, 0) << request.toStdString() << ": " << db.LastErrorMessage().toStdString();
    // A request that failed has been reported above; the cursor check then skips the loop, and the
    // caller gets an empty list.
    for (; cursor > 0 && !db.Eof(cursor); db.Next(cursor)) {
        QStringList fields;
        for (int f = 0; f < db.FieldCount(cursor); ++f) {
            const Value v = db.GetFields(cursor, Value(f));
            fields << (v.isNull()   ? QStringLiteral("<null>")
                       : v.isDate() ? v.datePart().toString(Qt::ISODate)
                                    : v.toText());
        }
        result << fields.join(QLatin1Char('|'));
    }
    db.Close(cursor);
    return result;
}
