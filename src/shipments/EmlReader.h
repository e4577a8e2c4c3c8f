#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// What the header of a mail message (an .eml file, or a message dragged from a mail client) says
// of the mail a cost line links: subject, recipients, sender name and address, date. Only the
// header block counts: it ends at the first empty line, field names are compared without regard
// to case, folded lines are unfolded (the fold's blanks become one blank), encoded words and
// address lists are decoded (GMime). A field given twice keeps its first value.
class EmlReader
{
public:
    // Error number and description of a date text that cannot be read.
    static constexpr int DateUnreadable = 5;

    struct Info
    {
        // False when the text does not begin with a header field: no mail at all.
        bool isMail = false;
        QString subject;
        QString to;
        // A sender without a name is named by the address.
        QString senderName;
        QString senderAddress;
        // The Date field as a local time; invalid when the field is missing or cannot be read.
        QDateTime creationTime;
    };

    static Info read(const QByteArray& message);
    // The line starts a header field: a name of printable characters without blanks, then ":".
    static bool IsToken(QByteArrayView line);
    // A date text of a mail header ("Tue, 4 Jun 2024 10:15:00 +0100"), its zone read, as a local
    // time; raises DateUnreadable ("DateFromString: DISP_E_TYPEMISMATCH") for a text that is no
    // such date.
    static QDateTime DateFromString(const QString& text);
    // The parts of the message given as attachments; 0 for a text that is no mail.
    static int countAttachments(const QByteArray& message);
};
