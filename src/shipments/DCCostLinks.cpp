// The cost panel's links of the manual line: the list of links, files and mails dropped on it,
// links dragged onto the bin, and a link opened with the desktop's program for its type. Where a
// link is kept (the database, or the cache of a line not yet stored) is DCCostLinkStore.cpp.

#include "shipments/DCCost.h"

#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/office/FileStreams.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shipments/EmlReader.h"
#include "shipments/LinkFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

namespace {

// Shows the links of the manual line, takes new ones from drops, and removes or opens them. Drops,
// removal and opening each ask EML_MasterExists whether the links live in the database or in the
// cache; after a drop or a removal the list is read again from that side. A drop is turned into
// LinkFields by linkDroppedFile or linkDroppedMessage and written by storeLink. An entry's tag
// holds iConcurrency for a database link but the file's path for a cached one, so a handler must
// settle the side before it reads the tag. Both sides open through openLinkedFile.
const QString MailFormat = QStringLiteral("message/rfc822");
constexpr int PathAccessError = 75;

// The key still has the underscore that both refresh methods put in front, so callers cut it with
// mid(1) before using it as a number: "_42" becomes 42.
QString linkKeyOf(const QListWidgetItem* item)
{
    return item->data(LinkList::KeyRole).toString();
}

QString tagOf(const QListWidgetItem* item)
{
    return item->data(LinkList::TagRole).toString();
}

bool ask(const QString& text)
{
    return MessageBox::show(text, MessageBox::vbYesNo) == MessageBox::vbYes;
}

void inform(const QString& text)
{
    MessageBox::show(text, MessageBox::vbOKOnly);
}

void refuseFile(const QString& name)
{
    inform(QStringLiteral("This file cannot be linked: ") + name);
}

// Being noreturn, it ends a failed check without a return in the caller. The path is added at the
// end of the text, so the text passed in must close with a blank.
[[noreturn]] void failAccess(const QString& what, const QString& path, const QString& source)
{
    throw KelError(PathAccessError, what + path, source);
}

} // namespace

// Works from the transaction code, the mode and the grid's marks, without a query. The answer can
// change once the manual line is stored, so it is asked afresh for each action and not held in a
// field.
bool DCCost::EML_MasterExists() const
{
    try {
        if (ml_TransCode == 0 || ms_Mode == QLatin1String("Add"))
            return false;
        // A manual line added since the last load is not in the database yet: its links wait in
        // the cache until it is stored.
        for (int row = 0; row < grd_link->Rows(); ++row) {
            // Both tests must hold for one row: an added line of another type, or a manual line
            // that is merely changed, does not send the links to the cache.
            if (cellText(row, "DCC_type") == CostLines::Manual && mark(row) == CostLines::Added)
                return false;
        }
        return true;
    } catch (...) {
        // No value follows, so this relies on RaiseGlobalError leaving by an exception, as do the
        // other methods here that return a value.
        Globals::RaiseGlobalError(QStringLiteral("EML_MasterExists"));
    }
}

bool DCCost::IsNTFS(const QString& path) const
{
    try {
        return FileStreams::canKeep(path);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("IsNTFS()"));
    }
}

// ---- The list -----------------------------------------------------------------------------------

