// The shipment screens' helpers: a lost connection of the shared object, and its reconnection.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/db/NativeCode.h"
#include "platform/ui/MessageBox.h"
#include "shared/CursorHolders.h"
#include "shared/ReconnectPrompt.h"

#include <optional>

bool ScreenHelpers::IsLostConnection(const ::KelDb& db)
{
    try {
        if (!db.IsConnected())
            return true;
        const Value codes = db.SQLErrorCodes();
        if (!codes.isArray())
            return false;
        for (const Value& code : codes.items()) {
            if (code.isNumeric() && code.toLong() == NativeCode::ConnectionLost)
                return true;
        }
        return false;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("IsLostConnection()"));
    }
}

bool ScreenHelpers::ReconnectSafe()
{
    try {
        ::KelDb& db = database();
        if (!IsLostConnection(db))
            return false;
        // What ran inside the open transaction went with the old connection; running on after a
        // reconnection would commit only part of it.
        if (TransactionOpenOn(&db))
            return false;
        const std::vector<int> cut = db.ReadingCursors();
        db.Disconnect();
        bool connected = false;
        QString note;
        for (int attempt = 1; attempt <= ConnectAttempts && !connected; ++attempt) {
            std::optional<QString> password =
                ReconnectPrompt::ask(ReconnectPrompt::Request{m_server, m_database, m_user, note, attempt});
            if (!password)
                break;
            connected = db.Connect(m_server, m_database, m_user, *password, m_application);
            password.reset();
            if (!connected)
                note = db.LastErrorMessage();
        }
        if (!connected) {
            if (m_connectFailed && !db.IsConnected())
                m_connectFailed();
            return false;
        }
        const QStringList notKept = CursorHolders::reopen(db, cut);
        if (!notKept.isEmpty())
            reportNotKept(notKept);
        return true;
    } catch (...) {
        RaiseError(QStringLiteral("ReconnectSafe()"));
    }
}

void ScreenHelpers::reportNotKept(const QStringList& names) const
{
    MessageBox::show(
        QStringLiteral("The connection to the database was made again, but these lists could not be "
                       "kept and show only the rows read before: ") +
            names.join(QStringLiteral(", ")) + QStringLiteral(". Refresh them to see every row."),
        MessageBox::vbOKOnly | MessageBox::vbExclamation);
}

bool ScreenHelpers::LoadGrid(const std::function<bool()>& load, const QString& failureMessage)
{
    try {
        for (int pass = 0;; ++pass) {
            if (load())
                return true;
            // Each pass needs only a new connection, no answer of the user's: a server that takes
            // connections and drops every request would otherwise keep this going.
            if (pass >= RetryPasses || !ReconnectSafe()) {
                MessageBox::show(failureMessage, MessageBox::vbOKOnly);
                return false;
            }
        }
    } catch (...) {
        RaiseError(QStringLiteral("LoadGrid()"));
    }
}
