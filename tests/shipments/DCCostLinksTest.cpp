// The links of the manual cost line as the user makes them: files and mails dropped on the list
// (real drop events), links dragged onto the bin, links opened by a double click, on the road of a
// stored line (the database at once) and of a new line (its cache until the line is stored).
#include "DCCostFixture.h"
#include "DropEvents.h"
#include "ScreenShot.h"
#include "TestOutput.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/office/FileStreams.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/ui/ProgramEnd.h"
#include "shipments/LinkFiles.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <memory>
#include <sys/xattr.h>

namespace {

constexpr int PermissionBits = 0x7000 | 0x0070 | 0x0007;

// The user's own folders of this test program (cache, data, runtime), apart from the user's real
// ones and from the program run for the other engine.
void useOwnUserFolders()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        QDir(home.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
        return true;
    }();
    Q_UNUSED(set);
}

const QByteArray MailFile = "From: Pieter Janssens <p.janssens@haulage.example>\r\n"
                            "To: dispatch@samples.example\r\n"
                            "Subject: Waiting time\r\n\tat the customer\r\n"
                            "Date: Tue, 4 Jun 2024 10:15:00 +0100\r\n\r\n"
                            "Subject: not this one\r\n";

const QByteArray DraggedMail =
    "From: =?UTF-8?Q?Ren=C3=A9e_Dubois?= <rdubois@example.fr>\r\nTo: dc@example.com\r\n"
    "Subject: =?UTF-8?Q?Pi=C3=A8ces_jointes?=\r\nMIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
    "--b1\r\nContent-Type: text/plain\r\n\r\nTwo files.\r\n"
    "--b1\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; "
    "filename=\"cmr.pdf\"\r\n\r\nx\r\n"
    "--b1\r\nContent-Type: image/png\r\nContent-Disposition: attachment; filename=\"dock.png\"\r\n\r\ny\r\n"
    "--b1--\r\n";

// A cost panel with its edit frame open on the manual line, on the road the case asks for:
// transaction 2001's stored manual line (two demo links), or a new manual line of 2004.
struct LinkPanel
{
    enum class Road
    {
        Database,
        Cache
    };

    explicit LinkPanel(Road road) : p(options(road))
    {
        if (!p.t.isReady())
            return;
        if (road == Road::Database) {
            p.select(QStringLiteral("M"));
            p.click(p.panel->pic_Upd);
        } else {
            p.click(p.panel->pic_Add);
        }
    }

