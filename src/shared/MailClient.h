#pragma once

#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class KelDb;
class KelError;

// The client of the database mail store (the EML_ tables and procedures). It chooses one mail
// account, the "mailbox", that the user has been given; keeps that account's black list; keeps a
// list of mails in memory; stores new outgoing mails of the account; reads the account's incoming
// mails with their addresses and attachments; and looks up and checks addresses. It speaks no
// mail protocol: all its work is statements through the shared database object and file copies.
//
// Calling order: setKelDb and setU_Code, Load_Q_Com, SetActiveMailBox, the other members,
// Unload_Q_Com. Every member passes a failure on with "MailHelper::" + its name + "®" before the
// source. A failure of Load_Q_Com, or of a begin, commit or rollback of the client's transaction,
// is logged and ends the program.
class MailClient
{
public:
    // Error numbers of the class.
    static constexpr int AlreadyLoaded = 2502;
    static constexpr int NotLoaded = 2503;
    static constexpr int NotInitialized = 2505;
    static constexpr int SqlFailure = 2506;
    static constexpr int WrongCount = 2507;
    static constexpr int NoAttachmentFolder = 2510;
    static constexpr int InvalidCall = 2512;
    // Runtime errors the client raises for files and a released database object.
    static constexpr int FileNotFound = 53;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathNotFound = 76;
    static constexpr int ObjectNotSet = 91;

    // The numbers are those hosts pass; the store keeps the letters "T", "C", "B" and "F".
    enum MailAddressType
    {
        To = 1,
        Cc = 2,
        Bcc = 3,
        From = 4
    };

    struct MailAddress
    {
        QString Address;
        MailAddressType Type = To;
    };

    struct MailAttachment
    {
        // Key of the content in EML_Attachment (storage "S"), else empty.
        QString EAT_Code;
        // "S" a blob, "D" a file in a storage folder, anything else: the content is not kept.
        QString Storage;
        // The folder of the file: given to AddAttachment, or the storage folder of a stored mail.
        QString Directory;
        QString Name;
        // The file's name inside the storage folder.
        QString StoredName;
    };

    struct MailEntry
    {
        // Key in EML_Mail: of a mail read from the store, or of a mail once it has been stored.
        qint64 EML_Code = 0;
        QString Subject;
        QString Body;
        QString HTMLBody;
        QString Charset;
        bool IsHTML = false;
        QDateTime DateToSend;
        QString AppStatus;
        QList<MailAddress> Addresses;
        QList<MailAttachment> Attachments;
        // "O" made by AddEmail, "I" read from the store; empty for an entry not filled.
        QString Origin;
    };

    // What GetEmailData hands to its caller.
    struct MailData
    {
        QString EAC_Code;
        QString EAC_Desc;
        qint64 EML_Code = 0;
        bool bIsHTML = false;
        QString EML_Body;
        QString EML_HTMLBody;
        QString EML_Subject;
        QString EML_Addresses_Cc;
        QString EML_Addresses_To;
        QString EML_Addresses_From;
    };

    MailClient();
    ~MailClient();
    MailClient(const MailClient&) = delete;
    MailClient& operator=(const MailClient&) = delete;

    // Set-up, mailbox and black list.

    // A null object is ignored: the previous one stays.
    void setKelDb(KelDb* local_connection);
    void setU_Code(int al_Code) { ml_UCode = al_Code; }
    bool Load_Q_Com();
    void Unload_Q_Com();
    // True when an account of that description exists and the user has been given it; it is
    // then the account of every later member. Otherwise no account is chosen.
    bool SetActiveMailBox(const QString& as_EAC_Desc);
    void AddIntoBlackList(const QString& as_Address, bool ab_IsDomain);
    void DeleteFromBlackList(const QString& as_Address, bool ab_IsDomain);

    // Outgoing mail.

    // The index of the new entry.
    int AddEmail(const QString& as_Subject, const QString& as_Message, bool ab_IsHtml,
                 const QDateTime& ad_DateToSend, const QString& as_Charset, const QString& as_AppStatus);
    // 1 when an address was added; 2 when the address was empty and the user has none.
    int AddEmailAddress(int al_MailDataIdx, const QString& as_EMail, MailAddressType ae_Type, int as_U_code);
    void AddAttachment(int al_MailDataIdx, const QString& as_Path, const QString& as_name);
    // Stores the mail with its addresses, content and attachments in one transaction and returns
    // its new code, which the entry keeps: a stored entry is not stored a second time. Only
    // entries made by AddEmail are stored.
    qint64 SendEmail(int al_MailDataIdx);
    void ClearData();

    // Incoming mail and attachments.

