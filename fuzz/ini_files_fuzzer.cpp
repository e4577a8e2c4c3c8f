// Writes a configuration file, changes it, saves it, reads the saved file back with a fresh
// object and compares: every value the first object held reads back the same (less one pair of
// surrounding double quotes, which reading removes), and what was saved can be read again.
//
// Input: byte 0 holds the flags (bit 0: encoded lines). The file's bytes follow up to the first
// two NUL bytes; after them come changes separated by NUL, each "section\x01key\x01value" in UTF-8.
// Changes carry no line break in any part, and no key holding "=" or starting with "[": the file
// format has no way to write those.

#include "platform/text/CodePages.h"
#include "shared/IniFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

struct Change
{
    QString section;
    QString key;
    QString value;
};

struct Probe
{
    QString section;
    QString key;
};

QTemporaryDir* g_folder = nullptr;

[[noreturn]] void fault(const char* what, const Probe& probe, const QString& held, const QString& back)
{
    std::fprintf(stderr, "FAULT: %s\n  section: [%s] key: [%s]\n  held:    [%s]\n  read:    [%s]\n", what,
                 probe.section.toUtf8().constData(), probe.key.toUtf8().constData(),
                 held.toUtf8().constData(), back.toUtf8().constData());
    std::abort();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value a reader gets for a held value written as "key=value".
QString readAgain(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

// Lines of the saved file at CR LF, CR or LF, each read both as UTF-8 and as code page 1252 (one
// of them is how the file was written); encoded lines are first turned back from their codes.
QList<QString> savedLines(const QByteArray& bytes, bool encoded)
{
    QList<QString> lines;
    QList<QByteArray> raw;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            raw << bytes.mid(start, i - start);
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        raw << bytes.mid(start);
    for (const QByteArray& line : raw) {
        if (encoded) {
            QByteArray codes;
            for (qsizetype i = 0; i + 3 <= line.size(); i += 3)
                codes.append(char(line.mid(i, 3).toInt()));
            lines << CodePages::decode(codes, CodePages::AnsiCodePage);
        } else {
            lines << QString::fromUtf8(line) << CodePages::decode(line, CodePages::AnsiCodePage);
        }
    }
    return lines;
}

// Every section and key a reader can look up in those lines, and the empty-named section.
QList<Probe> probesOf(const QList<QString>& lines)
{
    QList<Probe> probes;
    QString section;
    for (const QString& line : lines) {
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? line : line.left(equals);
        probes << Probe{section, key} << Probe{QString(), key};
    }
    return probes;
}

bool carried(const Change& change)
{
    const auto breaks = [](const QString& text) {
        return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    };
    return !breaks(change.section) && !breaks(change.key) && !breaks(change.value) &&
           !change.key.contains(QLatin1Char('=')) && !change.key.startsWith(QLatin1Char('['));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = new QTemporaryDir;
    return g_folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool encoded = (data[0] & 1) != 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf(QByteArray("\0\0", 2));
    const QByteArray content = split < 0 ? rest : rest.left(split);
    QList<Change> changes;
    if (split >= 0) {
        for (const QByteArray& part : rest.mid(split + 2).split('\0')) {
            const QList<QByteArray> fields = part.split('\x01');
            if (fields.size() != 3)
                continue;
            const Change change{QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                                QString::fromUtf8(fields[2])};
            if (carried(change))
                changes << change;
        }
    }

    const QString path = g_folder->filePath(QStringLiteral("config.ini"));
    if (!writeFile(path, content))
        std::abort();
    IniFiles first;
    first.setIsCrypted(encoded);
    first.setFileName(path);
    first.OpenFile();
    for (const Change& change : changes)
        first.SetValue(change.section, change.key, change.value);
    if (!first.SaveFile()) {
        // Only encoded lines refuse text: a character without a code in the ANSI code page.
        if (!encoded)
            fault("a plain file was not saved", {}, {}, {});
        if (readFile(path) != content)
            fault("a failed save changed the file", {}, {}, {});
        return 0;
    }
    first.CloseFile();

    const QByteArray saved = readFile(path);
    IniFiles second;
    second.setIsCrypted(encoded);
    second.setFileName(path);
    if (!second.OpenFile())
        fault("the saved file cannot be read", {}, {}, QString::fromUtf8(saved.toHex()));

    QList<Probe> probes = probesOf(savedLines(saved, encoded));
    for (const Change& change : changes)
        probes << Probe{change.section, change.key};
    for (const Probe& probe : probes) {
        const QString held = first.GetValue(probe.section, probe.key);
        // Empty is also "not there": sections written without a header join the one before.
        if (held.isEmpty())
            continue;
        const QString back = second.GetValue(probe.section, probe.key);
        if (back != readAgain(held))
            fault("a value reads back otherwise", probe, held, back);
    }
    QFile::remove(path);
    return 0;
}
