// 2,000 links waiting in the cache of a new manual line: the cost panel's list filled from the
// cache folder (RefreshLinkedEmailsCache: the folder listed in drop order, three fields read per
// copy, one entry each, laid out and painted), against listing the folder with readdir and reading
// the same three attributes with bare getxattr.
#include "BenchDatabase.h"
#include "LinksBench.h"
#include "platform/db/KelDb.h"
#include "platform/office/FileStreams.h"
#include "shipments/DCCost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <memory>
#include <sys/xattr.h>

constexpr int Links = 2000;

// The panel's own member, reached as its set-up calls it.
struct DCCostLinksProbe
{
    static void refreshCache(DCCost& panel) { panel.RefreshLinkedEmailsCache(); }
};

namespace {

BenchDatabase& linksDatabase()
{
    static BenchDatabase db(BenchDatabase::Place::File, QString());
    return db;
}

std::unique_ptr<DCCost> made;

// A panel set up as its host sets it up, its cache holding the links with their ten fields.
DCCost& panel()
{
    if (!made) {
        // The cache of this run only, apart from the user's own.
        static QTemporaryDir home;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
        auto p = std::make_unique<DCCost>();
        p->setDc_user(QString::fromLatin1(BenchDatabase::User));
        p->setKelDb(&linksDatabase().connected());
        p->Load_Q_Com();
        p->resize(320, 330);
        p->show();
        const QString folder = p->CacheFolder();
        for (int key = 1; key <= Links; ++key) {
            const QString path = folder + QStringLiteral("/%1.EML").arg(key);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("From: a@example.com\r\nSubject: Waiting time\r\n\r\nbody\r\n");
            file.close();
            const std::pair<const char*, QString> fields[] = {
                {"DC_EML_type", QStringLiteral("EML")},
                {"DCC_type", QStringLiteral("M")},
                {"DC_EML_ID", QString::number(key + 5000)},
                {"DC_EML_ZIP_ID", QString::number(key)},
                {"EML_Subject", QStringLiteral("Waiting time at the customer, shipment %1").arg(key)},
                {"EML_SenderEmailAddress", QStringLiteral("p.janssens@haulage.example")},
                {"EML_To", QStringLiteral("dispatch@samples.example")},
                {"EML_SenderName", QStringLiteral("Pieter Janssens")},
                {"EML_Attachements", QStringLiteral("1")},
                {"EML_CreationTime", QStringLiteral("2024-06-04T10:15:00")},
            };
            for (const auto& [name, value] : fields)
                FileStreams::write(path, QString::fromLatin1(name), value);
        }
        QApplication::processEvents();
        made = std::move(p);
    }
    return *made;
}

void BM_RefreshLinkedEmailsCache(benchmark::State& state)
{
    DCCost& p = panel();
    for (auto _ : state) {
        DCCostLinksProbe::refreshCache(p);
        if (p.lv_emails->count() != Links)
            state.SkipWithError("the list does not hold every cached link");
        // Laying out and painting the list belongs to filling it.
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Links);
}

void BM_ListFolderAndGetxattr(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(panel().CacheFolder());
    char value[512];
    for (auto _ : state) {
        int read = 0;
        DIR* dir = opendir(folder.constData());
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_type != DT_REG || entry->d_name[0] == '.')
                continue;
            const QByteArray path = folder + '/' + entry->d_name;
            for (const char* name : {"user.DC_EML_ID", "user.EML_Subject", "user.EML_SenderName"})
                benchmark::DoNotOptimize(getxattr(path.constData(), name, value, sizeof value));
            ++read;
        }
        closedir(dir);
        if (read != Links)
            state.SkipWithError("the folder does not hold every cached link");
    }
    state.SetItemsProcessed(state.iterations() * Links);
}

} // namespace

BENCHMARK(BM_RefreshLinkedEmailsCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFolderAndGetxattr)->Unit(benchmark::kMillisecond);

void releaseLinksBench()
{
    made.reset();
}
