#include "shared/IniFiles.h"

#include "platform/text/CodePages.h"

#include <QTemporaryFile>

namespace {

// Splits at CR LF, CR or LF; the terminator of the last line is optional.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines << bytes.mid(start, i - start);
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines << bytes.mid(start);
    return lines;
}

// Bytes that are not valid UTF-8 do not survive the round trip.
bool isUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QString fromBytes(const QByteArray& bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : CodePages::decode(bytes, CodePages::AnsiCodePage);
}

// The text any reader takes the bytes for: UTF-8 when they are valid UTF-8, else code page 1252.
QString readBack(const QByteArray& bytes)
{
    return fromBytes(bytes, isUtf8(bytes));
}

} // namespace

IniFiles::IniFiles()
{
    m_sections.append(Section{});
}

IniFiles::~IniFiles() = default;

void IniFiles::AddSection(const QString& name)
{
    m_sections.append(Section{name, {}});
}

// Each character becomes the three decimal digits of its code in the ANSI code page; a line
// holding a character that code page lacks cannot be encoded.
bool IniFiles::EncodeLine(const QString& line, QString* encoded) const
{
    bool complete = false;
    const QByteArray bytes = CodePages::encode(line, CodePages::AnsiCodePage, &complete);
    if (!complete)
        return false;
    encoded->clear();
    encoded->reserve(bytes.size() * 3);
    for (unsigned char byte : bytes)
        *encoded += QStringLiteral("%1").arg(int(byte), 3, 10, QLatin1Char('0'));
    return true;
}

// Groups of three digits (the last may be shorter) back into characters; a group that is not
// a code of the ANSI code page fails the line.
bool IniFiles::DecodeLine(const QString& line, QString* decoded) const
{
    QByteArray bytes;
    bytes.reserve(line.size() / 3 + 1);
    for (qsizetype i = 0; i < line.size(); i += 3) {
        int code = 0;
        for (QChar digit : QStringView(line).mid(i, 3)) {
            if (digit.unicode() < '0' || digit.unicode() > '9')
                return false;
            code = code * 10 + (digit.unicode() - '0');
        }
        if (code > 255)
            return false;
        bytes.append(char(code));
    }
    *decoded = CodePages::decode(bytes, CodePages::AnsiCodePage);
    return true;
}

bool IniFiles::OpenFile()
{
    if (m_fileName.isEmpty())
        return false;
    auto file = std::make_unique<QFile>(m_fileName);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file->readAll();
    const bool complete = file->error() == QFileDevice::NoError;
    m_heldFile = std::move(file);
    // Decided once for the whole file, and kept when it is saved.
    m_utf8 = isUtf8(bytes);
    for (const QByteArray& raw : splitLines(bytes)) {
        QString line = fromBytes(raw, m_utf8);
        if (m_crypted && !DecodeLine(line, &line))
            return false;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() >= 2) {
            AddSection(line.mid(1, line.size() - 2));
            continue;
        }
        Entry entry;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            entry.key = line;
        } else {
            entry.key = line.left(equals);
            QString value = line.mid(equals + 1);
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            entry.stored = QLatin1Char('=') + value;
        }
        m_sections.last().entries.append(entry);
    }
    return complete;
}

int IniFiles::findSection(const QString& name) const
{
    const QString wanted = name.toUpper();
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name.toUpper() == wanted)
            return i;
    }
    return -1;
}

int IniFiles::findKey(const Section& section, const QString& key)
{
    const QString wanted = key.toUpper();
    for (int i = 0; i < section.entries.size(); ++i) {
        if (section.entries[i].key.toUpper() == wanted)
            return i;
    }
    return -1;
}

QString IniFiles::GetValue(const QString& ls_Section, const QString& ls_Key) const
{
    const int section = findSection(ls_Section);
    if (section < 0)
        return {};
    const int key = findKey(m_sections[section], ls_Key);
    if (key < 0)
        return {};
    return m_sections[section].entries[key].stored.mid(1);
}

bool IniFiles::SetValue(const QString& ls_Section, const QString& ls_Key, const QString& ls_NewValue)
{
    int section = findSection(ls_Section);
    if (section >= 0) {
        const int key = findKey(m_sections[section], ls_Key);
        if (key >= 0) {
            Entry& entry = m_sections[section].entries[key];
            // A line read without "=" gets one: the value would otherwise read back as part of
            // the key.
            entry.stored = QLatin1Char('=') + ls_NewValue;
            return true;
        }
    } else {
        AddSection(ls_Section);
        section = int(m_sections.size()) - 1;
    }
    m_sections[section].entries.append(Entry{ls_Key, QLatin1Char('=') + ls_NewValue});
    return false;
}

// The file's bytes: in the encoding it was read in while that reads back as the same text,
// else in UTF-8 (a character code page 1252 lacks, or bytes that would be taken for UTF-8).
bool IniFiles::fileBytes(const QString& text, QByteArray* bytes, bool* utf8) const
{
    if (!m_utf8) {
        bool complete = false;
        *bytes = CodePages::encode(text, CodePages::AnsiCodePage, &complete);
        if (complete && readBack(*bytes) == text) {
            *utf8 = false;
            return true;
        }
    }
    *bytes = text.toUtf8();
    *utf8 = true;
    return readBack(*bytes) == text;
}

bool IniFiles::SaveFile()
{
    if (m_fileName.isEmpty())
        return false;
    QString text;
    for (const Section& section : m_sections) {
        if (section.entries.isEmpty())
            continue;
        QStringList lines;
        if (!section.name.isEmpty())
            lines << QLatin1Char('[') + section.name + QLatin1Char(']');
        for (const Entry& entry : section.entries)
            lines << entry.key + entry.stored;
        for (QString& line : lines) {
            if (m_crypted && !EncodeLine(line, &line))
                return false;
            text += line + QStringLiteral("\r\n");
        }
    }
    // What cannot be written so that it reads back whole is not written at all.
    QByteArray bytes;
    bool utf8 = true;
    if (!fileBytes(text, &bytes, &utf8))
        return false;

    const qsizetype cut =
        std::max(m_fileName.lastIndexOf(QLatin1Char('/')), m_fileName.lastIndexOf(QLatin1Char('\\')));
    const QString folder = m_fileName.left(cut + 1);
    QTemporaryFile temporary(folder + QStringLiteral("IniXXXXXX.tmp"));
    // A temporary file left by a failed save stays in the folder, as the file that was written.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return false;
    const QString temporaryPath = temporary.fileName();
    const bool written = temporary.write(bytes) == bytes.size();
    temporary.close();
    if (!written || temporary.error() != QFileDevice::NoError)
        return false;
    if (m_heldFile)
        m_heldFile->close();
    m_heldFile.reset();

    // The copy writes into the file itself, so its mode and owner stay as they were.
    QFile target(m_fileName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool copied = target.write(bytes) == bytes.size() && target.flush();
    target.close();
    if (!copied || target.error() != QFileDevice::NoError)
        return false;
    m_utf8 = utf8;
    if (!QFile::remove(temporaryPath))
        return false;
    auto file = std::make_unique<QFile>(m_fileName);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    m_heldFile = std::move(file);
    return true;
}

bool IniFiles::CloseFile()
{
    if (m_heldFile)
        m_heldFile->close();
    m_heldFile.reset();
    return true;
}