void DCCost::RefreshLinkedEmails()
{
    ::KelDb* db = KelDb();
    int cursor = 0;
    try {
        const QString statement = Globals::fillTemplate(
            QStringLiteral("DC_Cost_LinkedEmail_lst $TRANS_Code$, $DCC_type$"),
            {{QStringLiteral("$TRANS_Code$"), Globals::SQLNumber(QString::number(ml_TransCode))},
             {QStringLiteral("$DCC_type$"), Globals::SQLString(CostLines::Manual, 1)}});
        cursor = m_helpers.OpenSQLSafe(statement);
        // Set up once the cursor is open, the guard closes it on the way out, whether the loop
        // ends or a field read throws.
        const ScopeGuard close([&] { db->Close(cursor); });
        // Emptied after the query has opened, so a query that throws leaves the old entries on
        // show.
        lv_emails->clear();
        const QIcon icon = il_imgList.value(QStringLiteral("file"));
        for (bool row = db->First(cursor); row && !db->Eof(cursor); db->Next(cursor)) {
            const auto field = [&](const char* name) {
                return db->GetFields(cursor, QString::fromLatin1(name)).toText();
            };
            lv_emails->addEntry(QLatin1Char('_') + field("DC_EML_ID"), field("EML_Subject"), icon,
                                field("EML_SenderName"), field("iConcurrency"));
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshLinkedEmails"));
    }
}

void DCCost::RefreshLinkedEmailsCache()
{
    try {
        // Without this test a cache folder that cannot be made would look like a line without
        // links.
        if (m_cache.folder().isEmpty())
            failAccess(QStringLiteral("The cache folder cannot be made below "), LinkFiles::cacheRoot(),
                       QStringLiteral("RefreshLinkedEmailsCache"));
        lv_emails->clear();
        const QIcon icon = il_imgList.value(QStringLiteral("file"));
        for (const QString& path : m_cache.files()) {
            const QString name = QFileInfo(path).fileName();
            QString key, subject, sender;
            ReadFileStream(path, QStringLiteral("DC_EML_ID"), key, name);
            ReadFileStream(path, QStringLiteral("EML_Subject"), subject, name);
            ReadFileStream(path, QStringLiteral("EML_SenderName"), sender);
            // The path goes into the tag because removing and opening a cached link both need the
            // file itself, not its key.
            lv_emails->addEntry(QLatin1Char('_') + key, subject, icon, sender, path);
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshLinkedEmailsCache"));
    }
}

void DCCost::clearCacheFolder()
{
    m_cache.renew();
}

// Called by Item_UpdateValueDB right after an added manual line is written, as the links need that
// line's transaction. A file that is refused is reported and the next one is tried: if the second
// of three returns false, the first and third are still stored. An exception is not caught here
// and ends the save.
void DCCost::storeCachedLinks()
{
    for (const QString& path : m_cache.files()) {
        if (EML_InsertFileFromCache(path, ml_TransCode))
            continue;
        const QString text =
            m_helpers.GetMsgTextEx(5160, ms_Lang, QStringLiteral("#Link was not added!!! ($FILE$)"),
                                   {{QStringLiteral("$FILE$"), QFileInfo(path).fileName()}});
        MessageBox::show(text, MessageBox::vbOKOnly | MessageBox::vbCritical);
    }
}

// ---- Dropping files and mails -------------------------------------------------------------------

bool DCCost::EML_GetInfo(const QByteArray& message, LinkFields& fields) const
{
    try {
        const EmlReader::Info info = EmlReader::read(message);
        // Leaves the fields untouched, so the caller can refuse the drop without clearing
        // anything.
        if (!info.isMail)
            return false;
        fields.subject = info.subject;
        fields.to = info.to;
        fields.senderName = info.senderName;
        fields.senderAddress = info.senderAddress;
        // A mail without a readable date is dated by its drop.
        fields.creationTime = info.creationTime.isValid() ? info.creationTime : QDateTime::currentDateTime();
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_GetInfo()"));
    }
}

void DCCost::lv_emails_OLEDragDrop(const QMimeData* data)
{
    handle(QStringLiteral("lv_emails_OLEDragDrop"), [&] {
        ScreenHelpers::PointerBusy();
        const ScopeGuard normal([] { ScreenHelpers::PointerNormal(); });
        // Files are looked for first: a drop that offers both files and mail data is linked as
        // files.
        if (data->hasUrls()) {
            for (const QUrl& url : data->urls()) {
                if (url.isLocalFile())
                    linkDroppedFile(url.toLocalFile());
                else
                    refuseFile(url.toDisplayString());
            }
        } else if (data->hasFormat(MailFormat)) {
            linkDroppedMessage(data->data(MailFormat));
        } else {
            inform(QStringLiteral("unsupported format"));
        }
        if (EML_MasterExists())
            RefreshLinkedEmails();
        else
            RefreshLinkedEmailsCache();
    });
}

void DCCost::linkDroppedFile(const QString& as_Path)
{
    const QFileInfo info(as_Path);
    QFile file(as_Path);
    // Only a file that can be read is linked: a folder, a file gone or one the user may not read
    // is named and left out.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // A path that ends in a slash has no file name, so the whole path is shown instead.
        refuseFile(info.fileName().isEmpty() ? as_Path : info.fileName());
        return;
    }
    LinkFields fields;
    if (LinkFiles::isMailFile(as_Path)) {
        if (!EML_GetInfo(file.readAll(), fields)) {
            refuseFile(info.fileName());
            return;
        }
    } else {
        // For a plain file the mail fields are put to other uses: "offer.v2.pdf" gets the subject
        // "offer.v2", the user's code as sender address and its extension in the recipient field.
        // ShowMSG and showCachedCopy read that extension back from EML_To, so the two ends must
        // change together.
        fields.subject = info.completeBaseName();
        fields.senderAddress = QString::number(m_helpers.U_Code());
        fields.to = LinkFiles::extensionOf(as_Path);
        fields.senderName = ms_dcUser;
        fields.creationTime = QDateTime::currentDateTime();
    }
    file.close();
    // Key 0 tells storeLink that no key has been drawn yet.
    storeLink(as_Path, LinkFiles::typeOf(as_Path), 0, fields);
}

void DCCost::linkDroppedMessage(const QByteArray& message)
{
    LinkFields fields;
    if (!EML_GetInfo(message, fields)) {
        inform(QStringLiteral("The dropped message cannot be read."));
        return;
    }
    fields.attachments = EmlReader::countAttachments(message);
    // The saved mail is named by the key it is stored under, so no drop overwrites another's.
    const qint64 key = nextKey(QStringLiteral("DC_EML_ZIP_ID"));
    const QString folder = LinkFiles::downloadFolder();
    if (!LinkFiles::makePrivateFolder(folder))
        failAccess(QStringLiteral("The download folder cannot be made: "), folder,
                   QStringLiteral("lv_emails_OLEDragDrop"));
    const QString path = folder + QLatin1Char('/') + LinkFiles::mailFileName(key);
    // QSaveFile writes beside the target and puts the file in place at commit, so a failed write
    // leaves no half mail under this path.
    QSaveFile saved(path);
    // The order counts: rights are narrowed before the first byte of the mail is written, and a
    // short write stops the chain before commit.
    if (!saved.open(QIODevice::WriteOnly) ||
        !saved.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        saved.write(message) != message.size() || !saved.commit())
        failAccess(QStringLiteral("The mail cannot be saved: "), path,
                   QStringLiteral("lv_emails_OLEDragDrop"));
    storeLink(path, LinkFiles::MailType, key, fields);
}

// Takes al_StoredKey as 0 for a file that still needs a key, or as the key already drawn for a
// dropped mail.
void DCCost::storeLink(const QString& as_Path, const QString& as_Type, qint64 al_StoredKey,
                       const LinkFields& fields)
{
    if (!EML_MasterExists()) {
        QString cached;
        // The cached path comes back through the third argument and must be known before the
        // link's details can be written to that copy.
        const qint64 key = EML_CacheFile(as_Path, as_Type, cached, al_StoredKey);
        EML_CacheFileInfo(cached, CostLines::Manual, key, fields);
        return;
    }
    // The stored file and its link row are kept together or not at all.
    const QString transaction = QStringLiteral("DC_EML_Link");
    // A transaction already held is refused, not joined, because the rollback below must undo this
    // link alone.
    if (!m_helpers.BeginTran(transaction))
        throw KelError(KelErrors::InvalidProcedureCall, QStringLiteral("A transaction is held already."),
                       QStringLiteral("storeLink"));
    try {
        qint64 key = al_StoredKey;
        if (key == 0)
            key = EML_InsertFile(as_Path, as_Type);
        else
            EML_InsertFileSQL(as_Path, QString::number(key), as_Type);
        // Comes last because the link row refers to the key under which the file was just stored.
        EML_InsertInfo(ml_TransCode, CostLines::Manual, key, fields);
    } catch (...) {
        m_helpers.RollbackTran(transaction);
        throw;
    }
    m_helpers.CommitTran(transaction);
}

// ---- Removing a link ----------------------------------------------------------------------------

bool DCCost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != pic_bin)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent. Other
        // data is ignored, so the bin takes nothing but entries that carry a link key.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(LinkList::KeyFormat))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->acceptProposedAction();
        pic_bin_OLEDragDrop(drop->mimeData());
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void DCCost::pic_bin_OLEDragDrop(const QMimeData* data)
{
    handle(QStringLiteral("pic_bin_OLEDragDrop"), [&] {
        // The entry dragged is named by its key: two links may carry one subject.
        if (!data->hasFormat(LinkList::KeyFormat))
            return;
        // The list is searched again by key, and an entry no longer in it ends the removal
        // quietly.
        const QListWidgetItem* item = lv_emails->findKey(QString::fromUtf8(data->data(LinkList::KeyFormat)));
        if (!item)
            return;
        if (!ask(QStringLiteral("Do you want to remove the link? (") + item->text() + QLatin1Char(')')))
            return;
        if (EML_MasterExists()) {
            // The entry's concurrency value goes along with its key, so the procedure can tell
            // which state of the link the user saw. Key "_42" with tag "3" sends 42, the user's
            // code and 3. The item must not be used after the refresh, which clears the list.
            const QString statement = Globals::fillTemplate(
                QStringLiteral("DC_Cost_LinkedEmail_del $DC_EML_ID$, $Z_Creator$, $iConcurrency$"),
                {{QStringLiteral("$DC_EML_ID$"), Globals::SQLNumber(linkKeyOf(item).mid(1))},
                 {QStringLiteral("$Z_Creator$"), Globals::SQLNumber(QString::number(m_helpers.U_Code()))},
                 {QStringLiteral("$iConcurrency$"), Globals::SQLNumber(tagOf(item))}});
            m_helpers.ExecuteSQLSafe(statement);
            RefreshLinkedEmails();
            return;
        }
        const QString cached = tagOf(item);
        // A file is deleted if it lies directly in the current cache folder; a path elsewhere, or
        // in a folder below it, is left alone and the list is just read again.
        if (QFileInfo(cached).absolutePath() == QFileInfo(m_cache.folder()).absoluteFilePath())
            FileStreams::remove(cached);
        RefreshLinkedEmailsCache();
    });
}

