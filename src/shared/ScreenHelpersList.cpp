// The shipment screens' helpers: the list's procedures for texts, printers, addresses and
// configuration lists.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/office/Printer.h"
#include "shared/EmailAddressChecks.h"

// Blanks go first and line breaks second, in a single pass: a line break followed by blanks is
// removed completely, while a blank standing before the line break stays. Tabs are not touched.
QString ScreenHelpers::RTrimInvisibleChars(const QString& as_str)
{
    QString text = as_str;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void ScreenHelpers::SetPrinterByName(const QString& deviceName) const
{
    try {
        // A name that is not installed leaves the current printer in place and raises nothing.
        if (Printer::installedNames().contains(deviceName))
            Printer::current().setDeviceName(deviceName);
    } catch (...) {
        RaiseError(QStringLiteral("SetPrinterByName"));
    }
}

bool ScreenHelpers::IsSupportedPDFPrinter(const QString& deviceName) const
{
    // The whole name has to match, including its case.
    return m_pdfPrinters.contains(deviceName, Qt::CaseSensitive);
}

bool ScreenHelpers::IsEmailValid(const QString& addresses) const
{
    return EmailAddressChecks::isValidList(addresses);
}

bool ScreenHelpers::CheckLotusEmailFormat(const QString& address) const
{
    return EmailAddressChecks::isSlashForm(address);
}

bool ScreenHelpers::CheckNormalEmailFormat(const QString& address) const
{
    return EmailAddressChecks::isNormalForm(address);
}

// The configuration value is a list of user codes, and a code must equal a whole entry: user 12 is
// found in an entry "12" but not in "112" or in "12" with a blank beside it.
bool ScreenHelpers::IsUserInConfigList(const QString& key)
{
    int cursor = 0;
    try {
        ::KelDb& db = database();
        const QString query = QStringLiteral("SELECT CFG_Value FROM Q_Config WHERE CFG_Key = ") +
                              Globals::SQLString(key, int(key.size()));
        cursor = db.OpenSQL(query, 0, true);
        // A cursor of 0 means that the query could not be opened; the error lists are read at once
        // for the description.
        if (cursor == 0)
            throw KelError(Globals::SqlFailure, Globals::errorListText(db), QStringLiteral("SQL : ") + query);
        const QString value = db.GetFields(cursor, Value(0)).toText();
        db.Close(cursor);
        // Zeroed after closing, so that the handler below does not close the same cursor a second
        // time.
        cursor = 0;
        const QString user = QString::number(m_userCode);
        for (const QString& entry :
             value.split(QStringLiteral("\u00AE\u00A9"), Qt::KeepEmptyParts, Qt::CaseInsensitive)) {
            if (entry == user)
                return true;
        }
        return false;
    } catch (...) {
        if (cursor != 0 && m_db)
            m_db->Close(cursor);
        RaiseError(QStringLiteral("IsUserInConfigList"));
    }
}
