/*
 * Turns values into SQL literals, runs statements and queries with optional count checks, writes
 * log lines, shows messages, and converts or tests numbers, dates, arrays and fonts. Literals made
 * by SQLString, SQLNumber and the like are put into templates or joined to SQL text, which then
 * runs on the caller's KelDb. ExecuteSQLSafe and OpenSQLSafe turn a failed run or a wrong count
 * into a KelError that carries the SQL in its source. Several procedures pass errors on through
 * RaiseGlobalError, which adds their name to that source; others, such as LogMessage, GetMsgText
 * and ShowDbMsg, absorb the error and answer with a box or a fallback value.
 */
#include "shared/Globals.h"
#include "shared/SqlTemplate.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/text/CodePages.h"
#include "platform/text/LocaleText.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/ScreenFont.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QListWidget>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>
#include <utility>
#include <vector>

namespace Globals {

namespace {

const QString SqlSourcePrefix = QStringLiteral("SQL : ");
const QString LogTemplate = QStringLiteral("EXEC Q_log_ins $UCODE$,$LOGTYPE$,$MSG$,$APP$");

KelError typeMismatch(const QString& source = QString())
{
    return KelError::runtime(KelErrors::TypeMismatch, source);
}

KelError overflow()
{
    return KelError::runtime(KelErrors::Overflow);
}

// The classic date range, 1 January 100 to 31 December 9999, as serial numbers.
constexpr double FirstDateSerial = -657434.0;
constexpr double LastDateSerial = 2958465.0;

// The elements of an error list as texts; a single value counts as a list of one.
QStringList listTexts(const Value& list)
{
    QStringList texts;
    if (list.isArray()) {
        for (const Value& item : list.items())
            texts << item.toString();
    } else if (!list.isEmpty()) {
        texts << list.toString();
    }
    return texts;
}

QString countDescription(qint64 expected, qint64 actual)
{
    return QString::number(expected) + QStringLiteral("<>") + QString::number(actual);
}

// With an empty prefix the result starts with a blank; LogStatement trims it away before the cut
// to 50.
QString applicationText(const QString& prefix)
{
    return prefix + QLatin1Char(' ') + ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText();
}

// Writes a non-negative number with the blank the classic number-to-text conversion puts before it.
QString signedLiteral(const QString& digits, bool negative)
{
    // Negative digits already carry their "-", so only the other case changes: 5 becomes " 5"
    // while -5 stays "-5".
    return negative ? digits : QLatin1Char(' ') + digits;
}

// The names must be in upper case, because ChangeCharset raises a control's type name to upper
// case before it looks here.
const QStringList& refontedTypes()
{
    static const QStringList types = {
        QStringLiteral("TABSTRIP"), QStringLiteral("TEXTBOX"), QStringLiteral("LABEL"),
        QStringLiteral("FRAME"), QStringLiteral("COMMANDBUTTON"), QStringLiteral("LISTVIEW"),
        QStringLiteral("CHECKBOX"), QStringLiteral("OPTIONBUTTON"),
        // Our own controls: they offer their inner view's font as the "Font" property.
        QStringLiteral("KELCHECKVIEW"), QStringLiteral("KELTREEVIEW"), QStringLiteral("KELGRID"),
        QStringLiteral("KELCOMBOBOX")};
    return types;
}
const QString SearchBoxType = QStringLiteral("Q_SRCHTXT");

void setFontName(QObject* control, const QString& name)
{
    const QMetaObject* meta = control->metaObject();
    // A writable "Font" property wins over the widget's own font, so a composite control can pass
    // the change to its inner view. Only the family is replaced; the other font settings are kept
    // and go through ScreenFont::fitted. An object with neither is left alone.
    const int index = meta->indexOfProperty("Font");
    if (index >= 0 && meta->property(index).isWritable()) {
        QFont font = control->property("Font").value<QFont>();
        font.setFamily(name);
        control->setProperty("Font", ScreenFont::fitted(font));
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(control)) {
        QFont font = widget->font();
        font.setFamily(name);
        widget->setFont(ScreenFont::fitted(font));
    }
}

} // namespace

void MouseOn()
{
    MousePointer::mouseOn();
}

void MouseOff()
{
    MousePointer::mouseOff();
}

QString SQLString(const QString& text, int maxLength, bool nullIfEmpty)
{
    // Only the text as given is tested here. A text that becomes empty through a maxLength of 0
    // still gives '' and not NULL.
    if (text.isEmpty() && nullIfEmpty)
        return QStringLiteral("NULL");
    // The limit counts characters of the text, not of the finished literal, and a negative limit
    // counts as 0. Cutting must come before the quotes are doubled: "O'Brien" cut to 3 is "O'B"
    // and becomes 'O''B', while a cut after doubling could split a pair and leave the literal
    // open.
    qsizetype length = std::min<qsizetype>(std::max(maxLength, 0), text.size());
    // A cut between the two halves of a character would store a broken character.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate() &&
        text.at(length).isLowSurrogate())
        --length;
    QString cut = text.left(length);
    cut.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + cut + QLatin1Char('\'');
}

