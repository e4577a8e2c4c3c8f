// Checks how the workspace reads its configuration values: whatever the text, the effective-user
// look-up, the distribution-centre entry and the character set of a code either refuse the value
// with one of the runtime's errors (9 a missing field, 13 no number, 5 a listing without its
// number) or give what the text itself holds: the key of the first matching entry, the fields of
// the first matching entry, a character set of at most three characters (0 for a code that is not
// listed).
//
// Input: the configuration value (UTF-8), a NUL byte, then the log-in name, user name or code.

#include "platform/error/KelError.h"
#include "platform/value/Value.h"
#include "workspace/WorkspaceConfig.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fault(const char* what, const QString& value, const QString& name)
{
    std::fprintf(stderr, "FAULT: %s\n  value: %s\n  name:  %s\n", what, value.toUtf8().constData(),
                 name.toUtf8().constData());
    std::abort();
}

QStringList entries(const QString& value)
{
    return value.isEmpty() ? QStringList() : value.split(WorkspaceConfig::EntrySeparator);
}

void checkUserKey(const QString& value, const QString& login)
{
    std::optional<QString> key;
    try {
        key = WorkspaceConfig::userKey(value, login);
    } catch (const KelError& error) {
        if (error.number() != KelErrors::SubscriptOutOfRange)
            fault("user key: unexpected error", value, login);
        return;
    }
    for (const QString& entry : entries(value)) {
        const QStringList fields = entry.split(WorkspaceConfig::FieldSeparator);
        if (fields.at(0).toUpper() != login.toUpper())
            continue;
        if (!key || fields.size() < 2 || *key != fields.at(1))
            fault("user key: not the key of the first matching entry", value, login);
        return;
    }
    if (key)
        fault("user key: a key without a matching entry", value, login);
}

void checkDcEntry(const QString& value, const QString& name)
{
    WorkspaceConfig::DcEntry entry;
    try {
        entry = WorkspaceConfig::dcEntry(value, name);
    } catch (const KelError& error) {
        if (error.number() != KelErrors::SubscriptOutOfRange && error.number() != KelErrors::TypeMismatch &&
            error.number() != KelErrors::Overflow)
            fault("centre entry: unexpected error", value, name);
        return;
    }
    for (const QString& text : entries(value)) {
        const QStringList fields = text.split(WorkspaceConfig::FieldSeparator);
        if (fields.at(0).toUpper() != name)
            continue;
        if (!entry.found || fields.size() < 7 || entry.code != fields.at(1) || entry.name != fields.at(2) ||
            entry.carrier != fields.at(3) || entry.bulk != (fields.at(4) == QLatin1String("BULK_YES")) ||
            entry.raisedForLogin != fields.at(5) || entry.raisedForUCode != Value(fields.at(6)).toInt())
            fault("centre entry: not the fields of the first matching entry", value, name);
        return;
    }
    if (entry.found)
        fault("centre entry: found without a matching entry", value, name);
}

void checkCharSet(const QString& value, const QString& code)
{
    int charSet = 0;
    try {
        charSet = WorkspaceConfig::charSet(value, code);
    } catch (const KelError& error) {
        if (error.number() != KelErrors::InvalidProcedureCall && error.number() != KelErrors::TypeMismatch)
            fault("character set: unexpected error", value, code);
        return;
    }
    const bool listed =
        value.contains(WorkspaceConfig::FieldSeparator + code + WorkspaceConfig::FieldSeparator);
    if (!listed && charSet != 0)
        fault("character set: a set for a code that is not listed", value, code);
    if (charSet < -99 || charSet > 999)
        fault("character set: more than three characters", value, code);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    const size_t split = nul ? size_t(static_cast<const char*>(nul) - bytes) : size;
    const QString value = QString::fromUtf8(bytes, qsizetype(split));
    const QString name =
        split < size ? QString::fromUtf8(bytes + split + 1, qsizetype(size - split - 1)) : QString();
    try {
        checkUserKey(value, name);
        checkDcEntry(value, name);
        checkCharSet(value, name);
    } catch (const std::exception& error) {
        fault(error.what(), value, name);
    }
    return 0;
}
