// Checks the reply header checks on any header text: they raise only for a status line without a
// blank, a header value always comes from a line after the status line, and a content type passes
// exactly when it is the Content-Type value's media type (before any ";", without the blanks and
// tabs around it), compared without regard to case.
//
// Input: the header text (UTF-8), lines separated by CR LF as the web-service call writes them.

#include "platform/error/KelError.h"
#include "shared/SvcXMLParam.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& header)
{
    std::fprintf(stderr, "FAULT: %s\n  header: %s\n", what, header.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString header = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SvcXMLParam checks;
    const qsizetype lineEnd = header.indexOf(QStringLiteral("\r\n"));
    const QString statusLine = lineEnd < 0 ? header : header.left(lineEnd);

    try {
        const bool ok = checks.CheckHTTPResponse(header);
        if (ok != (statusLine.section(QLatin1Char(' '), 1, 1) == QLatin1String("200")))
            fault("the status check does not read the second word of the status line", header);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::SubscriptOutOfRange || statusLine.contains(QLatin1Char(' ')))
            fault("the status check raised on a status line with a blank", header);
    }

    const QStringList lines = header.split(QStringLiteral("\r\n"));
    for (const QString& name : {QStringLiteral("Content-Type"), QStringLiteral("Server"),
                                lines.value(1).section(QStringLiteral(": "), 0, 0)}) {
        const QString value = checks.HTTPHeaderValue(header, name);
        if (value.isEmpty())
            continue;
        bool found = false;
        for (qsizetype i = 1; i < lines.size() && !found; ++i)
            found = lines.at(i).startsWith(name + QStringLiteral(": ")) && lines.at(i).endsWith(value);
        if (!found)
            fault("a header value that no header line after the status line gives", header);
    }

    const QString value = checks.HTTPHeaderValue(header, QStringLiteral("Content-Type"));
    QString mediaType = value.section(QLatin1Char(';'), 0, 0);
    while (mediaType.startsWith(QLatin1Char(' ')) || mediaType.startsWith(QLatin1Char('\t')))
        mediaType.remove(0, 1);
    while (mediaType.endsWith(QLatin1Char(' ')) || mediaType.endsWith(QLatin1Char('\t')))
        mediaType.chop(1);
    for (const QString& type : {QStringLiteral("text/xml"), QStringLiteral("TEXT/XML"),
                                lines.value(1).section(QStringLiteral(": "), 1, 1), mediaType}) {
        const bool expected = !mediaType.isEmpty() && mediaType.compare(type, Qt::CaseInsensitive) == 0;
        if (checks.TestContentType(header, type) != expected)
            fault("a content type passes that is not the header's media type, or fails that is", header);
    }
    return 0;
}
