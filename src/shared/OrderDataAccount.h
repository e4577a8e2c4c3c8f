#pragma once

#include <QByteArray>
#include <QString>

// The order-data web service's account (user name and password), kept in a settings file of the
// user's own that nobody else may read. The file holds "name=value" lines:
//
//   # the order-data account
//   User=orders-client
//   Password=the password
//
// Names are compared without regard to case and trimmed; a value is the text after the first
// "=", as it stands (a CR before the line end dropped). Empty lines and lines that begin with "#"
// or ";" are comments. The text is UTF-8.
//
// No text this class hands out holds the password or the user name: a refusal names the file
// and, for a line it cannot read, the line's number only.
class OrderDataAccount
{
public:
    enum class State
    {
        // No file: the service is called without an account.
        None,
        // The file was read; user() is not empty.
        Read,
        // The file is there but may not or cannot be used; reason() tells why.
        Refused
    };
    // A settings file is a few lines; anything larger is no account file.
    static constexpr qint64 MaxFileBytes = 64 * 1024;

    // The file the build setting names: an absolute path as it stands, a relative one under the
    // user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    static QString defaultPath();

    // Reads the file at the path. It is used only when it is a regular file owned by this user
    // that grants no rights to the group or to others; it is checked on the open file, so it
    // cannot be swapped between the check and the read.
    static OrderDataAccount read(const QString& path);
    // The account a file's text gives; the file checks aside.
    static OrderDataAccount parse(const QByteArray& text);

    State state() const { return m_state; }
    bool isSet() const { return m_state == State::Read; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString reason() const { return m_reason; }

private:
    static OrderDataAccount refused(const QString& reason);

    State m_state = State::None;
    QString m_user;
    QString m_password;
    QString m_reason;
};
