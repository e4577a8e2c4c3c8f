#pragma once

#include <QString>

struct sqlite3;

// The server's functions that the statements use, registered on a connection: getdate(), YEAR,
// MONTH, DAY, LEN, sUser_sName() and raise_error(code, text), which procedures call to fail with a
// message; and the collation KELDATE of the columns that hold dates, under which a day equals its
// midnight and dates sort as moments whatever their text form. One object per connection; it
// must outlive the connection it is installed on.
class SqliteFunctions
{
public:
    bool install(sqlite3* db);

    void setLogin(const QString& login) { m_login = login; }
    const QString& login() const { return m_login; }
    // The code given to the last raise_error, once; 0 when none was raised since.
    int takeRaisedCode();
    void setRaisedCode(int code) { m_raisedCode = code; }

    // The local date and time as stored: "yyyy-mm-dd hh:mm:ss.fff".
    static QString nowText();
    // The collation of date columns: date texts compare as the moments they stand for, other
    // texts by their bytes.
    static int compareDates(int lengthA, const char* a, int lengthB, const char* b);

private:
    QString m_login;
    int m_raisedCode = 0;
};
