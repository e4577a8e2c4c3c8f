// Checks the mail header reader on any bytes: it reads only the header block (text after the
// first empty line never changes what it gives), a text that is no mail gives no field, the fields
// hold no line break or tab, a date text either reads as a date or raises its own error, and
// counting attachments never fails.
//
// Input: the bytes of a mail file (or of a message dragged from a mail client), as they come.

#include "platform/error/KelError.h"
#include "shipments/EmlReader.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QByteArray& input)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n", what, input.toPercentEncoding().constData());
    std::abort();
}

bool sameInfo(const EmlReader::Info& a, const EmlReader::Info& b)
{
    return a.isMail == b.isMail && a.subject == b.subject && a.to == b.to && a.senderName == b.senderName &&
           a.senderAddress == b.senderAddress && a.creationTime == b.creationTime;
}

bool holdsBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QLatin1Char('\t'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const EmlReader::Info info = EmlReader::read(input);
    if (!info.isMail && (!info.subject.isEmpty() || !info.to.isEmpty() || !info.senderName.isEmpty() ||
                         !info.senderAddress.isEmpty() || info.creationTime.isValid()))
        fault("a text that is no mail gives a field", input);
    for (const QString& field : {info.subject, info.to, info.senderName, info.senderAddress}) {
        if (holdsBreak(field))
            fault("a field holds a line break or a tab", input);
    }

    const QByteArray ended = input + "\n\n";
    const QByteArray withBody =
        ended + "Subject: from the body\r\nFrom: Body <body@example.com>\r\nTo: b@example.com\r\n"
                "Date: Tue, 4 Jun 2024 10:15:00 +0100\r\n";
    if (!sameInfo(EmlReader::read(ended), EmlReader::read(withBody)))
        fault("text after the first empty line changes the fields", input);

    try {
        if (!EmlReader::DateFromString(QString::fromUtf8(input)).isValid())
            fault("a date text reads as no date without an error", input);
    } catch (const KelError& e) {
        if (e.number() != EmlReader::DateUnreadable)
            fault("an unreadable date raises another error", input);
    }

    if (EmlReader::countAttachments(input) < 0)
        fault("a negative number of attachments", input);
    return 0;
}
