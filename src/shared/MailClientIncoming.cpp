// The mail-store client: the account's incoming mails read into the list, their data handed out,
// their attachments written to folders and their application status recorded.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Fills m_mails from the account's incoming rows and serves the entries by index, counted from 0.
// ReadEmails walks the mail cursor and calls ReadEmail for a row, which opens further cursors for
// addresses and attachment details. The getters then work from memory, while GetAttachment fetches
// content from the store or a storage folder. Paths it wrote are kept in m_writtenFiles, so that a
// later clearing of a folder leaves other files alone.
KelError subscriptOutOfRange()
{
    return KelError::runtime(KelErrors::SubscriptOutOfRange);
}

// The file name a stored or received name stands for: whatever folder it names is dropped, so
// writing and reading stay inside the folder given.
QString plainName(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\tmp\a.pdf" has its last slash at index 6, so mid(7) leaves "a.pdf". Without a slash
    // lastIndexOf gives -1 and mid(0) keeps the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

// plainName can still leave empty text, "." or "..", which joined to a folder would mean the
// folder itself or its parent; these are refused here along with both kinds of slash.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Gives a path one spelling, so that paths can be compared as text: "/out/x/../a.txt" becomes
// "/out/a.txt". Symbolic links are not resolved.
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

int MailClient::ReadEmails(const QString& as_EML_MailStatus, const QString& as_EML_AppStatus,
                           int as_MaxToRead)
{
    try {
        requireLoaded();
        if (!mb_MailBox)
            throw invalidCall(QStringLiteral("ReadEmails"), noMailBoxText());
        KelDb& db = database();
        // A limit of 1 has a procedure of its own; other limits are applied by the loop below.
        const QString statement =
            as_MaxToRead == 1
                ? QStringLiteral(
                      "EXEC EML_GetOneIncomingEmail_lst $EAC_Code$, $EML_MailStatus$, $EML_AppStatus$")
                : QStringLiteral(
                      "EXEC EML_GetIncomingEmails_lst $EAC_Code$, $EML_MailStatus$, $EML_AppStatus$");
        // An empty application status is sent as the bare word Null: account 7 with status "N"
        // gives EXEC EML_GetIncomingEmails_lst 7, 'N', Null.
        const int cursor = OpenSQLSafe(
            db, Globals::fillTemplate(
                    statement, {{QStringLiteral("$EAC_Code$"), m_account.EAC_Code},
                                {QStringLiteral("$EML_MailStatus$"), SqlStr(as_EML_MailStatus, 0, true)},
                                {QStringLiteral("$EML_AppStatus$"),
                                 as_EML_AppStatus.isEmpty() ? QStringLiteral("Null")
                                                            : SqlStr(as_EML_AppStatus, 0, true)}}));
        ScopeGuard close([&] { db.Close(cursor); });
        const int rows = db.RowCount(cursor);
        if (rows <= 0)
            return 0;
        // Sized beforehand because ReadEmail fills entries in place. With 8 rows and a limit of 5
        // the list holds 8 entries, of which 5 are filled, and 5 is returned; callers must go by
        // the return value, not by CheckMailIndex.
        m_mails = QList<MailEntry>(rows);
        int read = 0;
        db.First(cursor);
        while ((as_MaxToRead == -1 || read < as_MaxToRead) && !db.Eof(cursor)) {
            ReadEmail(cursor, read);
            ++read;
            db.Next(cursor);
        }
        return read;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("ReadEmails"));
    }
}

// Fills the existing entry from the row the mail cursor stands on and leaves moving that cursor to
// ReadEmails. Its own cursors are open while that one is, so the database object must allow
// several at once.
bool MailClient::ReadEmail(int al_Cursor, int al_Index)
{
    try {
        KelDb& db = database();
        // This reference is held across ReadEmailAddress, which appends to the same entry; nothing
        // called in between may resize or replace m_mails.
        MailEntry& mail = entry(al_Index);
        const auto field = [&](const char* name) {
            return db.GetFields(al_Cursor, QString::fromLatin1(name));
        };
        mail.EML_Code = field("EML_Code").toLong();
        mail.Subject = field("EML_Subject").toText();
        mail.Body = field("EML_Content").toText();
        mail.HTMLBody = field("EML_HTMLContent").toText();
        mail.AppStatus = field("EML_AppStatus").toText();
        mail.Origin = QStringLiteral("I");
        // The column is text: a value other than exactly "NoHTML" counts as HTML, empty text
        // included.
        mail.IsHTML = field("IsHTML").toText() != QLatin1String("NoHTML");
        const QString code = QString::number(mail.EML_Code);
        // One query per type, so the addresses end up grouped as To, Cc, Bcc, From, in row order
        // within a group.
        for (const MailAddressType type : {To, Cc, Bcc, From})
            ReadEmailAddress(al_Index, code, type);

        const int attachments = OpenSQLSafe(db, QStringLiteral("EXEC EML_AttachmentInfo_lst ") + code);
        ScopeGuard close([&] { db.Close(attachments); });
        for (bool more = db.First(attachments); more && !db.Eof(attachments); db.Next(attachments)) {
            const auto column = [&](const char* name) {
                return db.GetFields(attachments, QString::fromLatin1(name)).toText();
            };
            // Details alone are read here; the content waits for GetAttachment.
            MailAttachment attachment;
            attachment.Storage = column("EAI_Storage");
            attachment.Directory = column("EAI_Directory");
            attachment.Name = column("EAI_Name");
            attachment.StoredName = column("EAI_StoredName");
            attachment.EAT_Code = column("EAT_Code");
            mail.Attachments.append(attachment);
        }
        return true;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("ReadEmail"));
    }
}

