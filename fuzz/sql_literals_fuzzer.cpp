// Checks that the literal procedures never let a text change a statement: the literal they give
// is read back by the database as one value, the input's own, or the text is refused.
//
// Input: byte 0 picks the procedure and the locale, byte 1 the width of SQLString, the rest is
// the text (UTF-8). For SqlDate a first byte with bit 7 set reads the next 8 bytes as a number.

#include "FuzzDatabase.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "shared/Globals.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every check reads its literal back through this one connection. LLVMFuzzerInitialize sets it
// before the first input, and it is kept until the process ends.
KelDb* g_db = nullptr;

[[noreturn]] void fault(const char* what, const QString& input, const QString& literal)
{
    std::fprintf(stderr, "FAULT: %s\n  input:   %s\n  literal: %s\n", what, input.toUtf8().constData(),
                 literal.toUtf8().constData());
    std::abort();
}

// The one value "SELECT <literal>" gives; faults when the literal is not one value of one row.
Value readBack(const QString& input, const QString& literal)
{
    // The literal stands alone in the select list, so text that escaped its quotes shows up as a
    // failed statement, a second column or a second row: 'a', 'b' gives two fields, 'a' UNION
    // SELECT 'b' two rows.
    const int cursor = g_db->OpenSQL(QStringLiteral("SELECT ") + literal);
    if (cursor <= 0)
        fault("the database cannot read the literal", input, literal);
    if (g_db->FieldCount(cursor) != 1 || g_db->RowCount(cursor) != 1) {
        g_db->Close(cursor);
        fault("the literal is not one value", input, literal);
    }
    // The value is taken while the cursor is still open.
    const Value value = g_db->GetFields(cursor, 0);
    g_db->Close(cursor);
    return value;
}

// Width counts UTF-16 units, as QString does, and runs from 0 to 255 because it comes from one
// input byte.
void checkString(const QString& text, int width, bool nullIfEmpty)
{
    const QString literal = Globals::SQLString(text, width, nullIfEmpty);
    if (text.isEmpty() && nullIfEmpty) {
        if (literal != QLatin1String("NULL") || !readBack(text, literal).isNull())
            fault("empty text is not NULL", text, literal);
        return;
    }
    // The embedded engine ends a statement at a NUL: such a literal must make the statement
    // fail (and the failure be reported) rather than be read as something else.
    if (literal.contains(QChar(0))) {
        const int cursor = g_db->OpenSQL(QStringLiteral("SELECT ") + literal);
        if (cursor > 0) {
            g_db->Close(cursor);
            fault("a literal holding NUL was read", text, literal);
        }
        return;
    }
    const Value value = readBack(text, literal);
    // An empty value that is not typed as a string passes only for the literal '', so a lost
    // non-empty text still faults.
    if (!value.isString() && !(value.isEmpty() && literal == QLatin1String("''")))
        fault("a string literal reads back as no text", text, literal);
    const QString back = value.toString();
    // The value must be a prefix of the input, no longer than width, and a cut may fall at most
    // one unit short. With width 5 and a text of 8 units, 4 or 5 units pass and 3 fault.
    if (back.size() > width || !text.startsWith(back) ||
        (back.size() < text.size() && back.size() < width - 1))
        fault("the text read back is not the input cut to its width", text, literal);
}

