// The mail-store client: users' addresses and the address checks.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "shared/Globals.h"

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

bool MailClient::IsEmailValid(const QString& as_EmailText) const
{
    try {
        const QString text = Globals::trimBlanks(as_EmailText);
        if (text.isEmpty())
            return true;
        QString list = text;
        list.replace(QLatin1Char(';'), QLatin1Char(','));
        for (const QString& piece : list.split(QLatin1Char(','))) {
            const QString address = Globals::trimBlanks(piece);
            const bool valid = address.contains(QLatin1Char('/')) ? CheckLotusEmailFormat(address)
                                                                  : CheckNormalEmailFormat(address);
            if (!valid)
                return false;
        }
        return true;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("IsEmailValid"));
    }
}

bool MailClient::CheckNormalEmailFormat(const QString& as_Address) const
{
    try {
        static const QString refused = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
        if (as_Address.contains(QLatin1Char('"')) || as_Address.contains(QStringLiteral("..")))
            return false;
        for (const QChar c : refused) {
            if (as_Address.contains(c))
                return false;
        }
        const qsizetype at = as_Address.indexOf(QLatin1Char('@'));
        if (at <= 0)
            return false;
        const QString domain = as_Address.mid(at + 1);
        if (domain.contains(QLatin1Char('@')))
            return false;
        const qsizetype dot = domain.indexOf(QLatin1Char('.'));
        return dot > 0 && dot != domain.size() - 1;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("CheckNormalEmailFormat"));
    }
}

bool MailClient::CheckLotusEmailFormat(const QString& as_Address) const
{
    try {
        const QStringList parts = Globals::trimBlanks(as_Address).split(QLatin1Char('/'));
        if (parts.size() < 3)
            return false;
        for (const QString& part : parts) {
            if (Globals::trimBlanks(part).isEmpty())
                return false;
        }
        return !as_Address.contains(QLatin1Char('@'));
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("CheckLotusEmailFormat"));
    }
}