// Appends, so it counts on the fresh entry ReadEmails made. For mail 42 and Cc the statement is
// exec EML_EmailAddress_lst 42,'C'; the quotes stand in the template.
void MailClient::ReadEmailAddress(int al_Index, const QString& as_Code, MailAddressType ae_Type)
{
    try {
        KelDb& db = database();
        MailEntry& mail = entry(al_Index);
        const int cursor =
            OpenSQLSafe(db, Globals::fillTemplate(QStringLiteral("exec EML_EmailAddress_lst $CODE$,'$TYPE$'"),
                                                  {{QStringLiteral("$CODE$"), as_Code},
                                                   {QStringLiteral("$TYPE$"), addressLetter(ae_Type)}}));
        ScopeGuard close([&] { db.Close(cursor); });
        for (bool more = db.First(cursor); more && !db.Eof(cursor); db.Next(cursor))
            mail.Addresses.append({db.GetFields(cursor, QStringLiteral("EAD_Name")).toText(), ae_Type});
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("ReadEmailAddress"));
    }
}

// The account fields come from the mailbox active now, not from the mail, so they follow a change
// of mailbox made after reading. Bcc addresses have no field in MailData and are not handed out.
bool MailClient::GetEmailData(int al_MailIdx, MailData& ao_MailData)
{
    try {
        requireLoaded();
        ao_MailData.EAC_Code = m_account.EAC_Code;
        ao_MailData.EAC_Desc = m_account.EAC_Desc;
        const MailEntry& mail = entry(al_MailIdx);
        ao_MailData.EML_Code = mail.EML_Code;
        ao_MailData.bIsHTML = mail.IsHTML;
        ao_MailData.EML_Body = mail.Body;
        ao_MailData.EML_HTMLBody = mail.HTMLBody;
        ao_MailData.EML_Subject = mail.Subject;
        ao_MailData.EML_Addresses_Cc = GetEmailAddresses(al_MailIdx, Cc, QStringLiteral(";"));
        ao_MailData.EML_Addresses_To = GetEmailAddresses(al_MailIdx, To, QStringLiteral(";"));
        ao_MailData.EML_Addresses_From = GetEmailAddresses(al_MailIdx, From, QStringLiteral(";"));
        return true;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetEmailData"));
    }
}

QString MailClient::GetEmailAddresses(int al_MailIdx, MailAddressType ae_Type, const QString& as_Separator)
{
    try {
        requireLoaded();
        QString joined;
        for (const MailAddress& address : entry(al_MailIdx).Addresses) {
            if (address.Type != ae_Type)
                continue;
            // Empty joined text means no address yet, which keeps the separator between addresses:
            // "a@x" and "b@x" with ";" give "a@x;b@x".
            joined = joined.isEmpty() ? address.Address : joined + as_Separator + address.Address;
        }
        return joined;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetEmailAddresses"));
    }
}

int MailClient::GetNumberOfAttachments(int al_MailIdx)
{
    try {
        requireLoaded();
        return int(entry(al_MailIdx).Attachments.size());
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetNumberOfAttachments"));
    }
}

// Gives the status held in memory. A change made through SetAppStatusForReadedEmail by mail code
// alone does not show here.
QString MailClient::GetAppStatus(int al_MailIdx)
{
    try {
        requireLoaded();
        return entry(al_MailIdx).AppStatus;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetAppStatus"));
    }
}