// ---- Opening a link -----------------------------------------------------------------------------

void DCCost::lv_emails_DblClick()
{
    handle(QStringLiteral("grd_linkedEmails_ItemSelected"), [&] {
        const QList<QListWidgetItem*> selected = lv_emails->selectedItems();
        if (selected.isEmpty())
            return;
        // A link of a line not yet stored is only in the cache: its copy there is opened.
        if (EML_MasterExists())
            ShowMSG(linkKeyOf(selected.first()).mid(1).toLongLong());
        else
            showCachedCopy(tagOf(selected.first()));
    });
}

bool DCCost::ShowMSG(qint64 al_LinkKey)
{
    ::KelDb* db = KelDb();
    int cursor = 0;
    try {
        const QString question = m_helpers.GetMsgTextEx(
            5170, ms_Lang,
            QStringLiteral("Are you sure to download outlook message file ? Operation can take long time"));
        if (!ask(question))
            return false;
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC DC_Cost_LinkedEmail_sel ") +
                                       Globals::SQLNumber(QString::number(al_LinkKey)));
        const ScopeGuard close([&] { db->Close(cursor); });
        // The list may be older than the database, so a link can be gone by the time it is opened.
        if (db->RowCount(cursor) == 0) {
            inform(QStringLiteral("The link no longer exists."));
            return false;
        }
        // Two keys are in play: al_LinkKey names the link row, while this one names the stored
        // file that DownloadMSGToFile fetches.
        const qint64 storedKey = db->GetFields(cursor, QStringLiteral("DC_EML_ZIP_ID")).toText().toLongLong();
        const QString type = db->GetFields(cursor, QStringLiteral("DC_EML_Type")).toText().toUpper();
        const QString extension = db->GetFields(cursor, QStringLiteral("EML_To")).toText();
        return openLinkedFile(QString(), storedKey, type, extension, true);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ShowMSG"));
    }
}

