// The mail-store client: set-up, the choice of mailbox and the black list.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "shared/Globals.h"

// Sets the client up and keeps the state that later members rely on: the database object, the user
// code and the current mailbox row. Load_Q_Com needs the first two in place and starts without a
// mailbox. SetActiveMailBox then fills m_account and raises mb_MailBox, which changeBlackList
// tests before it puts EAC_Code into a statement. The database object is held as a plain pointer
// and is not deleted here.
MailClient::MailClient() = default;

MailClient::~MailClient() = default;

void MailClient::setKelDb(KelDb* local_connection)
{
    // As null leaves m_db alone, Unload_Q_Com is the way to let go of the object in this part of
    // the client.
    if (local_connection)
        m_db = local_connection;
}

// The checks throw into the catch below, so a failed one takes the fatal path. State changes come
// after them: a refused second load keeps the mails and the mailbox of the first.
bool MailClient::Load_Q_Com()
{
    try {
        if (mb_Loaded)
            throw KelError(AlreadyLoaded, QStringLiteral("MailClient is loaded already"));
        if (!m_db)
            throw KelError(NotInitialized, QStringLiteral("MailClient is not initialized"),
                           QStringLiteral("KelDb not initialized"));
        // 0 is the initial value of ml_UCode, so it stands for a user code that was not set.
        if (ml_UCode == 0)
            throw KelError(NotInitialized, QStringLiteral("MailClient is not initialized"),
                           QStringLiteral("UserCode not initialized"));
        m_mails.clear();
        mb_MailBox = false;
        mb_Loaded = true;
        return true;
    } catch (const KelError& e) {
        ReportFatalError(QStringLiteral(".Load_Q_Com"), e);
        // Reached only while a test observes the end of the program.
        return false;
    }
}

void MailClient::Unload_Q_Com()
{
    m_db = nullptr;
}

bool MailClient::SetActiveMailBox(const QString& as_EAC_Desc)
{
    int cursor = 0;
    try {
        requireLoaded();
        // Lowered before the lookup, so that an unknown description or a failing query leaves no
        // mailbox chosen, although m_account still holds the earlier row.
        mb_MailBox = false;
        KelDb& db = database();
        // Only an account the user has been given may become the sender of the user's mails.
        const QString query =
            Globals::fillTemplate(QStringLiteral("EXEC EML_GetMailBoxes_lst3 Null,$EAC_Desc$,$U_Code$"),
                                  {{QStringLiteral("$EAC_Desc$"), SqlStr(as_EAC_Desc, 0, true)},
                                   {QStringLiteral("$U_Code$"), QString::number(ml_UCode)}});
        cursor = OpenSQLSafe(db, query);
        // Closes the result on the early return, on success and when a field read throws.
        ScopeGuard close([&] { db.Close(cursor); });
        if (db.RowCount(cursor) <= 0)
            return false;
        const auto field = [&](const char* name) { return db.GetFields(cursor, QString::fromLatin1(name)); };
        // Filled as a local first: a field read that throws halfway must not leave m_account a
        // mixture of two accounts.
        MailBox account;
        account.EAC_Code = field("EAC_Code").toText();
        account.EAC_Desc = field("EAC_Desc").toText();
        account.EAC_Name = field("EAC_Name").toText();
        account.EAC_KeyFileName = field("EAC_KeyFileName").toText();
        account.EAC_CertificateExpChecked = field("EAC_CertificateExpChecked").toText();
        account.EAC_MailFile = field("EAC_MailFile").toText();
        account.EAC_Location = field("EAC_Location").toText();
        account.EAC_EMailAddress = field("EAC_EMailAddress").toText();
        account.EAC_Application = field("EAC_Application").toText();
        account.EAC_DirectoryInbox = field("EAC_DirectoryInbox").toText();
        account.EAC_StorageInbox = field("EAC_StorageInbox").toText();
        account.EAC_DirectoryOutbox = field("EAC_DirectoryOutbox").toText();
        account.EAC_StorageOutbox = field("EAC_StorageOutbox").toText();
        account.EAC_ScanEnabled = field("EAC_ScanEnabled").toText();
        account.EAC_CheckInterval = field("EAC_CheckInterval").toInt();
        m_account = account;
        mb_MailBox = true;
        return true;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("SetActiveMailBox"));
    }
}

void MailClient::AddIntoBlackList(const QString& as_Address, bool ab_IsDomain)
{
    try {
        changeBlackList(QStringLiteral("AddIntoBlackList"),
                        QStringLiteral("EML_BlackList_ins $EAC_Code$, $EBL_Address$, $EBL_Domain$"),
                        as_Address, ab_IsDomain);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("AddIntoBlackList"));
    }
}

// Differs from adding in the procedure and the member name alone. The address takes the same
// trimming and check, so it reaches the store in the same form both times.
void MailClient::DeleteFromBlackList(const QString& as_Address, bool ab_IsDomain)
{
    try {
        changeBlackList(QStringLiteral("DeleteFromBlackList"),
                        QStringLiteral("EML_BlackList_del $EAC_Code$, $EBL_Address$, $EBL_Domain$"),
                        as_Address, ab_IsDomain);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("DeleteFromBlackList"));
    }
}

// Brings the address into its stored form and runs the statement for the current account. With
// EAC_Code 7, adding the domain "example.com" gives EML_BlackList_ins 7, 'example.com', 'X'. The
// member name serves the error texts.
void MailClient::changeBlackList(const QString& member, const QString& statement, const QString& as_Address,
                                 bool ab_IsDomain)
{
    requireLoaded();
    if (!mb_MailBox)
        throw invalidCall(member, noMailBoxText());
    // A domain goes to the store as given; an address trimmed, and only when it is one.
    QString address = as_Address;
    QString domainMark = QStringLiteral("X");
    if (!ab_IsDomain) {
        address = Globals::trimBlanks(as_Address);
        // The trimmed text is checked, as that is the text sent on.
        if (!IsEmailValid(address))
            throw invalidCall(member, QStringLiteral("Invalid email address:") + address);
        domainMark.clear();
    }
    // EAC_Code goes in bare, as the store gave it. The address passes through SqlStr, which
    // doubles quotes; a domain has had no check before this point.
    ExecuteSQLSafe(
        database(),
        Globals::fillTemplate(statement, {{QStringLiteral("$EAC_Code$"), m_account.EAC_Code},
                                          {QStringLiteral("$EBL_Address$"), SqlStr(address, 0, true)},
                                          {QStringLiteral("$EBL_Domain$"), SqlStr(domainMark, 0, true)}}),
        -1);
}