void MailClient::SetAppStatusForReadedEmail(int al_MailIdx, const QString& as_EML_AppStatus,
                                            qint64 al_EML_Code)
{
    try {
        requireLoaded();
        // Empty text is refused as well as longer text.
        if (as_EML_AppStatus.size() != 1)
            throw invalidCall(QStringLiteral("SetAppStatus"),
                              QStringLiteral("AppStatus must be only one character!"));
        // A mail made for sending keeps its code once stored; marking it would mark a mail still
        // waiting to go out as processed.
        if (al_MailIdx >= 0 && entry(al_MailIdx).Origin == QLatin1String("O"))
            throw invalidCall(
                QStringLiteral("SetAppStatus"),
                QStringLiteral("The status of this email cannot be set because it has been created "
                               "for sending. You can only set it for Emails read from MSSQL"));
        // A negative index means the mail has no entry here, so the origin test above is passed
        // over and the caller's code is used.
        const QString code =
            al_MailIdx < 0 ? SqlDbl(al_EML_Code) : QString::number(entry(al_MailIdx).EML_Code);
        // Sets EML_MailStatus to 'P' too, whatever it was before, so the call changes more than
        // the application status.
        ExecuteSQLSafe(
            database(),
            Globals::fillTemplate(QStringLiteral("UPDATE EML_Mail SET EML_AppStatus=$EML_AppStatus$,"
                                                 "EML_MailStatus='P' WHERE EML_Code=$EML_Code$"),
                                  {{QStringLiteral("$EML_AppStatus$"), SqlStr(as_EML_AppStatus, 0, true)},
                                   {QStringLiteral("$EML_Code$"), code}},
                                  Qt::CaseSensitive),
            -1);
        // Follows the statement, so that a failed update leaves the entry's status as it was.
        if (al_MailIdx >= 0)
            entry(al_MailIdx).AppStatus = as_EML_AppStatus;
    } catch (...) {
        // Errors of this member carry the name "SetAppStatus", not the method's own; code that
        // looks at the source text must expect that.
        RaiseMailHelperError(QStringLiteral("SetAppStatus"));
    }
}

// The order matters: index and name are checked before the folder is cleared, so a refused call
// deletes nothing, and clearing comes before writing, so the new file survives it.
bool MailClient::GetAttachment(int al_MailIdx, int al_AttachmentIdx, const QString& as_destPath,
                               const QString& as_DestName, bool ab_ClearDestPath)
{
    try {
        requireLoaded();
        const QList<MailAttachment>& attachments = entry(al_MailIdx).Attachments;
        if (al_AttachmentIdx < 0 || al_AttachmentIdx >= attachments.size())
            throw subscriptOutOfRange();
        const MailAttachment attachment = attachments.at(al_AttachmentIdx);
        const bool blob = attachment.Storage == QLatin1String("S");
        const bool file = attachment.Storage == QLatin1String("D");

        // A name from the host must be a file name; a name from the mail is reduced to one.
        const QString given =
            as_DestName.isEmpty() ? (file ? attachment.StoredName : attachment.Name) : as_DestName;
        // A stored name "in/42_a.pdf" is reduced to "42_a.pdf", while "sub/a.pdf" given by the
        // host stays as it is and is refused below.
        const QString name = as_DestName.isEmpty() ? plainName(given) : given;
        if ((blob || file) && !isPlainName(name))
            throw invalidCall(QStringLiteral("GetAttchment"),
                              QStringLiteral("Invalid file name for email attachment: ") + given);

        if (ab_ClearDestPath) {
            if (!QFileInfo(as_destPath).isDir())
                throw KelError(NoAttachmentFolder,
                               QStringLiteral("Folder for email attachments does not exist!"),
                               QStringLiteral("GetAttchment"));
            removeWrittenFiles(as_destPath);
        }
        // Other storage kinds have no content to write. True is returned without a file, after the
        // clearing if one was asked for.
        if (!blob && !file)
            return true;

        const QString target = QDir(as_destPath).filePath(name);
        if (file) {
            // The source name is reduced separately, because name may be the host's choice and not
            // the stored one.
            copyFile(QDir(attachment.Directory).filePath(plainName(attachment.StoredName)), target);
        } else {
            const KelError unread(SqlFailure, QStringLiteral("Error reading file from blob: File: ") + target,
                                  QStringLiteral("BlobToFileSQL"));
            if (!QFileInfo(target).absoluteDir().exists())
                throw unread;
            // The blob goes to a new path first. A throw from here comes before the rename, so a
            // file already at the target is not replaced by a partial one.
            replaceFile(target, [&](const QString& fresh) {
                if (!database().BlobToFileSQL(
                        QStringLiteral("SELECT EAT_Data FROM EML_Attachment WHERE EAT_Code=") +
                            attachment.EAT_Code,
                        fresh, true, false))
                    throw unread;
            });
        }
        // Recorded once the write has succeeded, in the spelling removeWrittenFiles compares.
        m_writtenFiles.insert(cleanAbsolute(target));
        return true;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetAttachment"));
    }
}

// A bare range test that does not raise: with 3 mails, 0 to 2 pass, while -1 and 3 do not.
bool MailClient::CheckMailIndex(int al_MailIndex) const
{
    return al_MailIndex >= 0 && al_MailIndex < m_mails.size();
}

void MailClient::removeWrittenFiles(const QString& folder)
{
    const QString dir = cleanAbsolute(folder);
    // Walks a copy, since removing from the set inside the loop would invalidate its iterators.
    const QList<QString> written(m_writtenFiles.cbegin(), m_writtenFiles.cend());
    for (const QString& path : written) {
        // The direct parent must match: clearing "/out" deletes "/out/a.pdf" but keeps
        // "/out/sub/b.pdf".
        if (QFileInfo(path).absolutePath() != dir)
            continue;
        // Deleted before it is forgotten: if the deletion throws, the path stays on record for the
        // next clearing.
        deleteFile(path);
        m_writtenFiles.remove(path);
    }
}