void checkNumber(const QString& text)
{
    QString literal;
    try {
        literal = Globals::SQLNumber(text);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::TypeMismatch)
            fault("refused with an unexpected error", text, QString::number(e.number()));
        return;
    }
    if (text.isEmpty()) {
        if (literal != QLatin1String("NULL") || !readBack(text, literal).isNull())
            fault("empty text is not NULL", text, literal);
        return;
    }
    const Value value = readBack(text, literal);
    if (value.type() != Value::Type::Long && value.type() != Value::Type::Double)
        fault("a number literal reads back as no number", text, literal);
    // The expected number comes from the literal, not from the input text. strtod follows the C
    // library's locale, which QLocale::setDefault does not change.
    const double expected = std::strtod(literal.trimmed().toLatin1().constData(), nullptr);
    const double got = value.toDouble();
    // Infinity needs its own test: with an infinite expected value the tolerance below is infinite
    // too, and no difference would exceed it.
    if (std::isinf(expected) || std::isinf(got)) {
        if (got != expected)
            fault("an overflowing number reads back otherwise", text, literal);
        return;
    }
    // The tolerance is relative: 2e-12 for 200, and none at all for 0.
    if (std::fabs(got - expected) > 1e-14 * std::fabs(expected) && got != expected)
        fault("the number read back differs from the text", text, literal);
}

// The shown text serves only the fault reports, since the input may be a number rather than text.
void checkDate(const Value& input, const QString& shown)
{
    QString literal;
    try {
        literal = Globals::SqlDate(input);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::TypeMismatch && e.number() != KelErrors::Overflow)
            fault("refused with an unexpected error", shown, QString::number(e.number()));
        return;
    }
    if (literal == QLatin1String("NULL")) {
        if (!(input.toString().trimmed().isEmpty() || input.toString() == QLatin1String("0")))
            fault("a value that is not blank gives NULL", shown, literal);
        return;
    }
    // \z is used because $ would also match before a trailing line feed. The fixed shape is what
    // lets mid(1, 10) below take exactly the date between the quotes.
    static const QRegularExpression iso(QStringLiteral("\\A'[0-9]{4}-[0-9]{2}-[0-9]{2}'\\z"));
    if (!iso.match(literal).hasMatch())
        fault("the date literal is not 'yyyy-mm-dd'", shown, literal);
    // The pattern alone would accept '2023-02-30'.
    if (!QDate::fromString(literal.mid(1, 10), QStringLiteral("yyyy-MM-dd")).isValid())
        fault("the date literal is no real date", shown, literal);
    const Value value = readBack(shown, literal);
    // The value may come back as text or as a date, so either form may match.
    if (value.toString() != literal.mid(1, 10) &&
        value.toDateTime().date().toString(Qt::ISODate) != literal.mid(1, 10))
        fault("the date read back differs from the literal", shown, literal);
}

// Both arrays share one index and need four entries each, as the index is two bits.
const QLocale::Language Languages[] = {QLocale::English, QLocale::German, QLocale::French, QLocale::Swedish};
const QLocale::Territory Territories[] = {QLocale::UnitedStates, QLocale::Germany, QLocale::France,
                                          QLocale::Sweden};

} // namespace

// libFuzzer calls this once before any input. The static database outlives the connection made to
// it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const FuzzDatabase database(false);
    g_db = new KelDb;
    database.connect(*g_db);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Bits 0-1 pick the check, bits 2-3 the locale, bit 4 NULL for empty strings and bit 7 a
    // numeric date. For example, 0x14 runs checkString under the German locale with nullIfEmpty
    // set.
    const uint8_t pick = data[0];
    const int width = data[1];
    const int locale = (pick >> 2) & 3;
    // The default locale is process-wide, so it is set for each input and none depends on the one
    // before.
    QLocale::setDefault(QLocale(Languages[locale], Territories[locale]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    switch (pick & 3) {
    case 0:
        checkString(text, width, (pick & 16) != 0);
        break;
    case 1:
        checkNumber(text);
        break;
    default:
        // Ten bytes are the two control bytes plus a double; a shorter input is read as text
        // instead. memcpy copes with the unaligned address, and the bits may form NaN or infinity.
        if ((pick & 128) && size >= 10) {
            double number;
            std::memcpy(&number, data + 2, sizeof number);
            checkDate(Value(number), QString::number(number, 'g', 17));
        } else {
            checkDate(Value(text), text);
        }
        break;
    }
    return 0;
}
