#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class KelDb;

// What a database control keeps for a connection of its own, beside the shared KelDb its host
// hands it: the parts of its connection string, the flag that it turned to a connection of its
// own, and the object it made for that. The object the control queries with stays the control's
// own pointer; the calls that may change it take that pointer.
//
// The connection string is a packed list of server, database, user, password and application name
// joined by "®©": at most five parts, the fifth holding the rest of the text, separators included.
// An empty text empties the first four parts and keeps the application name; a text of fewer than
// four parts sets the parts it has and keeps the others; four parts take the control's default
// application name. Setting the string never connects.
class ControlConnection
{
public:
    static inline const QString Separator = QStringLiteral("\u00AE\u00A9");

    explicit ControlConnection(QString defaultApplication);
    ~ControlConnection();
    ControlConnection(const ControlConnection&) = delete;
    ControlConnection& operator=(const ControlConnection&) = delete;

    void setConnectString(const QString& text);
    // Server, database, user, password, application name.
    QStringList parts() const { return m_parts; }
    // Server, database and user are all given: only then is there a connection to open.
    bool hasLogin() const;
    // Connect on the object with the five parts; the object's answer.
    bool connect(::KelDb& db) const;

    // The control turned to a connection of its own; each control says when that ends.
    bool own() const { return m_own; }
    void setOwn(bool own) { m_own = own; }

    // The object the control made for itself; none before.
    ::KelDb* created() const { return m_created.get(); }
    // A new object of the control's own; one made before is dropped.
    ::KelDb* create();

    // The connection of the control's own, on an object it made itself and never on the host's,
    // so releasing it can never close the program's shared connection. Without server, database
    // and user it is false and nothing changes; otherwise the flag is set, `db` becomes the object
    // of the control's own (made the first time) and the answer is Connect's.
    bool openOwn(::KelDb*& db);
    // Disconnects the object the control made when it is connected; true when it did.
    bool closeOwn();
    // Clears `db`, then drops the object the control made.
    void release(::KelDb*& db);

private:
    QString m_defaultApplication;
    QStringList m_parts{QString(), QString(), QString(), QString(), QString()};
    bool m_own = false;
    std::unique_ptr<::KelDb> m_created;
};