QString SqlDate(const Value& value)
{
    try {
        if (value.isBlank())
            return QStringLiteral("NULL");
        if (!value.isDate() && !value.isArray()) {
            const QString text = value.toString();
            if (text.trimmed().isEmpty() || text == QLatin1String("0"))
                return QStringLiteral("NULL");
        }
        // Serial numbers beyond the classic date range are refused before they become dates.
        std::optional<double> serial;
        // A text that is no number leaves the serial unset and skips the range test below; it is
        // left to LocaleText::toDate to read it as a date.
        if (value.isString())
            serial = LocaleText::toNumber(value.toString());
        else if (!value.isDate())
            serial = value.toDouble();
        // The upper bound is one day past the last midnight, so 2958465.5, noon on the last day,
        // passes and 2958466 does not. Written as a negated range, the test refuses NaN as well.
        if (serial && !(*serial >= FirstDateSerial && *serial < LastDateSerial + 1))
            throw overflow();
        const std::optional<QDateTime> date = LocaleText::toDate(value);
        if (!date)
            throw typeMismatch();
        // Date values and texts such as a written-out date never had a serial to test, so the year
        // is checked again on the result.
        if (date->date().year() < 100 || date->date().year() > 9999)
            throw overflow();
        return QLatin1Char('\'') + TextFormat::formatDate(*date, QStringLiteral("yyyy-mm-dd")) +
               QLatin1Char('\'');
    } catch (...) {
        RaiseGlobalError(QStringLiteral("SqlDate"));
    }
}

QString SQLNumber(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("NULL");
    QString literal = text;
    // Every comma becomes a point, so "1,5" gives "1.5", while a grouped "1,234.5" turns into
    // "1.234.5" and is refused by the pattern.
    literal.replace(QLatin1Char(','), QLatin1Char('.'));
    // The literal goes into the statement without quotes, so the pattern must cover the whole text
    // from \A to \z. "5.", ".5" and " -1e3 " match; ".", "+5" and "- 5" do not, as blanks may
    // stand only at the two ends.
    static const QRegularExpression number(
        QStringLiteral("\\A *-?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)? *\\z"));
    if (!number.match(literal).hasMatch())
        throw typeMismatch(QStringLiteral("SQLNumber"));
    return literal;
}

QString SQLInt(const QString& text, const QString& defaultText)
{
    // The default goes back exactly as given, with no leading blank added and no check, so the
    // caller must pass something that is already fit for the statement.
    if (text.isEmpty())
        return defaultText;
    try {
        const int number = Value(text).toInt();
        return signedLiteral(QString::number(number), number < 0);
    } catch (...) {
        RaiseGlobalError(QStringLiteral(".SQLInt"));
    }
}

QString SQLDouble(const QString& text, const QString& defaultText)
{
    if (text.isEmpty())
        return defaultText;
    try {
        double number = Value(text).toDouble();
        // "inf" and "nan" are no literal of the database.
        if (!std::isfinite(number))
            throw overflow();
        if (number == 0.0)
            number = 0.0; // no "-0"
        // QString::number ignores the locale and switches to an exponent for large or tiny values:
        // 1e20 is written " 1E+20". Fifteen digits also hide binary rounding, so 0.1 + 0.2 is
        // written " 0.3".
        return signedLiteral(QString::number(number, 'g', 15).toUpper(), number < 0);
    } catch (...) {
        RaiseGlobalError(QStringLiteral(".SQLDouble"));
    }
}