bool DCCost::showCachedCopy(const QString& as_CachedPath)
{
    QString type, storedKey, extension;
    ReadFileStream(as_CachedPath, QStringLiteral("DC_EML_type"), type);
    ReadFileStream(as_CachedPath, QStringLiteral("DC_EML_ZIP_ID"), storedKey);
    ReadFileStream(as_CachedPath, QStringLiteral("EML_To"), extension);
    // Falls back on the file's name up to its first dot, so "57.pdf" gives 57. A name that does
    // not start with a plain number there turns into key 0 in toLongLong.
    if (storedKey.isEmpty())
        storedKey = QFileInfo(as_CachedPath).fileName().section(QLatin1Char('.'), 0, 0);
    return openLinkedFile(as_CachedPath, storedKey.toLongLong(), type.toUpper(), extension, false);
}

bool DCCost::openLinkedFile(const QString& as_Source, qint64 al_StoredKey, const QString& as_Type,
                            const QString& as_Extension, bool ab_FromDatabase)
{
    // The name comes from the known types only, never from what the link recorded as it stands:
    // a file of another type could be a program the desktop runs.
    const LinkFiles::OpenName name = LinkFiles::openName(al_StoredKey, as_Type, as_Extension);
    if (!name.known && !ask(QStringLiteral("The linked file is of a type that is not known to be safe (") +
                            as_Type + QStringLiteral("). Do you want to open it anyway?")))
        return false;
    const QString target = GetTempDir() + QLatin1Char('/') + name.fileName;
    if (ab_FromDatabase) {
        if (!DownloadMSGToFile(al_StoredKey, target))
            return false;
    } else {
        // QFile::copy does not overwrite, so the copy left by an earlier opening has to go first.
        // If it cannot be deleted, nothing is opened.
        if (QFileInfo::exists(target) && !Globals::DeleteFile(target))
            return false;
        if (!QFile::copy(as_Source, target))
            failAccess(QStringLiteral("The cached copy cannot be written to "), target,
                       QStringLiteral("openLinkedFile"));
    }
    // A copied file brings the rights of its source along; here they are cut to reading and
    // writing by the owner, which also drops any right to execute.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!SpreadsheetApp::openFile(target)) {
        inform(QStringLiteral("The file cannot be opened: ") + target);
        return false;
    }
    return true;
}

