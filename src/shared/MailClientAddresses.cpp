// The mail-store client: users' addresses and the address checks.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "shared/EmailAddressChecks.h"
#include "shared/Globals.h"

// Looks up users and their addresses in GEN_Systems_Users in both directions and hands address
// checks to EmailAddressChecks. The lookups ask for the database object but test neither the
// loaded flag nor the mailbox. Here one placeholder fills both column tests with the same literal;
// should several users match, TOP 1 without an order leaves the choice to the server. No match
// gives 0, the value Load_Q_Com refuses as a user code.
int MailClient::GetUCodeForAddress(const QString& as_Address)
{
    try {
        KelDb& db = database();
        const QString literal = SqlStr(as_Address, 0, true);
        const int cursor = OpenSQLSafe(
            db,
            Globals::fillTemplate(QStringLiteral("SELECT TOP 1 SU.U_Code FROM GEN_Systems_Users SU WHERE "
                                                 "SU.U_Email_Quarnel=$EMAIL$ OR SU.U_email_others = $EMAIL$"),
                                  {{QStringLiteral("$EMAIL$"), literal}}));
        ScopeGuard close([&] { db.Close(cursor); });
        if (db.RowCount(cursor) <= 0)
            return 0;
        return db.GetFields(cursor, QStringLiteral("U_Code")).toInt();
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetUCodeForAddress"));
    }
}

QString MailClient::GetAddressForUCode(int ai_UCode)
{
    try {
        KelDb& db = database();
        const int cursor = OpenSQLSafe(
            db, Globals::fillTemplate(
                    QStringLiteral("SELECT TOP 1 SU.U_Email_Quarnel,SU.U_email_others FROM GEN_Systems_Users "
                                   "SU WHERE SU.U_Code=$UCODE$"),
                    {{QStringLiteral("$UCODE$"), QString::number(ai_UCode)}}));
        ScopeGuard close([&] { db.Close(cursor); });
        if (db.RowCount(cursor) <= 0)
            return QString();
        const QString company = db.GetFields(cursor, QStringLiteral("U_Email_Quarnel")).toText();
        const QString other = db.GetFields(cursor, QStringLiteral("U_email_others")).toText();
        return company.isEmpty() ? other : company;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("GetAddressForUCode"));
    }
}

// changeBlackList relies on this before it stores an address. Bad text is answered with false; an
// exception means the check itself failed.
bool MailClient::IsEmailValid(const QString& as_EmailText) const
{
    try {
        return EmailAddressChecks::isValidList(as_EmailText);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("IsEmailValid"));
    }
}

bool MailClient::CheckNormalEmailFormat(const QString& as_Address) const
{
    try {
        return EmailAddressChecks::isNormalForm(as_Address);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("CheckNormalEmailFormat"));
    }
}

bool MailClient::CheckLotusEmailFormat(const QString& as_Address) const
{
    try {
        return EmailAddressChecks::isSlashForm(as_Address);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("CheckLotusEmailFormat"));
    }
}
