// The shipment screens' helpers: raising an error again, the fatal report, message texts.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"

#include <exception>

// Adds the procedure to the error's chain, by screen or through Globals as configured. Functions
// with a result end their catch block with this call and no return after it, so it must not come
// back to them. Call it from inside a catch block.
void ScreenHelpers::RaiseError(const QString& procedure) const
{
    if (m_config.chain == Chain::Screen)
        KelError::rethrowChained(m_config.screenName + QStringLiteral("::") + procedure);
    Globals::RaiseGlobalError(procedure);
}

void ScreenHelpers::ShowFatalError(const QString& procedure)
{
    // These values stand when no exception is being handled or its type is unknown. A KelError
    // replaces all three, another std::exception just the description.
    int number = KelErrors::ApplicationError;
    QString description = QStringLiteral("Unknown error");
    QString source;
    // Picks up the exception being handled, so the report has its details only when this method is
    // called from within a catch block.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const KelError& e) {
            number = e.number();
            description = e.description();
            source = e.source();
        } catch (const std::exception& e) {
            description = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
    }
    // The procedure goes in front of the source the error already carries: "Save" with source
    // "Load" gives "Save®Load". The log and the message box show the same chain.
    const QString chain = procedure + QStringLiteral("\u00AE") + source;
    const QString line = m_config.logName + QStringLiteral(" exception. Nr:") + QString::number(number) +
                         QStringLiteral(",Desc: ") + description + QStringLiteral(",Src:") + chain +
                         QLatin1Char('@');
    // Without a connection the log entry is skipped, but the user still gets the message. The log
    // comes before the box, so the entry does not wait for the user's answer.
    if (m_db) {
        // A connection lost outside a transaction is made again first, so the report reaches the
        // log; inside one nothing may run on the new connection.
        if (IsLostConnection(*m_db) && !TransactionOpenOn(m_db)) {
            try {
                ReconnectSafe();
            } catch (const std::exception&) {
                // The log line below then fails and says so itself.
            }
        }
        Globals::LogMessage(*m_db, m_userCode, m_config.logName, line, QStringLiteral("E"), true);
    }
    MessageBox::show(QStringLiteral("Error occured, please contact IT. Application will now shutdown.") +
                         Globals::CrLf + chain + Globals::CrLf + QStringLiteral("Description: ") +
                         description,
                     MessageBox::vbOKOnly | MessageBox::vbCritical,
                     ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText());
    ProgramEnd::now();
}

// Looks up a message text by number and language. On a failure the user is told and defaultText
// comes back as it was passed, with its placeholders not filled; the error does not reach the
// caller.
QString ScreenHelpers::GetMsgTextEx(int msgNumber, const QString& languageCode, const QString& defaultText,
                                    const Globals::Placeholders& pairs)
{
    int cursor = 0;
    try {
        const QString query = Globals::fillTemplate(
            QStringLiteral(
                "SELECT message_text FROM error_message WHERE msgid = $id$ AND Language_code = '$lang$'"),
            {{QStringLiteral("$id$"), QString::number(msgNumber)}, {QStringLiteral("$lang$"), languageCode}});
        // No particular number of rows is demanded here; an empty text is dealt with below.
        cursor = OpenSQLSafe(query, -1);
        QString text = database().GetFields(cursor, QStringLiteral("message_text")).toText();
        database().Close(cursor);
        cursor = 0;
        // The default replaces an empty text before the filling, so the pairs apply to it as well.
        if (text.isEmpty())
            text = defaultText;
        return Globals::fillText(text, pairs);
    } catch (const std::exception&) {
        if (cursor != 0 && m_db)
            m_db->Close(cursor);
        MessageBox::show(QStringLiteral("Connection failure accessing message information."),
                         MessageBox::vbOKOnly);
        return defaultText;
    }
}
