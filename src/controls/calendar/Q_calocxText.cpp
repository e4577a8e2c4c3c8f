// The calendar's text side: languages and their names, the machine's date order, the chosen date
// and its text forms, and the reading of typed dates.
#include "controls/calendar/DateClock.h"
#include "controls/calendar/Q_calocx.h"
#include "controls/calendar/UpDownButton.h"

#include "platform/error/KelError.h"
#include "platform/text/LocaleText.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Turns typed text into the chosen date and the chosen date into its text forms, with day and
// month names kept in seven language slots. The date is stored in the hidden label
// date_courte_interne as dd/mm/yyyy, and the getters cut it at fixed positions, so that form has
// to be kept. setLanguage fills both the names and the date order, while ensureLanguage only
// supplies English names when none are set. Typed digits go through tester_date_clavier and typed
// month names through tester_date_clavier_long; both check with realDate and inAcceptedRange, and
// an entry that fails goes to refuse.
struct LanguageNames
{
    const char* code;
    std::array<const char*, 7> days;
    std::array<const char*, 12> months;
};

// Has to stand above the table, which copies it whole for the first slot and takes its name lists
// again for the sixth.
const LanguageNames kEnglish{"E",
                             {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
                             {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"}};

// Slot numbers follow the table: 1 English, 2 Dutch, 3 French, 4 German, 5 Italian, 6 the
// English names again, 7 Spanish. The spellings are the program's own and stay as they are.
const std::array<LanguageNames, 7> kLanguages{{
    kEnglish,
    {"D",
     {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"},
     {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "october",
      "november", "december"}},
    {"F",
     {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"},
     {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre",
      "Novembre", "Decembre"}},
    {"G",
     {"Montag", "Dienstag", "Mittwoch", "Donerstag", "Freitag", "Samstag", "Sontag"},
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
      "November", "Dezember"}},
    {"I",
     {"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"},
     {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Septembre",
      "Ottobre", "Novembre", "Dicembre"}},
    {"R", kEnglish.days, kEnglish.months},
    {"S",
     {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"},
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
      "Noviembre", "Diciembre"}},
}};

// Names are kept as fixed texts of 20 characters and read trimmed.
QString fixedName(const char* name)
{
    // The last argument cuts longer names, so the result has exactly 20 characters. The literals
    // hold accented letters, hence the reading as UTF-8.
    return QString::fromUtf8(name).leftJustified(20, QLatin1Char(' '), true);
}

QString source(const char* procedure)
{
    return QStringLiteral("Q_calocx.") + QLatin1String(procedure);
}

KelError typeMismatch(const char* procedure)
{
    return KelError::runtime(KelErrors::TypeMismatch, source(procedure));
}

// The value of a part of a date text as the runtime reads it: 0 when it is no number.
int partValue(const QString& text)
{
    const std::optional<double> number = LocaleText::toNumber(text);
    // A fraction is cut off. The 0 for text that is no number leads nom_mois to its element 0 and
    // not to an error.
    return number ? int(*number) : 0;
}

// Two-digit years follow the classic window: 00-29 this century, 30-99 the last.
int fullYear(int year)
{
    if (year >= 0 && year < 30)
        return year + 2000;
    if (year >= 30 && year < 100)
        return year + 1900;
    // Negative years and those from 100 on pass unchanged, so the caller still has to check the
    // range.
    return year;
}

QChar charAt(const QString& text, qsizetype index)
{
    // Outside the text the null character comes back. It is not a blank, so the position tests in
    // readLongDate simply fail on short texts.
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

} // namespace

// ---- Dates -----------------------------------------------------------------------------------

bool Q_calocx::inAcceptedRange(const QDate& date)
{
    // Both end days are accepted. Typed entries must pass this test, but setDate_courte does not
    // apply it, so the program can set an earlier or later date.
    return date >= QDate(1900, 1, 1) && date <= QDate(2079, 6, 6);
}

// Strict on purpose of the fixed positions used elsewhere: 5/3/2025 fails for its missing zeros,
// and 31/02/2025 has the form but is no day.
std::optional<QDate> Q_calocx::realDate(const QString& shortDate)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d)$"));
    const QRegularExpressionMatch match = form.match(shortDate);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The reverse of realDate. The year is padded to four digits, 850 becoming 0850, so that the text
// keeps its ten characters.
QString Q_calocx::shortDateOf(const QDate& date)
{
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString Q_calocx::twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QDate Q_calocx::readDate(const QString& text, const char* procedure)
{
    // The control's own form is tried first, so 03/04/2025 is 3 April whatever the regional
    // settings say; only other texts go to the locale's reading.
    if (const std::optional<QDate> date = realDate(text))
        return *date;
    if (const std::optional<QDateTime> date = LocaleText::toDate(Value(text)))
        return date->date();
    throw typeMismatch(procedure);
}

// ---- Languages and names ---------------------------------------------------------------------

void Q_calocx::setLanguage(const QString& code)
{
    configure_language(code);
    date_format_of_the_machine();
}

void Q_calocx::configure_language(const QString& code)
{
    // An unknown code keeps slot 1, English. The code "F" is third in the table and gives slot 3.
    int slot = 1;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (code == QLatin1String(kLanguages[i].code))
            slot = int(i) + 1;
    }
    // Kept as text, in which empty means that no language has been configured yet; ensureLanguage
    // and slot test for that.
    m_slot = QString::number(slot);
    const LanguageNames& names = kLanguages[size_t(slot) - 1];
    // Names are stored from index 1, to match QDate's day and month numbers; element 0 is not
    // filled.
    for (int i = 1; i <= 7; ++i)
        m_dayNames[size_t(slot)][size_t(i)] = fixedName(names.days[size_t(i) - 1]);
    for (int i = 1; i <= 12; ++i)
        m_monthNames[size_t(slot)][size_t(i)] = fixedName(names.months[size_t(i) - 1]);
    m_messages[size_t(slot)][0] = QStringLiteral("Date entered ");
    m_messages[size_t(slot)][1] = QStringLiteral("is invalid. Try again");
}

void Q_calocx::date_format_of_the_machine()
{
    // The locale's short form tells which of day and month comes first, as reading 11/12/2002
    // under the regional settings would.
    const QString form = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = form.indexOf(QLatin1Char('d'));
    const qsizetype month = form.indexOf(QLatin1Char('M'));
    // A form without one of the two letters leaves the earlier order in place.
    if (day < 0 || month < 0)
        return;
    // "dd/MM/yyyy" has the day first and gives DMY; "M/d/yy" gives MDY, and so does "yyyy-MM-dd",
    // since only the order of these two letters counts.
    m_dateOrder = day < month ? QStringLiteral("DMY") : QStringLiteral("MDY");
}

void Q_calocx::ensureLanguage()
{
    if (m_slot.isEmpty())
        configure_language(QStringLiteral("E"));
}

int Q_calocx::slot(const char* procedure) const
{
    // Without this test the empty text would convert to 0 and quietly select a slot that has no
    // names.
    if (m_slot.isEmpty())
        throw typeMismatch(procedure);
    return m_slot.toInt();
}

QString Q_calocx::nom_mois(int code_mois) const
{
    const int s = slot("nom_mois");
    // 0 is let through and returns the unfilled element 0; only negative numbers and those above
    // 12 raise an error.
    if (code_mois < 0 || code_mois > 12)
        throw KelError::runtime(KelErrors::SubscriptOutOfRange, source("nom_mois"));
    return m_monthNames[size_t(s)][size_t(code_mois)].trimmed();
}

// Ignores case, so "mars" typed in French finds "Mars" and gives "03". An unknown name gives an
// empty text, which callers use as their test.
QString Q_calocx::code_mois(const QString& mois) const
{
    const int s = slot("code_mois");
    const QString wanted = mois.toUpper();
    QString code;
    for (int i = 1; i <= 12; ++i) {
        if (m_monthNames[size_t(s)][size_t(i)].trimmed().toUpper() == wanted)
            code = twoDigits(i);
    }
    return code;
}

QString Q_calocx::nom_jour(const QString& date_jour) const
{
    const int s = slot("nom_jour");
    const QDate date = readDate(date_jour, "nom_jour");
    return m_dayNames[size_t(s)][size_t(date.dayOfWeek())].trimmed();
}

// ---- The chosen date and its forms -----------------------------------------------------------

QString Q_calocx::date_courte() const
{
    return date_courte_interne->text();
}

void Q_calocx::setDate_courte(const QString& v)
{
    // Any other length, the empty text included, only forgets m_copy; the box and the hidden label
    // keep their contents. reinit_cal therefore clears those two itself.
    if (v.size() != 10) {
        m_copy.clear();
        return;
    }
    ensureLanguage();
    // A month beyond the list raises before a text that is no date does.
    const QString longText = longDateOf(v);
    if (!realDate(v))
        throw typeMismatch("date_courte");
    // Nothing is stored before both checks have passed, so a failed call leaves the former date
    // untouched.
    m_copy = v;
    date_courte_interne->setText(v);
    m_longText = longText;
    showChosenDate();
}

// 05/03/2025 becomes "05 March 2025" with English names; the day keeps its leading zero.
QString Q_calocx::longDateOf(const QString& shortDate) const
{
    return shortDate.left(2) + QLatin1Char(' ') + nom_mois(partValue(shortDate.mid(3, 2))) +
           QLatin1Char(' ') + shortDate.mid(6, 4);
}

// Refills the box from the stored date, month first under MDY. With no date order set, the box
// keeps its text.
void Q_calocx::showChosenDate()
{
    const QString x = date_courte();
    if (m_dateOrder == QLatin1String("DMY")) {
        date_choisie->setText(x.isEmpty() ? QString() : longDateOf(x));
    } else if (m_dateOrder == QLatin1String("MDY")) {
        date_choisie->setText(date_us_long());
    }
}

QString Q_calocx::date_longue() const
{
    // The text as it stands in the box, which may be an entry that has not been read yet.
    return date_choisie->text();
}

QString Q_calocx::jour_date() const
{
    const QString x = date_courte();
    return x.size() < 6 ? QString() : nom_jour(x);
}

QString Q_calocx::date_us() const
{
    const QString x = date_courte();
    const QString us = x.mid(3, 2) + QLatin1Char('/') + x.left(2) + QLatin1Char('/') + x.mid(6, 4);
    // With no date stored only the two slashes are left, which counts as empty.
    return us == QLatin1String("//") ? QString() : us;
}

// Takes month/day/year. Text without exactly three parts, or that makes no usable date, clears the
// calendar and raises no error to the caller.
void Q_calocx::setDate_us(const QString& as_Date)
{
    const QStringList parts = as_Date.split(QLatin1Char('/'));
    if (parts.size() != 3) {
        reinit_cal();
        return;
    }
    try {
        // Built the way the runtime builds a date from numbers: a month or day beyond its range
        // runs over into the next months.
        const int month = Value(parts[0]).toInt();
        const int day = Value(parts[1]).toInt();
        const int year = fullYear(Value(parts[2]).toInt());
        // The error thrown here is caught below and ends in reinit_cal.
        if (year < 100 || year > 9999)
            throw typeMismatch("date_us");
        // 2/30/2025 counts 29 days on from 1 February and gives 2 March 2025; month 14 of 2025 is
        // February 2026.
        const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
        if (!date.isValid() || date.year() < 100 || date.year() > 9999 || m_dateOrder.isEmpty()) {
            reinit_cal();
            return;
        }
        setDate_courte(shortDateOf(date));
    } catch (const KelError&) {
        reinit_cal();
    }
}

// Not const, unlike the other getters, because it may first have to configure the English names.
// 05/03/2025 gives "March 05 2025".
QString Q_calocx::date_us_long()
{
    ensureLanguage();
    const QString x = date_courte();
    if (x.isEmpty())
        return QString();
    return nom_mois(partValue(x.mid(3, 2))) + QLatin1Char(' ') + x.left(2) + QLatin1Char(' ') + x.mid(6, 4);
}

QString Q_calocx::date_yyyymmdd() const
{
    const QString x = date_courte();
    // Without separators an empty date gives an empty text by itself, so no test is needed.
    return x.mid(6, 4) + x.mid(3, 2) + x.left(2);
}

QString Q_calocx::date_sql() const
{
    const QString x = date_courte();
    if (x.isEmpty())
        return QString();
    return x.mid(6, 4) + QLatin1Char('-') + x.mid(3, 2) + QLatin1Char('-') + x.left(2);
}

QString Q_calocx::special_date_format(const QString& separator) const
{
    const QString x = date_courte();
    const QString text = x.left(2) + separator + x.mid(3, 2) + separator + x.mid(6, 4);
    // With no date stored the text consists of the two separators alone, whatever their length,
    // and is returned as empty.
    return text == separator + separator ? QString() : text;
}

QDateTime Q_calocx::date_dt() const
{
    // The chosen date is always a real date or empty; nothing here falls back on today.
    if (const std::optional<QDate> date = realDate(date_courte()))
        return QDateTime(*date, QTime(0, 0));
    return Value::zeroDate();
}

// Accepts d/m/yyyy in the machine's order or a long date, and answers as dd/mm/yyyy: under MDY,
// 3/5/2025 gives 05/03/2025. A recognised date is first written in the long form and then cut up
// again.
Value Q_calocx::calcul_short_date(const QString& text) const
{
    QString longDate = text;
    std::optional<QDate> date;
    static const QRegularExpression shortForm(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = shortForm.match(text);
    if (match.hasMatch()) {
        const bool monthFirst = m_dateOrder == QLatin1String("MDY");
        const QDate read(match.captured(3).toInt(), match.captured(monthFirst ? 1 : 2).toInt(),
                         match.captured(monthFirst ? 2 : 1).toInt());
        if (read.isValid())
            date = read;
    } else if (const std::optional<QString> shortDate = readLongDate(text)) {
        date = realDate(*shortDate);
    }
    if (date) {
        longDate = twoDigits(date->day()) + QLatin1Char(' ') + nom_mois(date->month()) + QLatin1Char(' ') +
                   QString::number(date->year());
    }
    // The two-digit day, two blanks and the four-digit year make 8 characters: "05 March 2025" has
    // 13, so 5 are taken from position 3. A negative length would make mid return the whole rest,
    // hence the lower bound of 0.
    const QString monthName = longDate.mid(3, std::max<qsizetype>(0, longDate.size() - 8));
    return Value(longDate.left(2) + QLatin1Char('/') + code_mois(monthName) + QLatin1Char('/') +
                 longDate.right(4));
}

void Q_calocx::reinit_cal()
{
    date_choisie->clear();
    date_courte_interne->clear();
    // The empty text clears m_copy, so the next opening does not return to the old date.
    setDate_courte(QString());
    // Puts the month arrows back in place of the year buttons, as after a click on the month.
    annee_UpDown->hide();
    annee_UpDown10->hide();
    mois_precedent->show();
    mois_suivant->show();
    emit datechangee();
}

// ---- Typed entries ---------------------------------------------------------------------------

void Q_calocx::refuse(const QString& text)
{
    const auto& messages = m_messages[size_t(m_slot.toInt())];
    MessageBox::show(messages[0] + text + QLatin1Char(' ') + messages[1], MessageBox::vbOKOnly);
    date_choisie->clear();
    date_choisie->setFocus();
}

// Reads 2 digits as a day, 4 as day and month, 6 or 8 with a year added. Under MDY the month comes
// first, so 0305 is 5 March.
void Q_calocx::tester_date_clavier()
{
    ensureLanguage();
    const QString t = date_choisie->text();
    const qsizetype length = t.size();
    if ((length != 2 && length != 4 && length != 6 && length != 8) || !LocaleText::toNumber(t)) {
        refuse(t);
        return;
    }
    // Without a date order the digits cannot be split into day and month, so the entry is dropped
    // without a message.
    if (m_dateOrder.isEmpty()) {
        setDate_courte(QString());
        emit datechangee();
        return;
    }
    const bool monthFirst = m_dateOrder == QLatin1String("MDY");
    QString day = t;
    QString month;
    QString year;
    if (length >= 4) {
        day = t.mid(monthFirst ? 2 : 0, 2);
        month = t.mid(monthFirst ? 0 : 2, 2);
    }
    // Six digits belong to this century without the window of fullYear: 050399 becomes 2099, which
    // is beyond the accepted range and refused.
    if (length == 6)
        year = QStringLiteral("20") + t.mid(4, 2);
    else if (length == 8)
        year = t.mid(4, 4);

    auto within = [](const QString& part, int low, int high) {
        const std::optional<double> number = LocaleText::toNumber(part);
        return number && *number >= low && *number <= high;
    };
    // An empty month is allowed, as it is filled in below; the day has to be there in each case.
    if ((!month.isEmpty() && !within(month, 1, 12)) || !within(day, 1, 31)) {
        refuse(t);
        return;
    }
    const QDate today = DateClock::today();
    // Missing parts come from today: "05" typed in March 2025 gives 05/03/2025.
    const QString shortDate = day + QLatin1Char('/') + (month.isEmpty() ? twoDigits(today.month()) : month) +
                              QLatin1Char('/') + (year.isEmpty() ? QString::number(today.year()) : year);
    // Digits that read as a number may still hold a sign or a point; the built date must be
    // digits that name a day within the range, like every other entry.
    const std::optional<QDate> date = realDate(shortDate);
    if (!date || !inAcceptedRange(*date)) {
        // The message shows the completed date, so that "31" typed in April tells the user which
        // day does not exist.
        refuse(shortDate);
        return;
    }
    setDate_courte(shortDate);
    emit datechangee();
}

// Splits day, month name and year at the blanks and returns dd/mm/yyyy, or nothing if a part does
// not fit. A result has passed realDate, but not the accepted range.
std::optional<QString> Q_calocx::readLongDate(const QString& t) const
{
    std::array<QString, 3> parts;
    int blanks = 0;
    for (const QChar c : t) {
        // Blanks are counted to the end, but text after a third is not stored: that keeps the
        // index within the three parts, and the count then fails the test below.
        if (c == QLatin1Char(' '))
            ++blanks;
        else if (blanks < 3)
            parts[size_t(blanks)] += c;
    }
    const bool monthFirst = m_dateOrder == QLatin1String("MDY");
    QString day = parts[monthFirst ? 1 : 0];
    const QString monthName = parts[monthFirst ? 0 : 1];
    QString year = parts[2];
    if (day.size() == 1)
        day.prepend(QLatin1Char('0'));

    if (blanks != 2)
        return std::nullopt;
    // With the day first, a blank has to stand in second or third place, which limits the day to
    // one or two characters.
    if (!monthFirst && charAt(t, 1) != QLatin1Char(' ') && charAt(t, 2) != QLatin1Char(' '))
        return std::nullopt;
    // A blank third or fifth from the end means a year of two or four characters: in "05 March 25"
    // it is at index 8 of 11 characters.
    if (charAt(t, t.size() - 3) != QLatin1Char(' ') && charAt(t, t.size() - 5) != QLatin1Char(' '))
        return std::nullopt;
    const QString month = code_mois(monthName);
    if (month.isEmpty())
        return std::nullopt;
    // Day first, a year of 85 goes through the window and becomes 1985; month first, it becomes
    // 2085.
    if (year.size() == 2) {
        if (monthFirst)
            year.prepend(QStringLiteral("20"));
        else if (const std::optional<double> yy = LocaleText::toNumber(year); yy && *yy >= 0)
            year = QString::number(fullYear(int(*yy)));
    }
    const QString shortDate = day + QLatin1Char('/') + month + QLatin1Char('/') + year;
    if (!realDate(shortDate))
        return std::nullopt;
    return shortDate;
}

void Q_calocx::tester_date_clavier_long()
{
    ensureLanguage();
    // Blanks at the ends have to go, because readLongDate allows exactly two in the whole text.
    const QString t = date_choisie->text().trimmed();
    date_choisie->setText(t);
    const std::optional<QString> shortDate = readLongDate(t);
    // The second dereference is sound because readLongDate only returns texts that realDate
    // accepts.
    if (!shortDate || !inAcceptedRange(*realDate(*shortDate))) {
        refuse(t);
        return;
    }
    // Stores the same three values as setDate_courte. No signal is sent from here: readEntryBox
    // emits it after Enter, and focusLeft when a closed box with changed text is left.
    m_copy = *shortDate;
    date_courte_interne->setText(*shortDate);
    m_longText = longDateOf(*shortDate);
    showChosenDate();
}
