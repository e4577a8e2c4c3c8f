/*
 * Reads the header of a mail message and counts its attachments. The header block is split by hand
 * into raw fields, the first value of a name winning, and GMime then decodes texts, address lists
 * and the date. The attachment count takes a separate path: GMime parses the whole message and its
 * parts are walked. Each helper that calls GMime makes sure the library is initialised first, so
 * the public methods can be called in any order. What GMime hands out is owned by small smart
 * pointers, except the date, which is released by hand.
 */
#include "shipments/EmlReader.h"

#include "platform/error/KelError.h"

#include <QHash>
#include <memory>

// GLib's headers name a member "signals", which Qt's keyword of that name would replace.
#undef signals
#include <gmime/gmime.h>

namespace {

void initGMime()
{
    // A static local is initialised once, even when several threads arrive together, so every
    // caller can ask for it freely.
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(done);
}

struct GFreeDeleter
{
    void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

struct GObjectDeleter
{
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T> using GRef = std::unique_ptr<T, GObjectDeleter>;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QString fromGText(const GText& text)
{
    return text ? QString::fromUtf8(text.get()) : QString();
}

// The field's text with its encoded words decoded and every run of blanks one blank.
QString decodedText(const QByteArray& raw)
{
    initGMime();
    return fromGText(GText(g_mime_utils_header_decode_text(nullptr, raw.constData()))).simplified();
}

// Name and address of the first mailbox of an address field; the field's text as both when it
// holds none.
std::pair<QString, QString> mailbox(const QByteArray& raw)
{
    initGMime();
    const GRef<InternetAddressList> list(internet_address_list_parse(nullptr, raw.constData()));
    if (list && internet_address_list_length(list.get()) > 0) {
        InternetAddress* first = internet_address_list_get_address(list.get(), 0);
        // The first entry can also be a group of addresses, which has no address of its own; the
        // field's decoded text then serves as both name and address.
        if (INTERNET_ADDRESS_IS_MAILBOX(first)) {
            const QString address =
                QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first)))
                    .simplified();
            const QString name = QString::fromUtf8(internet_address_get_name(first)).simplified();
            return {name.isEmpty() ? address : name, address};
        }
    }
    const QString text = decodedText(raw);
    return {text, text};
}

QString addressList(const QByteArray& raw)
{
    initGMime();
    const GRef<InternetAddressList> list(internet_address_list_parse(nullptr, raw.constData()));
    // A text that yields no addresses is kept as decoded text, so the recipients are not lost just
    // because they cannot be parsed.
    if (!list || internet_address_list_length(list.get()) == 0)
        return decodedText(raw);
    return fromGText(GText(internet_address_list_to_string(list.get(), nullptr, FALSE))).simplified();
}

// The raw values of the header block by lower-case name, folded lines joined by one blank.
// Empty when the text does not begin with a field.
QHash<QByteArray, QByteArray> headerFields(const QByteArray& message)
{
    QHash<QByteArray, QByteArray> fields;
    QByteArray name;
    QByteArray value;
    // Stores the field collected so far. It can only run when the next field begins or the block
    // ends, since folded lines may still add to the value.
    const auto take = [&] {
        if (!name.isEmpty() && !fields.contains(name))
            fields.insert(name, value.trimmed());
        name.clear();
    };
    qsizetype start = 0;
    while (start < message.size()) {
        qsizetype end = message.indexOf('\n', start);
        // A last line without a line feed runs to the end of the text; start then lies past the
        // size and the loop ends.
        if (end < 0)
            end = message.size();
        QByteArrayView line(message.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break;
        if (isBlank(line.front())) {
            // A continuation with no field before it means the text does not begin with a header,
            // so the result stays empty and read reports no mail.
            if (name.isEmpty())
                break;
            // "Subject: a" followed by a line of a tab and "b" gives " a", then " a b", which take
            // trims to "a b".
            value += ' ';
            value += line.trimmed().toByteArray();
            continue;
        }
        // The block ends at the first line that is no field, and the fields before it are kept.
        // Past this test the colon is certain to be there, with at least one character before it.
        if (!EmlReader::IsToken(line))
            break;
        take();
        const qsizetype colon = line.indexOf(':');
        name = line.first(colon).toByteArray().toLower();
        value = line.sliced(colon + 1).toByteArray();
    }
    take();
    return fields;
}

} // namespace

bool EmlReader::IsToken(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    for (const char c : line.first(colon)) {
        // Bytes above 127 fail in either case: where char is signed they are negative and fall
        // under the blank, where it is unsigned they lie above '~'.
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

QDateTime EmlReader::DateFromString(const QString& text)
{
    initGMime();
    GDateTime* parsed = g_mime_utils_header_decode_date(text.toUtf8().constData());
    if (!parsed)
        throw KelError(DateUnreadable, QStringLiteral("DateFromString: DISP_E_TYPEMISMATCH"),
                       QStringLiteral("DateFromString()"));
    // The zone is already worked in: 10:15 at +0100 counts as 09:15 UTC, and the seconds are then
    // turned into local time.
    const qint64 seconds = g_date_time_to_unix(parsed);
    g_date_time_unref(parsed);
    return QDateTime::fromSecsSinceEpoch(seconds);
}

EmlReader::Info EmlReader::read(const QByteArray& message)
{
    Info info;
    const QHash<QByteArray, QByteArray> fields = headerFields(message);
    info.isMail = !fields.isEmpty();
    if (!info.isMail)
        return info;
    info.subject = decodedText(fields.value("subject"));
    info.to = addressList(fields.value("to"));
    // Without a sender field both sender texts stay empty.
    if (fields.contains("from"))
        std::tie(info.senderName, info.senderAddress) = mailbox(fields.value("from"));
    if (fields.contains("date")) {
        try {
            info.creationTime = DateFromString(QString::fromUtf8(fields.value("date")));
        } catch (const KelError&) {
            // An unreadable date is no date: the caller gives the link its own time.
        }
    }
    return info;
}

int EmlReader::countAttachments(const QByteArray& message)
{
    initGMime();
    const GRef<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(message.constData(), size_t(message.size())));
    const GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    const GRef<GMimeMessage> mail(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!mail)
        return 0;
    int count = 0;
    // The callback is a plain C function pointer, so the lambda can capture nothing and the
    // counter travels through the data pointer. Parts with no disposition, or marked inline, are
    // not counted.
    g_mime_message_foreach(
        mail.get(),
        [](GMimeObject*, GMimeObject* part, gpointer data) {
            GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(part);
            if (disposition && g_mime_content_disposition_is_attachment(disposition))
                ++*static_cast<int*>(data);
        },
        &count);
    return count;
}