void RaiseGlobalError(const QString& procedure)
{
    KelError::rethrowChained(QStringLiteral("Global::") + procedure);
}

QString errorListText(const KelDb& db)
{
    // Codes 1 and 2 with texts a and b give "1©2®a©b". The "®" is there even when both lists are
    // empty, so a reader can split at it.
    return listTexts(db.SQLErrorCodes()).join(QStringLiteral("\u00A9")) + QStringLiteral("\u00AE") +
           listTexts(db.SQLErrorMessages()).join(QStringLiteral("\u00A9"));
}

QString GetDbError(KelDb& db)
{
    try {
        const Value messages = db.SQLErrorMessages();
        // Unlike errorListText, a single message that is not in an array is not reported here but
        // gives the fixed text.
        if (!messages.isArray())
            return QStringLiteral("Unknown error");
        return listTexts(db.SQLErrorCodes()).join(QLatin1Char(',')) + CrLf + listTexts(messages).join(CrLf);
    } catch (...) {
        RaiseGlobalError(QStringLiteral("Global.GetDbError()"));
    }
}

void ExecuteSQLSafe(KelDb& db, const QString& statement, qint64 expectedRows, bool countFlag)
{
    // The errors thrown inside this block are caught by its own handler too, so their source reads
    // "Global::ExecuteSQLSafe®SQL : " followed by the statement.
    try {
        if (!db.ExecuteSQL(statement))
            throw KelError(SqlFailure, errorListText(db), SqlSourcePrefix + statement);
        if (expectedRows == -1)
            return;
        // The statement has already run when its count is tested, and nothing here undoes it: a
        // caller that needs all or nothing must hold a transaction and roll it back on the error.
        // With 1 expected and 0 affected the description is "1<>0".
        const qint64 affected = db.SQLRowsAffected();
        if (affected == expectedRows)
            return;
        throw KelError(countFlag ? WrongCountFlagged : WrongCount, countDescription(expectedRows, affected),
                       SqlSourcePrefix + statement);
    } catch (...) {
        RaiseGlobalError(QStringLiteral("ExecuteSQLSafe"));
    }
}

int OpenSQLSafe(KelDb& db, const QString& query, qint64 expectedRows)
{
    try {
        const int cursor = db.OpenSQL(query, 0, true);
        // A cursor of 0 means the query failed, so there is nothing to close before raising.
        if (cursor == 0)
            throw KelError(SqlFailure, errorListText(db), SqlSourcePrefix + query);
        if (expectedRows != -1) {
            const qint64 rows = db.RowCount(cursor);
            if (rows != expectedRows) {
                // The caller never sees this cursor, so it is closed here.
                db.Close(cursor);
                throw KelError(WrongRowCount, countDescription(expectedRows, rows), SqlSourcePrefix + query);
            }
        }
        return cursor;
    } catch (...) {
        RaiseGlobalError(QStringLiteral("OpenSQLSafe"));
    }
}

namespace {

// Keeps the order of the list, since the first placeholder that fits wins, and gives each entry
// the same case rule.
std::vector<SqlTemplate::Named> namedPlaceholders(const Placeholders& values, Qt::CaseSensitivity cs)
{
    std::vector<SqlTemplate::Named> named;
    named.reserve(values.size());
    for (const auto& [placeholder, value] : values)
        named.push_back({placeholder, Value(value), cs});
    return named;
}

} // namespace

QString fillTemplate(const QString& text, const Placeholders& values, Qt::CaseSensitivity cs)
{
    // AsGiven puts bare values in unchanged, which is why callers must hand over finished
    // literals, as LogStatement does with SQLString and SQLNumber.
    return SqlTemplate({SqlTemplate::Bare::AsGiven, QStringLiteral("Global::fillTemplate")})
        .fill(text, namedPlaceholders(values, cs));
}

