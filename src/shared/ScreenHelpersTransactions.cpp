// The shipment screens' helpers: one named transaction at a time, held by its name.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"

namespace {

void warnMismatch(const QString& what, const QString& given, const QString& held)
{
    if (given == held && !held.isEmpty())
        return;
    MessageBox::show(QStringLiteral("Warning!!! %1 transaction name does not match!!! ").arg(what) + given +
                         QStringLiteral("<>") + held,
                     MessageBox::vbOKOnly | MessageBox::vbCritical);
}

} // namespace

bool ScreenHelpers::BeginTran(const QString& as_Name)
{
    try {
        if (!m_transaction.isEmpty()) {
            MessageBox::show(QStringLiteral("Already in transaction!!!!! ") + m_transaction,
                             MessageBox::vbOKOnly);
            return false;
        }
        ExecuteSQLSafe(QStringLiteral("BEGIN TRANSACTION ") + as_Name, -1, false);
        m_transaction = as_Name;
        return true;
    } catch (const std::exception&) {
        transactionFatalExit(QStringLiteral("BeginTran"));
        return false;
    }
}

bool ScreenHelpers::CommitTran(const QString& as_Name)
{
    try {
        warnMismatch(QStringLiteral("Commit"), as_Name, m_transaction);
        ExecuteSQLSafe(QStringLiteral("COMMIT TRANSACTION ") + as_Name, -1, false);
        m_transaction.clear();
        return true;
    } catch (const std::exception&) {
        transactionFatalExit(QStringLiteral("CommitTran"));
        return false;
    }
}

bool ScreenHelpers::RollbackTran(const QString& as_Name)
{
    // Called from error handlers: the error being handled is not touched here, so the handler
    // still reports it afterwards.
    try {
        warnMismatch(QStringLiteral("Rollback"), as_Name, m_transaction);
        // A lost connection took its transaction with it: there is nothing left to roll back, and
        // a rollback sent now would only fail and hide the error that is being handled.
        if (m_db && !m_transaction.isEmpty() && !m_db->IsConnected()) {
            m_transaction.clear();
            return true;
        }
        ExecuteSQLSafe(QStringLiteral("ROLLBACK TRANSACTION ") + as_Name, -1, false);
        m_transaction.clear();
        return true;
    } catch (const std::exception&) {
        transactionFatalExit(QStringLiteral("RollbackTran"));
        return false;
    }
}

void ScreenHelpers::transactionFatalExit(const QString& member)
{
    if (m_db)
        m_db->Disconnect();
    m_db = nullptr;
    m_transaction.clear();
    MessageBox::show(
        QStringLiteral("A Fatal error occured in ") + m_config.screenName + QLatin1Char('.') + member +
            QStringLiteral(", your application will be close. Please contact your IT support"),
        MessageBox::vbOKOnly, ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText());
    ProgramEnd::now();
}
