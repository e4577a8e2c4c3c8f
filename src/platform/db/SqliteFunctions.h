#pragma once

#include <QString>

struct sqlite3;

// The server's functions that the statements use, registered on a connection: ISNULL (rewritten
// to the engine's IFNULL), getdate(), YEAR, MONTH, DAY, LEN, sUser_sName() and raise_error(code,
// text), which procedures call to fail with a message. One object per connection; it must outlive
// the connection it is installed on.
class SqliteFunctions
{
public:
    bool install(sqlite3* db);

    void setLogin(const QString& login) { m_login = login; }
    const QString& login() const { return m_login; }
    // The code given to the last raise_error, once; 0 when none was raised since.
    int takeRaisedCode();
    void setRaisedCode(int code) { m_raisedCode = code; }

    // Date text as stored: "yyyy-mm-dd hh:mm:ss".
    static QString nowText();

private:
    QString m_login;
    int m_raisedCode = 0;
};