QString fillText(const QString& text, const Placeholders& values, Qt::CaseSensitivity cs)
{
    return SqlTemplate::fillText(text, namedPlaceholders(values, cs));
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    // The check against first stops the second loop on a text of blanks only: for three blanks
    // both ends meet at 3 and the result is empty.
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString LogStatement(int userCode, const QString& appPrefix, const QString& message, const QString& logType)
{
    // Message and application text are trimmed before SQLString cuts them, so leading blanks do
    // not use up the 4000 or 50 characters.
    return fillTemplate(LogTemplate,
                        {{QStringLiteral("$UCODE$"), SQLNumber(QString::number(userCode))},
                         {QStringLiteral("$LOGTYPE$"), SQLString(logType, 8000)},
                         {QStringLiteral("$MSG$"), SQLString(trimBlanks(message), 4000)},
                         {QStringLiteral("$APP$"), SQLString(trimBlanks(applicationText(appPrefix)), 50)}});
}

void LogMessage(KelDb& db, int userCode, const QString& appPrefix, const QString& message,
                const QString& logType, bool fatal)
{
    // Declared outside the try so that the handler can still show it; it stays empty when building
    // the application text was itself what failed.
    QString app;
    try {
        app = applicationText(appPrefix);
        // No row count is expected (-1), so a log statement that runs but reports an unusual count
        // does not count as a failure.
        ExecuteSQLSafe(db, LogStatement(userCode, appPrefix, message, logType), -1);
    } catch (...) {
        int number = KelErrors::ApplicationError;
        QString description = QStringLiteral("Unknown error");
        try {
            // Raises the caught exception again so that the inner handlers can sort it by type. A
            // KelError supplies number and description, another standard exception only the
            // description, and anything else leaves both defaults in place.
            throw;
        } catch (const KelError& e) {
            number = e.number();
            description = e.description();
        } catch (const std::exception& e) {
            description = QString::fromUtf8(e.what());
        } catch (...) {
        }
        // The report repeats the message that could not be logged, since this box is then the only
        // place where it appears.
        const QString report = CrLf + message + QStringLiteral(" - ") + app +
                               QStringLiteral("LogMessage exception ") + QString::number(number) +
                               QLatin1Char('-') + description;
        const QString title = ProgramFacts::title() + QLatin1Char(' ') + ProgramFacts::versionText();
        if (fatal) {
            MessageBox::show(
                QStringLiteral("A fatal error occured. Unable to log error into database, the application "
                               "will be closed. Please report the following message to your IT support: ") +
                    report,
                MessageBox::vbCritical, title);
            ProgramEnd::now();
        } else {
            // The shared connection stays: every screen goes on using it.
            MessageBox::show(
                QStringLiteral("Unable to log error into database. Please report the following message "
                               "to your IT support: ") +
                    report,
                MessageBox::vbCritical, title);
        }
    }
}

int ShowDefaultMsg(int /*msgNumber*/, const QString& text, const QString& /*languageCode*/, int buttons,
                   const QString& title, const Value& /*spare*/)
{
    // The box is shown under the default pointer. Only an hourglass is put back afterwards; after
    // any other pointer the default one stays.
    const MousePointer::Kind noted = MousePointer::current();
    MousePointer::set(MousePointer::Default);
    const int answer = MessageBox::show(text, buttons, title);
    if (noted == MousePointer::Hourglass)
        MousePointer::set(MousePointer::Hourglass);
    return answer;
}

QString GetMsgText(KelDb& db, const QString& languageCode, int msgNumber, const QString& defaultText)
{
    // Lives outside the try so that the handler can close an open cursor. It is set back to 0
    // right after the normal close, so a later exception does not close the same cursor twice.
    int cursor = 0;
    try {
        MouseOff();
        // Passing the code's own length as the limit means nothing is cut; SQLString is used here
        // only to quote the text and double its quotes.
        cursor = db.OpenSQL(QStringLiteral("SELECT Message_Text FROM Error_Message WHERE Language_Code = ") +
                                SQLString(languageCode, int(languageCode.size())) +
                                QStringLiteral(" AND MsgID = ") + QString::number(msgNumber),
                            0, true);
        QString text;
        // A cursor of 0 raises nothing and leads to the default text, whereas an exception leads
        // to the handler and an empty text. Callers see two different results for the two kinds of
        // failure.
        if (cursor != 0)
            text = db.GetFields(cursor, QStringLiteral("MESSAGE_TEXT")).toString();
        db.Close(cursor);
        cursor = 0;
        MouseOn();
        return text.isEmpty() ? defaultText : text;
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        MouseOn();
        return QString();
    }
}

int ShowDbMsg(KelDb* db, const QString& languageCode, int msgNumber, const QString& defaultText,
              const QString& extraText, int buttons, const QString& title)
{
    try {
        MouseOff();
        // The pointer is tested first, so a null db is allowed and simply leads to the default
        // text.
        QString text = (db == nullptr || !db->IsConnected())
                           ? defaultText
                           : GetMsgText(*db, languageCode, msgNumber, defaultText);
        // The line break is added even when the extra text is empty, and an empty answer from
        // GetMsgText still leaves a box with the extra text in it.
        text += CrLf + trimBlanks(extraText);
        const int answer = MessageBox::show(text, buttons, title.isEmpty() ? DefaultMessageTitle : title);
        MouseOn();
        return answer;
    } catch (...) {
        MouseOn();
        // The same value as the Abort button, so a caller that offers Abort cannot tell a failure
        // from that answer.
        return MessageBox::vbAbort;
    }
}

QString GetCodePageFromLanguage(KelDb& db, const QString& languageCode)
{
    const QString query = QStringLiteral("SELECT Code_Page FROM Language WHERE Language_Code = ") +
                          SQLString(languageCode, int(languageCode.size()));
    const int cursor = db.OpenSQL(query, 0, true);
    if (cursor == 0)
        throw KelError(SqlFailure, errorListText(db), SqlSourcePrefix + query);
    // Closes the cursor on each way out below, including the throw for a missing language. It is
    // set up only after the test for 0, and the returned text is built before the destructor runs.
    struct Closer
    {
        KelDb& db;
        int cursor;
        ~Closer() { db.Close(cursor); }
    } closer{db, cursor};
    // Only an empty result is refused, described as "1<>0"; more than one row is accepted.
    if (db.RowCount(cursor) == 0)
        throw KelError(WrongRowCount, countDescription(1, 0), SqlSourcePrefix + query);
    return db.GetFields(cursor, QStringLiteral("Code_Page")).toString();
}

int GetCharSetFromCodePage(int codePage)
{
    return CodePages::charSetFromCodePage(codePage);
}

void ChangeCharset(const QList<QObject*>& controls, int codePage)
{
    const int charSet = GetCharSetFromCodePage(codePage);
    for (QObject* control : controls) {
        if (!control)
            continue;
        // The try sits inside the loop, so one failing control does not keep the rest from being
        // changed.
        try {
            const QString type = ControlType::typeName(control).toUpper();
            if (refontedTypes().contains(type)) {
                try {
                    setFontName(control, QStringLiteral("Arial"));
                } catch (...) {
                    // the character set is still given below
                }
                // For a control that declares no such property, Qt's setProperty stores a dynamic
                // one and raises nothing.
                control->setProperty("FontCharset", charSet);
            } else if (type == SearchBoxType) {
                // The search box gets the character set only; its font name is not touched here.
                control->setProperty("Charset", charSet);
            }
        } catch (...) {
            // a control that refuses is passed over
        }
    }
}

void ChangeCharset(const QObject* window, int codePage)
{
    if (window)
        ChangeCharset(ControlType::controls(window), codePage);
}

QString GetNegativeSign()
{
    return LocaleText::negativeSign();
}

QString GetDecimalSeparator()
{
    return LocaleText::decimalSeparator();
}

bool IsDecimalString(const QString& text)
{
    // Remembers the one "." allowed. The point is fixed whatever the locale, and no sign is
    // accepted: "12.5" and "." are true, "1.2.3" and "-1" are false.
    bool point = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c != QLatin1Char('.') || point)
            return false;
        point = true;
    }
    return true;
}

