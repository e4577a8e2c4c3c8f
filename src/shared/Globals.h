#pragma once

#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

class KelDb;
class QListWidget;
class QObject;

// The shared procedures every screen and control calls directly. They keep no state; each
// call stands alone. Errors travel as KelError; the procedures that pass an error on add
// "Global::" + their name + "®" in front of its source.
namespace Globals {

// Error numbers of the safe query and statement procedures.
constexpr int SqlFailure = 666;
constexpr int WrongCountFlagged = 667;
constexpr int WrongCount = 668;
constexpr int WrongRowCount = 669;

// The box title of the database messages when the caller gives none.
inline const QString DefaultMessageTitle = QStringLiteral("Trelvin Online");
// Carriage return and line feed, as the messages join their lines.
inline const QString CrLf = QStringLiteral("\r\n");

// Pointer.
void MouseOn();
void MouseOff();

// SQL literals.

// 'text' cut to maxLength characters, then quotes doubled; "NULL" for empty text when asked.
QString SQLString(const QString& text, int maxLength, bool nullIfEmpty = false);
// 'yyyy-mm-dd' of a date or of a text read as a date; "NULL" for Null, Empty, blanks and "0".
// A value that is no date raises 13, a date outside the years 100 to 9999 raises 6 (chained
// through "SqlDate"): neither enters a statement.
QString SqlDate(const Value& value);
// The text with "," made ".", unquoted; "NULL" for empty text. Anything that is not then one
// plain number literal (blanks, "-", digits with one ".", an exponent) raises 13 "Type mismatch"
// with the source "SQLNumber".
QString SQLNumber(const QString& text);
// The text as a 32-bit whole number by the current locale (halves to even), in decimal with a
// blank before a number that is not negative; the default for empty text.
QString SQLInt(const QString& text, const QString& defaultText);
// The text as a double by the current locale, written with "." whatever the locale, no
// grouping, at most 15 significant digits, a blank before a number that is not negative.
QString SQLDouble(const QString& text, const QString& defaultText);

// Errors.

// Raises the error being handled again with "Global::" + procedure + "®" before its source.
// Call only inside a catch block.
[[noreturn]] void RaiseGlobalError(const QString& procedure);
// Native codes joined by ",", CR LF, and the error texts joined by CR LF; "Unknown error" when the
// component holds no list of error texts.
QString GetDbError(KelDb& db);
// The component's last failure as the description of error 666: its native codes joined by "©",
// "®", and its error texts joined by "©". A single value counts as a list of one, Empty as none.
QString errorListText(const KelDb& db);

// Safe statement and query. An expected count of -1 means no count test.

// 666 when the statement fails, 667 (count flag set) or 668 when the rows affected differ.
void ExecuteSQLSafe(KelDb& db, const QString& statement, qint64 expectedRows = -1, bool countFlag = false);
// The cursor of the query, all rows held; the caller owns and closes it. 666 when it fails,
// 669 when the row count differs (the cursor is closed first).
int OpenSQLSafe(KelDb& db, const QString& query, qint64 expectedRows = -1);

// The statement of one log line: the template "EXEC Q_log_ins $UCODE$,$LOGTYPE$,$MSG$,$APP$" filled
// with the user code, the log type, the message cut to 4000 and the application text (prefix,
// program title, version) cut to 50, both without blanks at their ends.
QString LogStatement(int userCode, const QString& appPrefix, const QString& message, const QString& logType);
// One line of the shared log through "EXEC Q_log_ins". Never raises: when the line cannot be
// written it shows the failure; with the fatal flag it then ends the program, without it the
// connection stays as it is and the caller goes on.
void LogMessage(KelDb& db, int userCode, const QString& appPrefix, const QString& message,
                const QString& logType = QStringLiteral("E"), bool fatal = true);

// Statement templates and texts.

// Placeholders and their values, in the order they are tried.
using Placeholders = std::vector<std::pair<QString, QString>>;
// Fills a template in one pass (SqlTemplate): where the text starts with a placeholder (the first
// of the list that fits, compared as `cs` says), its value is put in and the pass goes on after the
// placeholder, so text put in is never searched again. Outside the template's quotes a value is an
// SQL literal the caller made and goes in as given; inside them it goes in with its quotes doubled.
// Comments and quoted names are left as written. An empty placeholder fits nowhere.
QString fillTemplate(const QString& text, const Placeholders& values,
                     Qt::CaseSensitivity cs = Qt::CaseInsensitive);
// The same one pass over a text that is no statement (a message's name/value pairs): every place
// is filled and each value goes in as it is.
QString fillText(const QString& text, const Placeholders& values, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
// The text without blanks at either end; tabs and line breaks there are part of the text.
QString trimBlanks(const QString& text);

// Messages.

// Shows the text as it is (a leading "#" stays) under the title, the program title without one;
// the number, the language and the spare argument change nothing. Returns the answer.
int ShowDefaultMsg(int msgNumber, const QString& text, const QString& languageCode, int buttons,
                   const QString& title = QString(), const Value& spare = Value());
// The stored text of the message in the language, the default when none or empty is stored,
// empty text when the look-up fails.
QString GetMsgText(KelDb& db, const QString& languageCode, int msgNumber, const QString& defaultText);
// Shows the stored (or, without a connected database, the default) text, CR LF and the extra
// text without blanks at its ends; returns the answer, or 3 when anything failed.
int ShowDbMsg(KelDb* db, const QString& languageCode, int msgNumber, const QString& defaultText,
              const QString& extraText, int buttons, const QString& title = QString());

// Code pages and fonts.

// The language's Code_Page as text. A failing query (666) or a missing language (669) raises.
QString GetCodePageFromLanguage(KelDb& db, const QString& languageCode);
int GetCharSetFromCodePage(int codePage);
// Gives the text-bearing controls the font "Arial" and the character set of the code page.
// A control takes the font name through its "Font" property (a QFont) when it has one, else
// through its own widget font, and the character set through its "FontCharset" property; the
// search box takes the character set through its "Charset" property. Nothing here raises.
void ChangeCharset(const QList<QObject*>& controls, int codePage);
// The same for the controls of a window (ControlType::controls).
void ChangeCharset(const QObject* window, int codePage);

// Numbers.
QString GetNegativeSign();
QString GetDecimalSeparator();
// True when every character is a digit but for at most one "." (empty text included).
bool IsDecimalString(const QString& text);
// True for digits with at most one decimal separator ("." or the locale's; none with
// wholeNumbersOnly) and a minus sign ("-" or the locale's) first or last. Empty text and the
// sign alone are true.
bool IsValidNumber(const QString& text, bool wholeNumbersOnly = false);

// Dates and lists.

// Day from characters 1-2, month 4-5, year 7-10 of a dd/mm/yyyy text; a day or month beyond its
// range carries over (31/02/2021 is 3 March 2021). Parts that are no numbers raise 13.
QDateTime StringToDate(const QString& text);
QString DateToString(const QDateTime& date);
QString FormatDateDMY(const QDateTime& date);
// Index of the last entry whose text equals the text exactly, -1 when none.
int FindListBoxItem(const QListWidget* list, const QString& text);

// The date dialog's two process-wide values. The host puts its field's text (dd/mm/yyyy or
// empty) into DateChoiceText and clears DateChoiceOK before it shows the dialog; only the
// dialog's save sets the flag, and then the text holds the chosen date (empty for a reset).
inline QString DateChoiceText;
inline bool DateChoiceOK = false;

// Arrays (the empty marker has bounds -1..-1).

// Below 0 the array becomes the empty marker; an array with elements keeps those up to the new
// bound; anything else becomes a new array 0..upperBound of Empty values.
void SafeRedimPreserve(Value& array, int upperBound);
// The upper bound, -1 for an array without elements; 13 for a value that is no array.
int SafeUBound(const Value& array);

// Files.

// Deletes the file, read-only or not: true when deleted; false silently when there is no such
// file; false after the box "Process was unable to delete file " + path otherwise.
bool DeleteFile(const QString& path);

} // namespace Globals
