/*
 * Registers functions and a date collation on an SQLite connection and implements them as C
 * callbacks. install hands the object itself to the engine as user data, and the callbacks that
 * need the login or the raised code get it back through self. A procedure's failure takes two
 * paths: its text becomes the statement's error, while its code waits in the object until
 * takeRaisedCode fetches it. Date comparison brings both texts to one fixed-width key, so plain
 * byte order is also time order.
 */
#include "platform/db/SqliteFunctions.h"

#include "platform/db/DateText.h"
#include "platform/error/KelError.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// The engine calls these functions from C: nothing may be raised through it, so a failure
// inside one becomes the statement's error.
template <typename Work> void neverRaising(sqlite3_context* ctx, Work&& work)
{
    // The handlers run from the derived types to the general one: KelError and bad_alloc are both
    // std::exception and would be swallowed by its handler if that came first.
    try {
        work();
    } catch (const KelError& e) {
        sqlite3_result_error(ctx, e.description().toUtf8().constData(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "an unknown failure in a function", -1);
    }
}

SqliteFunctions* self(sqlite3_context* ctx)
{
    return static_cast<SqliteFunctions*>(sqlite3_user_data(ctx));
}

void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    neverRaising(ctx, [&] {
        const QByteArray text = SqliteFunctions::nowText().toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because text dies when
        // the lambda ends.
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    });
}

// Reads yyyy-mm-dd from the start of a date text; false when it is not one.
bool datePart(sqlite3_value* v, int part, int* out)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    // The text is asked for before its byte count, since asking may convert the value and the
    // count must be that of the UTF-8 form. The length test comes before s[4] and s[7] are read.
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!s || sqlite3_value_bytes(v) < 10 || s[4] != '-' || s[7] != '-')
        return false;
    // All three fields must be digits whichever part is wanted: "2024-03-05" gives {2024, 3, 5},
    // and part 1 returns 3. Characters after the tenth are not looked at.
    int fields[3] = {0, 0, 0};
    const int offsets[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int k = 0; k < lengths[f]; ++k) {
            const char c = s[offsets[f] + k];
            if (c < '0' || c > '9')
                return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    *out = fields[part];
    return true;
}

// Part picks the field: 0 year, 1 month, 2 day. Null gives Null, while a text that does not start
// like a date fails the statement.
template <int Part> void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int value = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
    } else if (datePart(argv[0], Part, &value)) {
        sqlite3_result_int(ctx, value);
    } else {
        sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.",
                             -1);
    }
}

// Length in characters without the trailing blanks, as the server counts it.
void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    neverRaising(ctx, [&] {
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        QString text = QString::fromUtf8(s, sqlite3_value_bytes(argv[0]));
        // Counts back over blanks at the end only: "ab  " gives 2, " ab" gives 3 and a text of
        // blanks gives 0.
        qsizetype n = text.size();
        while (n > 0 && text[n - 1] == QLatin1Char(' '))
            --n;
        sqlite3_result_int64(ctx, n);
    });
}

void loginFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    neverRaising(ctx, [&] {
        const QByteArray text = self(ctx)->login().toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    });
}

void raiseErrorFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The engine's error carries just the text, so the code is put aside in the object for
    // takeRaisedCode.
    self(ctx)->setRaisedCode(sqlite3_value_int(argv[0]));
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_error(ctx, text ? text : "error raised by a procedure", -1);
}

// The 23 characters "yyyy-mm-dd hh:mm:ss.fff" of a date text ("yyyy-mm-dd", then optionally
// " hh:mm", ":ss" and a fraction, or "T" in place of the blank); false when the text is no date.
bool dateKey(const char* s, int n, char* key)
{
    auto digit = [&](int i) { return i < n && s[i] >= '0' && s[i] <= '9'; };
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!digit(i))
            return false;
    }
    // Parts missing from the text keep the zeros of this pattern: "2024-03-05T10:20" becomes
    // "2024-03-05 10:20:00.000". The "T" is not copied, so both separators give the same key.
    std::memcpy(key, "0000-00-00 00:00:00.000", 23);
    std::memcpy(key, s, 10);
    if (n == 10)
        return true;
    if ((s[10] != ' ' && s[10] != 'T') || n < 16 || !digit(11) || !digit(12) || s[13] != ':' || !digit(14) ||
        !digit(15))
        return false;
    std::memcpy(key + 11, s + 11, 5);
    int i = 16;
    if (i < n && s[i] == ':') {
        if (!digit(17) || !digit(18))
            return false;
        std::memcpy(key + 17, s + 17, 2);
        i = 19;
        if (i < n && s[i] == '.') {
            int f = 0;
            // The first three digits of the fraction fill the key from the left, so ".5" becomes
            // ".500" and ".1239" becomes ".123". A point without a digit is refused.
            for (++i; digit(i); ++i, ++f) {
                if (f < 3)
                    key[20 + f] = s[i];
            }
            if (f == 0)
                return false;
        }
    }
    return i == n;
}

int dateCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return SqliteFunctions::compareDates(lengthA, static_cast<const char*>(a), lengthB,
                                         static_cast<const char*>(b));
}

} // namespace

int SqliteFunctions::compareDates(int lengthA, const char* a, int lengthB, const char* b)
{
    // Each side is replaced by its key on its own, so a text that is no date is compared by its
    // own bytes even against a date. "2024-03-05" and "2024-03-05 00:00:00" get the same key and
    // compare as 0.
    char keyA[23], keyB[23];
    if (dateKey(a, lengthA, keyA)) {
        a = keyA;
        lengthA = 23;
    }
    if (dateKey(b, lengthB, keyB)) {
        b = keyB;
        lengthB = 23;
    }
    const int c = std::memcmp(a, b, size_t(std::min(lengthA, lengthB)));
    // When the common length is equal the shorter text sorts first: "ab" against "abc" gives -1.
    return c != 0 ? c : lengthA - lengthB;
}

bool SqliteFunctions::install(sqlite3* db)
{
    // The deterministic flag lets the engine reuse a result for equal arguments. getdate,
    // sUser_sName and raise_error go without it, because they depend on the clock or the object,
    // or change the object.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(db, "getdate", 0, SQLITE_UTF8, this, getdateFunction, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "YEAR", 1, det, this, datePartFunction<0>, nullptr, nullptr) ==
                   SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "MONTH", 1, det, this, datePartFunction<1>, nullptr, nullptr) ==
                   SQLITE_OK;
    ok = ok &&
         sqlite3_create_function(db, "DAY", 1, det, this, datePartFunction<2>, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "LEN", 1, det, this, lenFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "sUser_sName", 0, SQLITE_UTF8, this, loginFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "raise_error", 2, SQLITE_UTF8, this, raiseErrorFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(db, "KELDATE", SQLITE_UTF8, nullptr, dateCollation) == SQLITE_OK;
    return ok;
}

int SqliteFunctions::takeRaisedCode()
{
    // Reading clears the code, so one raised error is not reported again for a later statement.
    const int code = m_raisedCode;
    m_raisedCode = 0;
    return code;
}

QString SqliteFunctions::nowText()
{
    // The clock is read once for both parts; two readings around midnight could pair the old day
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    return DateText::text(now.date(), now.time());
}