bool IsValidNumber(const QString& text, bool wholeNumbersOnly)
{
    try {
        const QString minus = GetNegativeSign();
        const QString decimal = GetDecimalSeparator();
        // Compares one character at a time, so a locale sign of more than one character never
        // matches and only "-" counts then.
        auto isSign = [&](QChar c) { return c == QLatin1Char('-') || QString(c) == minus; };
        qsizetype first = 0;
        qsizetype last = text.size() - 1;
        if (!text.isEmpty() && isSign(text.front()))
            first = 1;
        // The signs are cut off by moving the bounds. For "-" alone first is 1 and last is -1, and
        // for empty text they are 0 and -1, so the loop does not run and both count as valid.
        if (!text.isEmpty() && isSign(text.back()))
            last = text.size() - 2;
        bool separator = false;
        for (qsizetype i = first; i <= last; ++i) {
            const QChar c = text.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                continue;
            // One flag serves both separators, so "1.234,5" fails at its second one even where the
            // locale's separator is a comma.
            if ((QString(c) != decimal && c != QLatin1Char('.')) || separator || wholeNumbersOnly)
                return false;
            separator = true;
        }
        return true;
    } catch (...) {
        return false;
    }
}

QDateTime StringToDate(const QString& text)
{
    // Reads by position and never looks at the characters between the parts, so "01-02-2021" reads
    // like "01/02/2021". A text that is too short gives an empty part, which raises the type
    // mismatch.
    auto part = [&](qsizetype from, qsizetype length) {
        const QString digits = text.mid(from, length);
        if (digits.trimmed().isEmpty() || !LocaleText::toNumber(digits))
            throw typeMismatch(QStringLiteral("StringToDate"));
        return Value(digits).toInt();
    };
    const int day = part(0, 2);
    const int month = part(3, 2);
    int year = part(6, 4);
    // Two-digit years follow the classic window: 0-29 this century, 30-99 the last.
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Counting on from 1 January makes the parts carry over: for 31/02/2021 one month leads to 1
    // February and 30 days more to 3 March. Months must be added before days, because addMonths
    // shortens a day the target month lacks: 31 January plus one month would stop at 28 February.
    // Month 13 gives January of the next year, and day 0 the last day of the month before.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return QDateTime(date, QTime(0, 0));
}

