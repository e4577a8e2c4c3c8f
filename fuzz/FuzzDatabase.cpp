/*
 * Builds a throwaway database file with a single cheap-hash login in a temporary folder and
 * connects KelDb objects to it; a failure in either step ends the process, so callers have no
 * error to check.
 */
#include "FuzzDatabase.h"

#include "DatabaseBuilder.h"
#include "platform/db/KelDb.h"

#include <cstdio>
#include <cstdlib>

FuzzDatabase::FuzzDatabase(bool demo)
{
    QString source = qEnvironmentVariable("KEL_DB_SOURCE");
    if (source.isEmpty())
        source = QStringLiteral(KEL_DB_SOURCE_DEFAULT);
    const QString file = m_folder.filePath(QStringLiteral("fuzz.db"));
    DatabaseBuilder builder(source);
    builder.setDemo(demo);
    QString error;
    // The login needs the file, and || skips it when create fails; error is then still empty and
    // the builder's text gives the reason.
    if (!builder.create(file, true) ||
        !DatabaseBuilder::setLogin(file, QStringLiteral("fuzz"), QStringLiteral("fuzz-pass"),
                                   DatabaseBuilder::HashCost::Fixture, &error)) {
        std::fprintf(stderr, "cannot build the database: %s %s\n", builder.errorText().toUtf8().constData(),
                     error.toUtf8().constData());
        std::abort();
    }
}

void FuzzDatabase::connect(KelDb& db) const
{
    if (!db.Connect(m_folder.path(), QStringLiteral("fuzz"), QStringLiteral("fuzz"),
                    QStringLiteral("fuzz-pass"), QStringLiteral("fuzz"))) {
        std::fprintf(stderr, "cannot connect: %s\n", db.LastErrorMessage().toUtf8().constData());
        std::abort();
    }
}