    // Replaces the list by the account's incoming mails of that status (and application status,
    // empty for any); as_MaxToRead -1 reads all. Returns how many were read.
    int ReadEmails(const QString& as_EML_MailStatus, const QString& as_EML_AppStatus, int as_MaxToRead);
    bool GetEmailData(int al_MailIdx, MailData& ao_MailData);
    QString GetEmailAddresses(int al_MailIdx, MailAddressType ae_Type, const QString& as_Separator);
    int GetNumberOfAttachments(int al_MailIdx);
    QString GetAppStatus(int al_MailIdx);
    // al_EML_Code is used when al_MailIdx is below 0 (a mail not in the list). An entry made by
    // AddEmail is refused: its mail is one to send, not one read.
    void SetAppStatusForReadedEmail(int al_MailIdx, const QString& as_EML_AppStatus, qint64 al_EML_Code);
    // Writes the attachment into the folder under as_DestName, or its own name reduced to a
    // plain file name. ab_ClearDestPath first deletes the files this client wrote there before.
    bool GetAttachment(int al_MailIdx, int al_AttachmentIdx, const QString& as_destPath,
                       const QString& as_DestName, bool ab_ClearDestPath);
    bool CheckMailIndex(int al_MailIndex) const;

    // Addresses.

    // The user whose company or other address equals the text, 0 when none.
    int GetUCodeForAddress(const QString& as_Address);
    // The user's company address, else the other one, else empty text.
    QString GetAddressForUCode(int ai_UCode);
    // One address or several separated by ";" or ","; empty or blank text is valid.
    bool IsEmailValid(const QString& as_EmailText) const;

    // An SQL text literal: quotes doubled, between quotes; a Null value gives NULL. With a positive
    // maximum the text is trimmed of blanks and cut to it (logging the cut when asked).
    QString SqlStr(const Value& as_str, int al_MaxLen = 0, bool ab_LogError = true);

private:
    // The columns of the chosen mailbox row the client keeps.
    struct MailBox
    {
        QString EAC_Code;
        QString EAC_Desc;
        QString EAC_Name;
        QString EAC_KeyFileName;
        QString EAC_CertificateExpChecked;
        QString EAC_MailFile;
        QString EAC_Location;
        QString EAC_EMailAddress;
        QString EAC_Application;
        QString EAC_DirectoryInbox;
        QString EAC_StorageInbox;
        QString EAC_DirectoryOutbox;
        QString EAC_StorageOutbox;
        QString EAC_ScanEnabled;
        int EAC_CheckInterval = 0;
    };

    // What SendEmail has put into the store for one attachment.
    struct StoredAttachment
    {
        QString EAI_Code;
        QString EAT_Code;
        QString StoredPath;
        QString StoredName;
    };

    // Support procedures.
    QString SqlDbl(const Value& av_Value) const;
    QString SqlDate(const Value& av_Value) const;
    int OpenSQLSafe(KelDb& ao_Db, const QString& as_Query);
    void ExecuteSQLSafe(KelDb& ao_Db, const QString& as_Statement, qint64 al_Expected);
    // A failure of the statement logs, disconnects and ends the program; beforeEnd runs first.
    bool BeginTran(const QString& as_Name, const std::function<void()>& beforeEnd = {});
    bool CommitTran(const QString& as_Name, const std::function<void()>& beforeEnd = {});
    bool RollbackTran(const QString& as_Name);
    [[noreturn]] static void RaiseMailHelperError(const QString& as_Procedure);
    void ReportFatalError(const QString& as_Procedure, const KelError& error);
    void LogMessage(const QString& as_Text, const QString& as_LogType, const KelError* current);
    // Logs, disconnects and releases the database object and ends the program; then raises the
    // error, for the run an observer keeps going.
    [[noreturn]] void EndOnTransactionFailure(const QString& as_Procedure,
                                              const std::function<void()>& beforeEnd);

    void InsertEmailAddress(const QString& as_Code, const QList<MailAddress>& ao_Addresses,
                            MailAddressType ae_Type);
    bool ReadEmail(int al_Cursor, int al_Index);
    void ReadEmailAddress(int al_Index, const QString& as_Code, MailAddressType ae_Type);
    bool CheckNormalEmailFormat(const QString& as_Address) const;
    bool CheckLotusEmailFormat(const QString& as_Address) const;

    // Small steps.
    void requireLoaded() const;
    KelDb& database() const;
    MailEntry& entry(int index);
    QString nextId(KelDb& db, const QString& key);
    void removeStoredAttachments(KelDb& db, const QString& storage, std::vector<StoredAttachment>& stored);
    void removeWrittenFiles(const QString& folder);
    void changeBlackList(const QString& member, const QString& statement, const QString& as_Address,
                         bool ab_IsDomain);

    // The error being handled, as one KelError; only inside a catch block.
    static KelError currentError();
    static const QString& noMailBoxText();

    static QString addressLetter(MailAddressType type);
    static KelError invalidCall(const QString& member, const QString& text);
    static QString indexText(int index);
    static void copyFile(const QString& source, const QString& target);
    // Calls write with a new path in the target's folder and renames what it wrote over the target.
    static void replaceFile(const QString& target, const std::function<void(const QString& fresh)>& write);
    static void deleteFile(const QString& path);

    KelDb* m_db = nullptr;
    int ml_UCode = 0;
    bool mb_Loaded = false;
    bool mb_MailBox = false;
    MailBox m_account;
    QList<MailEntry> m_mails;
    // Files GetAttachment wrote, the only ones a clearing of their folder deletes.
    QSet<QString> m_writtenFiles;
};
