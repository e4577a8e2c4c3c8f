/*
 * Splits a packed connection string into five stored parts and opens a connection from them on a
 * KelDb of the control's own. The list keeps exactly five entries, which the access by index
 * relies on. openOwn() makes the object at first use and closeOwn() only disconnects it, so it
 * serves again until release() drops it.
 */
#include "shared/ControlConnection.h"

#include "platform/db/KelDb.h"

#include <utility>

namespace {
enum Part
{
    // The order is that of the packed string. Application is both the index of the fifth part and
    // the number of parts before it.
    Server,
    Database,
    User,
    Password,
    Application,
    PartCount
};
} // namespace

ControlConnection::ControlConnection(QString defaultApplication)
    : m_defaultApplication(std::move(defaultApplication))
{
}

// Defined here because destroying the owned KelDb needs its full type, which the header only
// declares.
ControlConnection::~ControlConnection() = default;

void ControlConnection::setConnectString(const QString& text)
{
    if (text.isEmpty()) {
        for (int i = Server; i < Application; ++i)
            m_parts[i].clear();
        return;
    }
    QStringList parts = text.split(Separator);
    if (parts.size() > PartCount) {
        const QString rest = parts.mid(Application).join(Separator);
        parts = parts.mid(0, Application);
        parts.append(rest);
    }
    for (int i = 0; i < parts.size(); ++i)
        m_parts[i] = parts.at(i);
    // Only exactly four parts take the default. A separator after the fourth makes a fifth, empty
    // part, and the name is then empty.
    if (parts.size() == Application)
        m_parts[Application] = m_defaultApplication;
}

bool ControlConnection::hasLogin() const
{
    return !m_parts.at(Server).isEmpty() && !m_parts.at(Database).isEmpty() && !m_parts.at(User).isEmpty();
}

bool ControlConnection::connect(::KelDb& db) const
{
    return db.Connect(m_parts.at(Server), m_parts.at(Database), m_parts.at(User), m_parts.at(Password),
                      m_parts.at(Application));
}

::KelDb* ControlConnection::create()
{
    // Pointers to an object made earlier are no longer valid after this.
    m_created = std::make_unique<::KelDb>();
    return m_created.get();
}

bool ControlConnection::openOwn(::KelDb*& db)
{
    if (!hasLogin())
        return false;
    // Set before connecting, so the flag stays set when Connect fails.
    m_own = true;
    db = m_created ? m_created.get() : create();
    return connect(*db);
}

bool ControlConnection::closeOwn()
{
    if (!m_created || !m_created->IsConnected())
        return false;
    m_created->Disconnect();
    return true;
}

void ControlConnection::release(::KelDb*& db)
{
    // Cleared even when it points at the host's object, which is itself left alone. The own() flag
    // is not reset.
    db = nullptr;
    m_created.reset();
}
