#pragma once

#include <QString>
#include <optional>

// How the workspace reads its configuration values: the effective user name of a log-in
// (EXT_SMP_USERS), the user's distribution-centre entry (EXT_SMP_CONFIG) and the character set of
// a tree node's key (CHARSET). Entries are joined by "®©", fields of an entry by "®". Faults of a
// value are raised as the runtime's errors: 9 for a missing field, 13 for a field that is no
// number, 5 for a character-set listing without its number.
class WorkspaceConfig
{
public:
    // The configuration key named by the first entry whose log-in name equals the log-in apart
    // from letter case (which may be empty); nothing when no entry does. An empty value has no entries. An
    // empty entry met before the match (or anywhere, without a match) and a matching entry without its key
    // raise 9.
    static std::optional<QString> userKey(const QString& value, const QString& login);

    struct DcEntry
    {
        bool found = false;
        QString code;
        QString name;
        QString carrier;
        bool bulk = false;
        QString raisedForLogin;
        int raisedForUCode = 0;
    };
    // The first entry whose user name, upper-cased, equals the effective name exactly (a name with
    // lower-case letters matches none). An empty entry met on the way raises 9, and so does a
    // matching entry with fewer than seven fields; a raised-for user code that is no whole number
    // raises 13.
    static DcEntry dcEntry(const QString& value, const QString& effectiveName);

    // The character set listed for the code ("®" + code + "®", exactly): the three characters
    // before the nearest "{" in front of the first listing; 0 for a code that is not listed. A
    // listing without a "{" before it or with fewer than three characters before that "{" raises
    // 5; three characters that are no number raise 13.
    static int charSet(const QString& value, const QString& code);

    static const QString EntrySeparator;
    static const QString FieldSeparator;
};