bool DCCost::DownloadMSGToFile(qint64 al_StoredKey, const QString& as_FileName)
{
    try {
        if (QFileInfo::exists(as_FileName) && !Globals::DeleteFile(as_FileName))
            return false;
        const QString statement =
            QStringLiteral("SELECT DC_EML_ZIP FROM DC_Cost_LinkedEmailZip WHERE DC_EML_ZIP_ID=%1")
                .arg(al_StoredKey);
        ::KelDb* db = KelDb();
        // A failed write becomes an exception with the database's own message, whereas a target
        // that cannot be deleted returns false above.
        if (!db->BlobToFileSQL(statement, as_FileName, true, false))
            throw KelError(666,
                           db->LastErrorMessage() + QStringLiteral(" Error writing blob: ") + statement +
                               QStringLiteral(" File: ") + as_FileName,
                           QStringLiteral("BlobToFileSQL"));
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("DownloadMSGToFile as_FileName=") + as_FileName +
                                  QStringLiteral(" DC_EML_ZIP_ID=") + QString::number(al_StoredKey));
    }
}

QString DCCost::GetTempDir()
{
    try {
        const QString folder = LinkFiles::openFolder();
        // Checked on each call, so a folder removed while the program runs is made again before a
        // file is written to it.
        if (!LinkFiles::makePrivateFolder(folder))
            failAccess(QStringLiteral("The folder cannot be made: "), folder, QStringLiteral("GetTempDir"));
        return folder;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("GetTempDir"));
    }
}
