// The mail-store client: outgoing mails made in the list and stored as new mails of the account.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "shared/Globals.h"

#include <QDir>

namespace {

// Builds outgoing mails in memory and stores a finished one in the database as a new mail.
// AddEmail appends an entry to m_mails and returns its index, which AddEmailAddress, AddAttachment
// and SendEmail then take. SendEmail draws keys and puts the attachment data away first, then
// writes the mail, its attachment records, addresses and content in one named transaction. The
// attachment data lies outside that transaction, so a list of what was put away is kept and
// removeStoredAttachments undoes it on failure. A failed begin or commit ends the program.
const QString TransactionName = QStringLiteral("EML_MailClient");

} // namespace

// Returns the zero-based position of the new entry: 0 in an empty list, 3 when three mails are
// there already. The index stops being usable once ClearData empties the list. An empty AppStatus
// is accepted; a second character is refused before anything is added.
int MailClient::AddEmail(const QString& as_Subject, const QString& as_Message, bool ab_IsHtml,
                         const QDateTime& ad_DateToSend, const QString& as_Charset,
                         const QString& as_AppStatus)
{
    try {
        requireLoaded();
        if (as_AppStatus.size() > 1)
            throw invalidCall(QStringLiteral("AddEmail"),
                              QStringLiteral("AppStatus must be only one character!"));
        MailEntry mail;
        mail.AppStatus = as_AppStatus;
        mail.Subject = as_Subject;
        mail.IsHTML = ab_IsHtml;
        if (ab_IsHtml) {
            mail.HTMLBody = as_Message;
            mail.Charset = as_Charset;
        } else {
            mail.Body = as_Message;
        }
        mail.DateToSend = ad_DateToSend;
        // SendEmail accepts an entry only with this mark and refuses any other Origin.
        mail.Origin = QStringLiteral("O");
        m_mails.append(mail);
        return int(m_mails.size() - 1);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("AddEmail"));
    }
}

// Returns 1 when the address was added and 2 when no address was found for as_U_code, which leaves
// the list unchanged. A bad index, the type From or an invalid address raises an error instead.
// Duplicates are not looked for, so the same address added twice gives two entries.
int MailClient::AddEmailAddress(int al_MailDataIdx, const QString& as_EMail, MailAddressType ae_Type,
                                int as_U_code)
{
    try {
        requireLoaded();
        if (!CheckMailIndex(al_MailDataIdx))
            throw invalidCall(QStringLiteral("AddEmailAddress"), indexText(al_MailDataIdx));
        if (ae_Type == From)
            throw invalidCall(
                QStringLiteral("AddEmailAddress"),
                QStringLiteral("Cannot set From Address. From address is set depending on selected "
                               "account"));
        QString address = as_EMail;
        // A given address wins and the code is then ignored. The lookup runs only for an empty
        // as_EMail with a code above 0; with neither, the empty text goes on to the validity
        // check.
        if (address.isEmpty() && as_U_code > 0) {
            address = GetAddressForUCode(as_U_code);
            if (address.isEmpty())
                return 2;
        }
        address = Globals::trimBlanks(address);
        if (!IsEmailValid(address))
            throw invalidCall(QStringLiteral("AddEmailAddress"),
                              QStringLiteral("Invalid email address:") + address);
        m_mails[al_MailDataIdx].Addresses.append({address, ae_Type});
        return 1;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("AddEmailAddress"));
    }
}

// The file is neither opened nor checked here. For storage S and D, SendEmail joins the two parts
// into a path and reads the file then, so it must stay in place until the mail is sent, and a
// wrong path shows up only there.
void MailClient::AddAttachment(int al_MailDataIdx, const QString& as_Path, const QString& as_name)
{
    try {
        requireLoaded();
        if (!CheckMailIndex(al_MailDataIdx))
            throw invalidCall(QStringLiteral("AddAttachment"), indexText(al_MailDataIdx));
        MailAttachment attachment;
        attachment.Directory = as_Path;
        attachment.Name = as_name;
        m_mails[al_MailDataIdx].Attachments.append(attachment);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("AddAttachment"));
    }
}

// Leaves the store alone: mails already sent stay there. Indexes handed out before are void, and
// the next AddEmail returns 0 again.
void MailClient::ClearData()
{
    try {
        requireLoaded();
        m_mails.clear();
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("ClearData"));
    }
}

