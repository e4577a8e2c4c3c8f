#pragma once

#include <QString>

// The checks of typed mail addresses that the mail-store client and the screens share. None of
// them raises.
namespace EmailAddressChecks {

// True for text that is empty after trimming, or whose entries (separated by "," or ";") are each
// a valid address of either form; an empty entry is not.
bool isValidList(const QString& addresses);
// The slash form: at least three parts separated by "/", none empty, and no "@".
bool isSlashForm(const QString& address);
// The usual form: no quote, "..", blank or other refused character; a name before the first "@";
// after it no other "@" and a "." that is neither its first nor its last character.
bool isNormalForm(const QString& address);

} // namespace EmailAddressChecks