    static CostPanel::Options options(Road road)
    {
        useOwnUserFolders();
        CostPanel::Options o;
        o.transCode = road == Road::Database ? 2001 : 2004;
        return o;
    }

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    static void send(QWidget* target, QMimeData* data) { sendDrop(target, data); }
    void dropFiles(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << (path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // File managers give the paths as text too: the files count, not the text.
        data.setText(paths.join(QLatin1Char('\n')));
        send(list()->viewport(), &data);
    }
    void dropMail(const QByteArray& message)
    {
        QMimeData data;
        data.setData(QStringLiteral("message/rfc822"), message);
        send(list()->viewport(), &data);
    }
    void dropText(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        send(list()->viewport(), &data);
    }
    // The entry dragged from the list onto the bin, with what the list's own drag carries.
    void dragToBin(int row)
    {
        std::unique_ptr<QMimeData> data(list()->model()->mimeData({list()->model()->index(row, 0)}));
        send(p.panel->pic_bin, data.get());
    }
    void doubleClick(int row)
    {
        QListWidgetItem* item = list()->item(row);
        // The list lays its entries out late; where they stand is known only after.
        list()->doItemsLayout();
        list()->scrollToItem(item);
        // The window system sends a press and a release before the second press of a double click.
        const QPoint at = list()->visualItemRect(item).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    LinkList* list() { return p.panel->lv_emails; }
    // Key, text and tool tip of each entry.
    QStringList entries()
    {
        QStringList out;
        for (int row = 0; row < list()->count(); ++row) {
            const QListWidgetItem* item = list()->item(row);
            out << item->data(LinkList::KeyRole).toString() + QLatin1Char('|') + item->text() +
                       QLatin1Char('|') + item->toolTip();
        }
        return out;
    }
    // Rows of a query on a connection of its own, fields joined by "|".
    QStringList rows(const QString& query)
    {
        KelDb other;
        if (!p.t.connect(other))
            return {QStringLiteral("<no connection>")};
        const int cursor = other.OpenSQL(query);
        QStringList out;
        for (bool row = other.First(cursor); row && !other.Eof(cursor); other.Next(cursor)) {
            QStringList fields;
            for (int f = 0; f < other.FieldCount(cursor); ++f) {
                const Value v = other.GetFields(cursor, Value(f));
                fields << (v.isDate() ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                      : v.toText());
            }
            out << fields.join(QLatin1Char('|'));
        }
        other.Close(cursor);
        return out;
    }
    QStringList links(qint64 transCode)
    {
        return rows(
            QStringLiteral("SELECT DC_EML_ID, DC_EML_ZIP_ID, EML_Subject, EML_SenderEmailAddress, EML_To, "
                           "EML_SenderName, EML_Attachements FROM DC_Cost_LinkedEmail WHERE TRANS_Code = %1 "
                           "ORDER BY DC_EML_ID")
                .arg(transCode));
    }
    QStringList storedFiles()
    {
        return rows(
            QStringLiteral("SELECT DC_EML_ZIP_ID, DC_EML_TYPE FROM DC_Cost_LinkedEmailZip ORDER BY 1"));
    }
    QByteArray storedBytes(qint64 key)
    {
        KelDb other;
        const QString path = files.filePath(QStringLiteral("stored-%1").arg(key));
        if (!p.t.connect(other) ||
            !other.BlobToFileSQL(
                QStringLiteral("SELECT DC_EML_ZIP FROM DC_Cost_LinkedEmailZip WHERE DC_EML_ZIP_ID = %1")
                    .arg(key),
                path))
            return "<none>";
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    CostPanel p;
    QTemporaryDir files;
};

using Road = LinkPanel::Road;

QString stream(const QString& path, const char* name)
{
    return FileStreams::read(path, QString::fromUtf8(name)).value_or(QStringLiteral("<none>"));
}

// Files and a mail dropped on a new manual line wait in the line's cache, each copy named by its
// stored-file key and carrying the link's ten fields, until the line is stored; the save stores
// them under the keys drawn at the drop. The fields live in the copy's attributes, or beside it
// where the volume refuses attributes.
TEST(DCCostLinks, ALinkOfANewLineWaitsInItsCacheAndIsStoredWithTheLine)
{
    for (const bool refused : {false, true}) {
        const char* label = refused ? "side store" : "attributes";
        const std::optional<FileStreams::AttributesRefused> noAttributes =
            refused ? std::make_optional<FileStreams::AttributesRefused>() : std::nullopt;
        LinkPanel l(Road::Cache);
        ASSERT_TRUE(l.p.t.isReady());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        l.dropFiles({l.file(QStringLiteral("report.xlsx"), "PK\x03\x04 workbook"),
                     l.file(QStringLiteral("mail.eml"), MailFile),
                     l.file(QStringLiteral("notes"), "plain notes")});
        l.dropMail(DraggedMail);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_TRUE(l.p.boxes.shown().empty()) << label << ": " << l.p.boxes.texts().join(", ").toStdString();

        const QString cache = l.p.panel->CacheFolder();
        QStringList copies = QDir(cache).entryList(QDir::Files);
        copies.sort();
        EXPECT_EQ(copies, (QStringList{"3.XLS", "4.EML", "5.DAT", "6.EML"})) << label;
        EXPECT_EQ(l.entries(),
                  (QStringList{"_3|report|" + TestDatabase::user(),
                               "_4|Waiting time at the customer|Pieter Janssens",
                               "_5|notes|" + TestDatabase::user(), "_6|Pièces jointes|Renée Dubois"}))
            << label;
        const QString report = QDir(cache).filePath(QStringLiteral("3.XLS"));
        const QStringList fields = {
            stream(report, "DC_EML_type"),     stream(report, "DCC_type"),
            stream(report, "DC_EML_ID"),       stream(report, "DC_EML_ZIP_ID"),
            stream(report, "EML_Subject"),     stream(report, "EML_SenderEmailAddress"),
            stream(report, "EML_To"),          stream(report, "EML_SenderName"),
            stream(report, "EML_Attachements")};
        EXPECT_EQ(fields,
                  (QStringList{"XLS", "M", "3", "3", "report", "1", "xlsx", TestDatabase::user(), "1"}))
            << label;
        const QDateTime dropped = QDateTime::fromString(stream(report, "EML_CreationTime"), Qt::ISODate);
        EXPECT_TRUE(dropped >= before && dropped <= after) << label;
        EXPECT_EQ(QFileInfo::exists(FileStreams::sideStorePath(report)), refused) << label;
        EXPECT_EQ(QFileInfo(report).permissions() & PermissionBits,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString dragged = LinkFiles::downloadFolder() + QStringLiteral("/DC_Email_6.eml");
        EXPECT_TRUE(QFileInfo::exists(dragged)) << label << ": the dragged mail is saved under its key";

        l.p.type(l.p.panel->txt_Amount, QStringLiteral("10"));
        l.p.click(l.p.panel->pic_Valid);
        l.p.panel->GridSave();
        EXPECT_TRUE(l.p.boxes.shown().empty()) << label << ": " << l.p.boxes.texts().join(", ").toStdString();
        EXPECT_EQ(l.links(2004),
                  (QStringList{
                      "3|3|report|1|xlsx|" + TestDatabase::user() + "|1",
                      "4|4|Waiting time at the customer|p.janssens@haulage.example|dispatch@samples.example|"
                      "Pieter Janssens|1",
                      "5|5|notes|1||" + TestDatabase::user() + "|1",
                      "6|6|Pièces jointes|rdubois@example.fr|dc@example.com|Renée Dubois|2"}))
            << label;
        EXPECT_EQ(l.storedBytes(3), QByteArray("PK\x03\x04 workbook")) << label;
        EXPECT_EQ(l.storedBytes(6), DraggedMail) << label;
        EXPECT_EQ(l.rows(QStringLiteral("SELECT DC_EML_ZIP_ID, DC_EML_TYPE FROM DC_Cost_LinkedEmailZip "
                                        "WHERE DC_EML_ZIP_ID > 2 ORDER BY 1")),
                  (QStringList{"3|XLS", "4|EML", "5|DAT", "6|EML"}))
            << label;
        const QString mailTime = QDateTime(QDate(2024, 6, 4), QTime(9, 15), QTimeZone::utc())
                                     .toLocalTime()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(
            l.rows(QStringLiteral("SELECT EML_CreationTime FROM DC_Cost_LinkedEmail WHERE DC_EML_ID = 4")),
            QStringList{mailTime})
            << label << ": the mail's time with its zone read";
        QFile::remove(dragged);
    }
}

// On a stored manual line a drop stores the file and its link row at once; the list shows the
// line's links from the database.
TEST(DCCostLinks, ALinkOfAStoredLineIsStoredAtOnce)
{
    LinkPanel l(Road::Database);
    ASSERT_TRUE(l.p.t.isReady());
    EXPECT_EQ(l.entries(),
              (QStringList{"_1|Waiting time at the customer|Pieter Janssens", "_2|Waiting time note|demo"}));
    l.dropFiles({l.file(QStringLiteral("cmr.pdf"), "%PDF-1.4")});
    l.dropMail(DraggedMail);
    EXPECT_TRUE(l.p.boxes.shown().empty()) << l.p.boxes.texts().join(", ").toStdString();
    EXPECT_EQ(l.entries(),
              (QStringList{"_1|Waiting time at the customer|Pieter Janssens", "_2|Waiting time note|demo",
                           "_3|cmr|" + TestDatabase::user(), "_4|Pièces jointes|Renée Dubois"}));
    EXPECT_EQ(l.links(2001).mid(2),
              (QStringList{"3|3|cmr|1|pdf|" + TestDatabase::user() + "|1",
                           "4|4|Pièces jointes|rdubois@example.fr|dc@example.com|Renée Dubois|2"}));
    EXPECT_EQ(l.storedFiles().mid(2), (QStringList{"3|PDF", "4|EML"}));
    EXPECT_EQ(l.storedBytes(3), QByteArray("%PDF-1.4"));
    const QString dragged = LinkFiles::downloadFolder() + QStringLiteral("/DC_Email_4.eml");
    QFile saved(dragged);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), DraggedMail);
    EXPECT_EQ(QFileInfo(LinkFiles::downloadFolder()).permissions() & PermissionBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    saved.remove();
}

struct RefusedCase
{
    const char* label;
    enum
    {
        Text,
        Files,
        Mail
    } kind;
    QStringList files;
    QByteArray mail;
    const char* box;
};

// A drop without a file or a mail, or of what cannot be read as one, is named in a box and links
// nothing, on both roads; the other files of a drop are still linked.
TEST(DCCostLinks, WhatCannotBeLinkedIsNamedAndLinksNothing)
{
    const RefusedCase cases[] = {
        {"plain text", RefusedCase::Text, {}, {}, "unsupported format"},
        {"a folder", RefusedCase::Files, {"<folder>"}, {}, "This file cannot be linked: <folder>"},
        {"a file gone", RefusedCase::Files, {"<files>/gone.pdf"}, {}, "This file cannot be linked: gone.pdf"},
        {"a web address",
         RefusedCase::Files,
         {"https://example.com/a.pdf"},
         {},
         "This file cannot be linked: https://example.com/a.pdf"},
        {"an .eml that is no mail",
         RefusedCase::Files,
         {"<files>/letter.eml"},
         {},
         "This file cannot be linked: letter.eml"},
        {"a dragged message that is no mail",
         RefusedCase::Mail,
         {},
         "just some words",
         "The dropped message cannot be read."},
    };
    for (const Road road : {Road::Database, Road::Cache}) {
        for (const RefusedCase& c : cases) {
            const std::string label =
                std::string(c.label) + (road == Road::Cache ? " (cache)" : " (database)");
            LinkPanel l(road);
            ASSERT_TRUE(l.p.t.isReady());
            l.file(QStringLiteral("letter.eml"), "Dear customer,\nthe pallets are late.\n");
            QDir(l.files.path()).mkdir(QStringLiteral("folder"));
            const QStringList before = l.entries();
            switch (c.kind) {
            case RefusedCase::Text:
                l.dropText(QStringLiteral("Waiting time at the customer"));
                break;
            case RefusedCase::Mail:
                l.dropMail(c.mail);
                break;
            case RefusedCase::Files: {
                QStringList paths;
                for (QString path : c.files)
                    paths << path.replace(QStringLiteral("<files>"), l.files.path())
                                 .replace(QStringLiteral("<folder>"),
                                          l.files.filePath(QStringLiteral("folder")));
                l.dropFiles(paths);
                break;
            }
            }
            ASSERT_EQ(l.p.boxes.texts().size(), 1) << label;
            EXPECT_EQ(l.p.boxes.texts().front(),
                      QString::fromUtf8(c.box).replace(QStringLiteral("<folder>"), QStringLiteral("folder")))
                << label;
            EXPECT_EQ(l.entries(), before) << label;
            EXPECT_EQ(l.storedFiles().size(), 2) << label;
            EXPECT_TRUE(QDir(l.p.panel->CacheFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty())
                << label;
        }
    }
    // The files of a drop that can be linked are linked beside one that cannot.
    LinkPanel l(Road::Database);
    ASSERT_TRUE(l.p.t.isReady());
    l.dropFiles({l.files.filePath(QStringLiteral("gone.pdf")), l.file(QStringLiteral("ok.txt"), "ok")});
    EXPECT_EQ(l.p.boxes.texts(), QStringList{QStringLiteral("This file cannot be linked: gone.pdf")});
    EXPECT_EQ(l.links(2001).size(), 3);
}

// The stored file and its link row are kept together: a failure of either leaves neither, and the
// drop ends in the fatal report.
TEST(DCCostLinks, AFailureBetweenTheFileAndItsLinkLeavesNeither)
{
    for (const char* failing : {"INSERT INTO DC_Cost_LinkedEmailZip", "DC_Cost_LinkedEmail_ins", "COMMIT"}) {
        LinkPanel l(Road::Database);
        ASSERT_TRUE(l.p.t.isReady());
        const QString pdf = l.file(QStringLiteral("cmr.pdf"), "%PDF-1.4");
        l.p.t.db().faultSeam().failMatching(QString::fromUtf8(failing), 50000, QStringLiteral("refused"));
        ProgramEnd::Observer end;
        l.dropFiles({pdf});
        EXPECT_TRUE(end.asked()) << failing;
        ASSERT_FALSE(l.p.boxes.texts().isEmpty()) << failing;
        EXPECT_TRUE(l.p.boxes.texts().back().contains(QStringLiteral("lv_emails_OLEDragDrop"))) << failing;
        EXPECT_EQ(l.links(2001).size(), 2) << failing;
        EXPECT_EQ(l.storedFiles().size(), 2) << failing;
    }
}

// The bin removes the entry dragged onto it, found by its key: of two links with one subject
// only the one dragged goes, with its stored file; a removal answered No changes nothing.
TEST(DCCostLinks, TheBinRemovesTheDraggedLinkByItsKey)
{
    LinkPanel l(Road::Database);
    ASSERT_TRUE(l.p.t.isReady());
    const QString a = l.file(QStringLiteral("Waiting time at the customer.txt"), "one");
    l.dropFiles({a});
    ASSERT_EQ(l.list()->count(), 3);
    EXPECT_EQ(l.list()->item(0)->text(), l.list()->item(2)->text()) << "two links, one subject";
    l.p.boxes.clear();
    l.p.boxes.answer(MessageBox::vbNo);
    l.dragToBin(2);
    EXPECT_EQ(l.p.boxes.texts(),
              QStringList{QStringLiteral("Do you want to remove the link? (Waiting time at the customer)")});
    EXPECT_EQ(l.links(2001).size(), 3);
    l.p.boxes.clear();
    l.p.boxes.answer(MessageBox::vbYes);
    l.dragToBin(2);
    EXPECT_EQ(l.p.boxes.texts().size(), 1) << "no box but the question";
    EXPECT_EQ(l.entries(),
              (QStringList{"_1|Waiting time at the customer|Pieter Janssens", "_2|Waiting time note|demo"}));
    EXPECT_EQ(l.storedFiles(), (QStringList{"1|EML", "2|TXT"}));

    // On the cache road the copy goes with its fields, beside it too.
    const FileStreams::AttributesRefused noAttributes;
    LinkPanel c(Road::Cache);
    ASSERT_TRUE(c.p.t.isReady());
    c.dropFiles({c.file(QStringLiteral("a.txt"), "a"), c.file(QStringLiteral("b.txt"), "b")});
    ASSERT_EQ(c.list()->count(), 2);
    c.p.boxes.answer(MessageBox::vbYes);
    c.dragToBin(0);
    EXPECT_EQ(c.entries(), QStringList{"_4|b|" + TestDatabase::user()});
    EXPECT_EQ(QDir(c.p.panel->CacheFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".4.TXT.streams"), QStringLiteral("4.TXT")}));
    // Something dragged onto the bin that is no entry of the list removes nothing.
    c.p.boxes.clear();
    QMimeData text;
    text.setText(QStringLiteral("b"));
    LinkPanel::send(c.p.panel->pic_bin, &text);
    EXPECT_TRUE(c.p.boxes.shown().empty());
    EXPECT_EQ(c.list()->count(), 1);
}

// A double click opens the link with the desktop's program for its type, from the user's own
// temporary folder, under "File_" + the stored file's key and a known extension; a file of
// another type is opened only when the user agrees. A link of a new line opens its cached copy.
TEST(DCCostLinks, ALinkOpensUnderAKnownNameFromTheUsersOwnFolder)
{
    QStringList opened;
    QList<QByteArray> bytes;
    SpreadsheetApp::Desktop desktop(QString(), [&](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes << f.readAll();
        return true;
    });
    LinkPanel l(Road::Database);
    ASSERT_TRUE(l.p.t.isReady());
    const QString folder = LinkFiles::openFolder();
    QFile::remove(folder + QStringLiteral("/File_1.eml"));
    l.p.boxes.answer(MessageBox::vbYes);
    l.doubleClick(0);
    l.p.boxes.answer(MessageBox::vbYes);
    l.doubleClick(1);
    l.p.boxes.answer(MessageBox::vbNo);
    l.doubleClick(1);
    EXPECT_EQ(
        l.p.boxes.texts(),
        QStringList(
            3, QStringLiteral("Do you want to download and open the linked file? This can take a while.")));
    EXPECT_EQ(desktop.opened(), (QStringList{folder + "/File_1.eml", folder + "/File_2.txt"}))
        << desktop.opened().join(", ").toStdString() << " / " << l.p.boxes.texts().join(", ").toStdString();
    ASSERT_EQ(bytes.size(), 2);
    EXPECT_TRUE(bytes[0].startsWith("From: Pieter Janssens")) << bytes[0].toStdString();
    EXPECT_TRUE(bytes[1].startsWith("Waiting time 2 June"));
    EXPECT_EQ(QFileInfo(folder).permissions() & PermissionBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A stored link's own record names no program: an unknown type is asked for and gets "dat".
    l.dropFiles({l.file(QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n")});
    l.p.boxes.clear();
    for (const int answer : {MessageBox::vbNo, MessageBox::vbYes}) {
        l.p.boxes.answer(MessageBox::vbYes);
        l.p.boxes.answer(answer);
        l.doubleClick(2);
    }
    EXPECT_EQ(l.p.boxes.texts().mid(1, 1),
              QStringList{QStringLiteral("The linked file is of a type that is not known to be safe (SH). Do "
                                         "you want to open it anyway?")});
    EXPECT_EQ(desktop.opened().mid(2), QStringList{folder + "/File_3.dat"});

    // The cached copy of a new line's link is opened without a download.
    LinkPanel c(Road::Cache);
    ASSERT_TRUE(c.p.t.isReady());
    c.dropFiles({c.file(QStringLiteral("report.xlsx"), "PK workbook")});
    c.doubleClick(0);
    EXPECT_TRUE(c.p.boxes.shown().empty()) << c.p.boxes.texts().join(", ").toStdString();
    EXPECT_EQ(desktop.opened().mid(3), QStringList{folder + "/File_3.xlsx"});
    EXPECT_EQ(bytes.last(), QByteArray("PK workbook"));
}

// Each new manual line has a cache folder of its own, the user's only; opening the frame to add
// makes it anew and closing the editor removes it. A new line added to a stored transaction keeps
// its links in the cache until the line itself is stored.
TEST(DCCostLinks, TheCacheIsTheUsersAndTheNewLinesOwn)
{
    auto l = std::make_unique<LinkPanel>(Road::Cache);
    ASSERT_TRUE(l->p.t.isReady());
    const QString first = l->p.panel->CacheFolder();
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(LinkFiles::cacheRoot()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(first).permissions() & PermissionBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QFileInfo(LinkFiles::cacheRoot()).permissions() & PermissionBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    l->dropFiles({l->file(QStringLiteral("a.txt"), "a")});
    l->p.type(l->p.panel->txt_Amount, QStringLiteral("12"));
    l->p.click(l->p.panel->pic_Valid);
    ASSERT_EQ(l->p.mark(QStringLiteral("M")), QStringLiteral("A"));

    // The new line opened again: its links are still those of the cache.
    l->p.select(QStringLiteral("M"));
    l->p.click(l->p.panel->pic_Upd);
    EXPECT_EQ(l->entries(), QStringList{"_3|a|" + TestDatabase::user()});
    l->dropFiles({l->file(QStringLiteral("b.txt"), "b")});
    EXPECT_EQ(l->list()->count(), 2);
    EXPECT_EQ(l->links(2004).size(), 0) << "nothing stored before the line";
    EXPECT_TRUE(l->p.boxes.shown().empty()) << l->p.boxes.texts().join(", ").toStdString();
    l->p.click(l->p.panel->pic_quit);

    // Deleting the new line and adding another starts with an empty cache of its own.
    l->p.select(QStringLiteral("M"));
    l->p.click(l->p.panel->pic_Del);
    l->p.boxes.answer(MessageBox::vbYes);
    l->p.click(l->p.panel->pic_Valid);
    l->p.click(l->p.panel->pic_Add);
    const QString second = l->p.panel->CacheFolder();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(l->list()->count(), 0);
    l.reset();
    EXPECT_FALSE(QFileInfo::exists(second)) << "closing the editor removes its cache";
}

// The frame on a stored manual line with its links, and the same line with a new link dropped.
TEST(DCCostLinks, Screenshots)
{
    for (const char* language : {"E", "D", "F"}) {
        useOwnUserFolders();
        CostPanel::Options options;
        options.language = QString::fromUtf8(language);
        CostPanel p(options);
        ASSERT_TRUE(p.t.isReady());
        p.select(QStringLiteral("M"));
        p.click(p.panel->pic_Upd);
        QTemporaryDir files;
        QFile pdf(files.filePath(QStringLiteral("Delivery note 2001.pdf")));
        pdf.open(QIODevice::WriteOnly);
        pdf.write("%PDF-1.4");
        pdf.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(pdf.fileName())});
        LinkPanel::send(p.panel->lv_emails->viewport(), &data);
        ASSERT_EQ(p.panel->lv_emails->count(), 3) << language;
        const QString suffix = QStringLiteral("_%1.png").arg(QString::fromUtf8(language));
        EXPECT_EQ(saveScreenShot(&p.window, QStringLiteral("dccost_links") + suffix), QStringList())
            << language;
        EXPECT_TRUE(p.boxes.shown().empty()) << language;
    }
}

} // namespace
