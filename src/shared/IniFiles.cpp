#include "shared/IniFiles.h"

#include <QTemporaryFile>
#include <filesystem>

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

QByteArray IniFiles::toBytes(const QString& text) const
{
    return m_utf8 ? text.toUtf8() : text.toLatin1();
}

QString IniFiles::fromBytes(const QByteArray& bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// Each byte of the line in the file's code becomes three decimal digits; characters beyond
// one byte are written as the digits of each of their bytes.
QString IniFiles::EncodeLine(const QString& line) const
{
    QString encoded;
    for (unsigned char byte : toBytes(line))
        encoded += QStringLiteral("%1").arg(int(byte), 3, 10, QLatin1Char('0'));
    return encoded;
}

QString IniFiles::DecodeLine(const QString& line) const
{
    QByteArray bytes;
    for (qsizetype i = 0; i < line.size(); i += 3)
        bytes.append(char(line.mid(i, 3).toInt()));
    return fromBytes(bytes);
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
    m_utf8 = isUtf8(bytes);
    for (const QByteArray& raw : splitLines(bytes)) {
        QString line = fromBytes(raw);
        if (m_crypted)
            line = DecodeLine(line);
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
            entry.stored =
                entry.stored.startsWith(QLatin1Char('=')) ? QLatin1Char('=') + ls_NewValue : ls_NewValue;
            return true;
        }
    } else {
        AddSection(ls_Section);
        section = int(m_sections.size()) - 1;
    }
    m_sections[section].entries.append(Entry{ls_Key, QLatin1Char('=') + ls_NewValue});
    return false;
}

bool IniFiles::SaveFile()
{
    if (m_fileName.isEmpty())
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

    bool written = true;
    for (const Section& section : m_sections) {
        if (section.entries.isEmpty())
            continue;
        QStringList lines;
        if (!section.name.isEmpty())
            lines << QLatin1Char('[') + section.name + QLatin1Char(']');
        for (const Entry& entry : section.entries)
            lines << entry.key + entry.stored;
        for (const QString& line : lines) {
            const QByteArray bytes = toBytes(m_crypted ? EncodeLine(line) : line) + "\r\n";
            if (temporary.write(bytes) != bytes.size())
                written = false;
        }
        if (!written)
            break;
    }
    temporary.close();
    if (!written || temporary.error() != QFileDevice::NoError)
        return false;
    if (m_heldFile)
        m_heldFile->close();
    m_heldFile.reset();

    std::error_code error;
    std::filesystem::copy_file(temporaryPath.toStdString(), m_fileName.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return false;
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