QString DateToString(const QDateTime& date)
{
    // The backslashes mark the slashes as plain text. Day, month and year land at positions 0, 3
    // and 6, where StringToDate reads them.
    return TextFormat::formatDate(date, QStringLiteral("dd\\/mm\\/yyyy"));
}

QString FormatDateDMY(const QDateTime& date)
{
    return DateToString(date);
}

int FindListBoxItem(const QListWidget* list, const QString& text)
{
    // Searching from the end makes the last of several equal entries the one returned.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->text() == text)
            return i;
    }
    return -1;
}

void SafeRedimPreserve(Value& array, int upperBound)
{
    try {
        if (upperBound < 0) {
            // Handled first, so the two branches below can rely on a bound of at least 0.
            array = Value::emptyMarkerArray();
        } else if (array.isArray() && SafeUBound(array) >= 0) {
            array.redimPreserve(0, upperBound);
        } else {
            // A bound of 2 needs the three elements 0, 1 and 2. The cast comes before the addition
            // so that the largest int does not overflow.
            array = Value(ValueList(size_t(upperBound) + 1));
        }
    } catch (...) {
        // Calls rethrowChained directly, so the source gets the bare name without the "Global::"
        // that RaiseGlobalError would add.
        KelError::rethrowChained(QStringLiteral("SafeRedimPreserve"));
    }
}

int SafeUBound(const Value& array)
{
    // An array without elements is answered here, which also lets SafeRedimPreserve tell the empty
    // marker from an array worth keeping.
    if (array.isArray() && array.count() == 0)
        return -1;
    return array.upperBound();
}

bool DeleteFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone; the second test lets
    // such a link be deleted all the same.
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile file(path);
    if (file.remove())
        return true;
    // Deletion is forced: a read-only file is made writable first.
    if (info.isFile() && file.setPermissions(file.permissions() | QFileDevice::WriteOwner) && file.remove())
        return true;
    MessageBox::show(QStringLiteral("Process was unable to delete file ") + path, MessageBox::vbOKOnly);
    return false;
}

} // namespace Globals