// Runs in the order checks, keys, attachment data, transaction, rows, commit. On success the entry
// holds the returned code, which blocks a second sending. After a failure that does not end the
// program, the rows are rolled back and the entry's code is still 0, so the call can be repeated.
qint64 MailClient::SendEmail(int al_MailDataIdx)
{
    // What this call has put into the store outside the transaction, taken away again on failure.
    std::vector<StoredAttachment> stored;
    // Declared outside the try, like the flag below, because the handler needs both: storage tells
    // where attachment data went, transactionOpen whether a rollback is due.
    QString storage;
    bool transactionOpen = false;
    try {
        requireLoaded();
        const QString member = QStringLiteral("SendEmail");
        if (!mb_MailBox)
            throw invalidCall(member, noMailBoxText());
        if (!CheckMailIndex(al_MailDataIdx))
            throw invalidCall(member, indexText(al_MailDataIdx));
        // A reference into the list, since the new code is written back into the entry at the end.
        // m_mails must not grow or shrink while it is in use.
        MailEntry& mail = m_mails[al_MailDataIdx];
        if (mail.Origin == QLatin1String("I"))
            throw invalidCall(member,
                              QStringLiteral("This email cannot be sent because it has been read from MSSQL. "
                                             "You can only send Emails created directly in MailClient "
                                             "module"));
        // An entry that a partial read left empty holds no mail: storing it would store nothing.
        if (mail.Origin != QLatin1String("O"))
            throw invalidCall(member,
                              QStringLiteral("This email cannot be sent because it is empty. You can "
                                             "only send Emails created directly in MailClient module"));
        if (mail.EML_Code != 0)
            throw invalidCall(member, QStringLiteral("This email has been sent already. EML_Code = ") +
                                          QString::number(mail.EML_Code));
        KelDb& db = database();
        // The mail key is needed before any row is written, because the names of copied attachment
        // files are built from it.
        const QString mailCode = nextId(db, QStringLiteral("EML_Mail"));
        const qint64 contentCode = Value(nextId(db, QStringLiteral("EML_Content"))).toLong();
        const QString creator = QString::number(ml_UCode);

        storage = m_account.EAC_StorageOutbox;
        const bool withAttachments = !mail.Attachments.isEmpty() && storage != QLatin1String("I");
        if (withAttachments) {
            for (qsizetype i = 0; i < mail.Attachments.size(); ++i) {
                const MailAttachment& attachment = mail.Attachments.at(i);
                const QString source = QDir(attachment.Directory).filePath(attachment.Name);
                StoredAttachment done;
                // Each storage kind fills its own field of done: S writes the file into an
                // EML_Attachment row and notes the key, D copies it into the outbox directory and
                // notes the path. removeStoredAttachments relies on the matching field.
                if (storage == QLatin1String("S")) {
                    done.EAT_Code = nextId(db, QStringLiteral("EML_Attachment"));
                    const QString statement = Globals::fillTemplate(
                        QStringLiteral(
                            "INSERT INTO EML_Attachment (EAT_Code,EAT_Data) VALUES ($EAT_Code$,?)"),
                        {{QStringLiteral("$EAT_Code$"), done.EAT_Code}});
                    if (!db.FileToBlobSQL(statement, source, 9))
                        throw KelError(SqlFailure,
                                       QStringLiteral("Error writing blob: ") + statement +
                                           QStringLiteral(" File: ") + source,
                                       QStringLiteral("FileToBlobSQL"));
                } else if (storage == QLatin1String("D")) {
                    // The second attachment of mail 120 is stored as C120-1. The mail key and
                    // position keep names apart even when two attachments share a file name.
                    done.StoredName = QStringLiteral("C") + mailCode + QLatin1Char('-') + QString::number(i);
                    done.StoredPath = QDir(m_account.EAC_DirectoryOutbox).filePath(done.StoredName);
                    copyFile(source, done.StoredPath);
                }
                // Listed before the next key is drawn: should nextId throw, the row or file just
                // made is already known to the clean-up. One element is pushed per attachment, so
                // positions in stored and mail.Attachments match.
                stored.push_back(done);
                stored.back().EAI_Code = nextId(db, QStringLiteral("EML_AttachmentInfo"));
            }
        }

        // The clean-up is handed over because a failed begin disconnects the database, after which
        // the handler below could no longer delete blob rows.
        BeginTran(TransactionName, [&] { removeStoredAttachments(db, storage, stored); });
        // Set only after the begin has succeeded, so the handler does not roll back a transaction
        // that was not opened.
        transactionOpen = true;
        // An invalid DateToSend is stored as Null. The final -1 means that the number of affected
        // rows is not checked.
        ExecuteSQLSafe(
            db,
            Globals::fillTemplate(
                QStringLiteral("exec EML_Mail_ins $EML_Code$,$EAC_Code$,'$EML_Mailbox$','$EML_MailStatus$',"
                               "'$EML_MailType$',$EML_MailLink$,N$EML_Subject$,$EML_Charset$,$EML_AppStatus$,"
                               "$EML_DateReceived$,$EML_DateToSend$,$EML_DateSent$,$Z_Creator$"),
                {{QStringLiteral("$EML_Code$"), mailCode},
                 {QStringLiteral("$EAC_Code$"), m_account.EAC_Code},
                 {QStringLiteral("$EML_Mailbox$"), QStringLiteral("O")},
                 {QStringLiteral("$EML_MailStatus$"), QStringLiteral("N")},
                 {QStringLiteral("$EML_MailType$"), QStringLiteral("D")},
                 {QStringLiteral("$EML_MailLink$"), QStringLiteral("Null")},
                 {QStringLiteral("$EML_Subject$"), SqlStr(mail.Subject, 0, true)},
                 {QStringLiteral("$EML_Charset$"), SqlStr(mail.Charset, 0, true)},
                 {QStringLiteral("$EML_AppStatus$"), SqlStr(mail.AppStatus, 0, true)},
                 {QStringLiteral("$EML_DateReceived$"), SqlDate(QDateTime::currentDateTime())},
                 {QStringLiteral("$EML_DateToSend$"),
                  SqlDate(mail.DateToSend.isValid() ? Value(mail.DateToSend) : Value::null())},
                 {QStringLiteral("$EML_DateSent$"), QStringLiteral("Null")},
                 {QStringLiteral("$Z_Creator$"), creator}}),
            -1);

        if (withAttachments) {
            for (qsizetype i = 0; i < mail.Attachments.size(); ++i) {
                const StoredAttachment& done = stored.at(size_t(i));
                // With S the record points at the blob row. With D there is none, so the key is
                // Null and the directory and StoredName lead to the file.
                QString blobKey;
                if (storage == QLatin1String("S"))
                    blobKey = done.EAT_Code;
                else if (storage == QLatin1String("D"))
                    blobKey = QStringLiteral("Null");
                ExecuteSQLSafe(
                    db,
                    Globals::fillTemplate(
                        QStringLiteral("exec EML_AttachmentInfo_ins $EAI_Code$,$EAT_Code$,$EML_Code$,"
                                       "$EAI_Storage$,$EAI_Directory$,$EAI_Name$,$EAI_StoredName$,"
                                       "$Z_Creator$"),
                        {{QStringLiteral("$EAI_Code$"), done.EAI_Code},
                         {QStringLiteral("$EAT_Code$"), blobKey},
                         {QStringLiteral("$EML_Code$"), mailCode},
                         {QStringLiteral("$EAI_Storage$"), SqlStr(storage, 0, true)},
                         {QStringLiteral("$EAI_Directory$"), SqlStr(m_account.EAC_DirectoryOutbox, 0, true)},
                         {QStringLiteral("$EAI_Name$"), SqlStr(mail.Attachments.at(i).Name, 0, true)},
                         {QStringLiteral("$EAI_StoredName$"), SqlStr(done.StoredName, 0, true)},
                         {QStringLiteral("$Z_Creator$"), creator}}),
                    -1);
            }
        }

        for (const MailAddressType type : {To, Cc, Bcc, From})
            InsertEmailAddress(mailCode, mail.Addresses, type);

        // A mail with neither body gets no content row. The N prefix makes the literals Unicode,
        // so characters outside the database's code page survive.
        if (!mail.Body.isEmpty() || !mail.HTMLBody.isEmpty()) {
            ExecuteSQLSafe(
                db,
                Globals::fillTemplate(
                    QStringLiteral("INSERT INTO EML_Content (EMC_Code, EML_Code,EML_Content,EML_HTMLContent) "
                                   "VALUES ($EMC_Code$,$EML_Code$, $EML_Content$,$EML_HTMLContent$)"),
                    {{QStringLiteral("$EMC_Code$"), SqlDbl(contentCode)},
                     {QStringLiteral("$EML_Code$"), mailCode},
                     {QStringLiteral("$EML_Content$"), QLatin1Char('N') + SqlStr(mail.Body, 0, true)},
                     {QStringLiteral("$EML_HTMLContent$"),
                      mail.IsHTML ? QLatin1Char('N') + SqlStr(mail.HTMLBody, 0, true)
                                  : QStringLiteral("Null")}}),
                -1);
        }

        // A commit can report failure although the server has stored the mail. Deleting the
        // attachment data then would leave a stored mail pointing at nothing.
        CommitTran(TransactionName, [&] {
            // Only a transaction that can still be rolled back was surely not stored.
            if (db.ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION ") + TransactionName))
                removeStoredAttachments(db, storage, stored);
        });
        // From here the mail is in the store. Flag and list are reset so that an error in the
        // remaining lines cannot make the handler delete attachments of a stored mail.
        transactionOpen = false;
        stored.clear();
        const qint64 code = Value(mailCode).toLong();
        mail.EML_Code = code;
        return code;
    } catch (...) {
        // A failed begin, commit or rollback has ended the program and released the database.
        if (!m_db)
            RaiseMailHelperError(QStringLiteral("SendEmail"));
        const KelError first = currentError();
        try {
            // The rollback must come first: blob rows deleted inside the open transaction would
            // come back when it is rolled back.
            if (transactionOpen)
                RollbackTran(TransactionName);
            removeStoredAttachments(*m_db, storage, stored);
        } catch (...) {
            // An error of the clean-up reaches the caller in place of the first one.
            RaiseMailHelperError(QStringLiteral("SendEmail"));
        }
        throw first.chained(QStringLiteral("MailHelper::SendEmail"));
    }
}

// The order number is the position in the full list plus 1, not a count per type: for the list To,
// Cc, To, the To pass writes 1 and 3 and the Cc pass writes 2.
void MailClient::InsertEmailAddress(const QString& as_Code, const QList<MailAddress>& ao_Addresses,
                                    MailAddressType ae_Type)
{
    try {
        KelDb& db = database();
        for (qsizetype n = 0; n < ao_Addresses.size(); ++n) {
            const MailAddress& address = ao_Addresses.at(n);
            if (address.Type != ae_Type)
                continue;
            const int user = GetUCodeForAddress(address.Address);
            // Exactly one affected row is demanded. Any other count raises an error, and SendEmail
            // then rolls the whole mail back.
            ExecuteSQLSafe(
                db,
                Globals::fillTemplate(
                    QStringLiteral("exec EML_Address_ins $CODE$,'$TYPE$',$ORDER$,$ADDRESS$,"
                                   "$UCODE$,$CREATOR$"),
                    {{QStringLiteral("$CODE$"), as_Code},
                     {QStringLiteral("$TYPE$"), addressLetter(ae_Type)},
                     {QStringLiteral("$ORDER$"), QString::number(n + 1)},
                     {QStringLiteral("$ADDRESS$"), SqlStr(address.Address, 0, true)},
                     {QStringLiteral("$UCODE$"), user <= 0 ? QStringLiteral("Null") : QString::number(user)},
                     {QStringLiteral("$CREATOR$"), QString::number(ml_UCode)}}),
                1);
        }
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("InsertEmailAddress"));
    }
}

// Clearing the list at the end makes a repeated call do nothing. If a deletion throws, the list
// stays filled.
void MailClient::removeStoredAttachments(KelDb& db, const QString& storage,
                                         std::vector<StoredAttachment>& stored)
{
    if (storage == QLatin1String("D")) {
        for (const StoredAttachment& done : stored) {
            if (!done.StoredPath.isEmpty())
                deleteFile(done.StoredPath);
        }
    } else if (storage == QLatin1String("S")) {
        QStringList keys;
        for (const StoredAttachment& done : stored) {
            if (!done.EAT_Code.isEmpty())
                keys << done.EAT_Code;
        }
        // Without keys the statement would end in IN (), which is not valid SQL. Keys 7 and 8 give
        // IN (7,8).
        if (!keys.isEmpty())
            ExecuteSQLSafe(db,
                           QStringLiteral("DELETE FROM EML_Attachment WHERE EAT_Code IN (") +
                               keys.join(QLatin1Char(',')) + QLatin1Char(')'),
                           -1);
    }
    stored.clear();
}
