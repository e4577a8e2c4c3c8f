/*
 * Works out what happens to one department's stock row when it is ticked, adjusted or saved, using
 * only the texts in Row. applyTick and adjust change the row in place, and adjust reports through
 * message numbers instead of raising. write leaves the row alone and turns it into SQL: first the
 * insert, update or delete of the department row, then a movement line with the difference from
 * storedQuantity. The caller must therefore keep storedQuantity and token as they were read with
 * the record.
 */
#include "StockRules.h"

#include "shared/Globals.h"

#include <cmath>

using Globals::SQLInt;

namespace StockRules {

namespace {

const QString Zero = QStringLiteral("0");
const QString One = QStringLiteral("1");
const QString Hundred = QStringLiteral("100");

// Text that cannot be read counts as 0, so an empty quantity box is a stock of 0.
double reading(const QString& text, const NumberCheck::Separators& separators)
{
    return NumberCheck::localeReading(text, separators).value_or(0.0);
}

// The nearest whole number, halves to the even one.
QString whole(double number)
{
    // With the default rounding mode 2.5 gives "2" and 3.5 gives "4".
    return QString::number(static_cast<qint64>(std::nearbyint(number)));
}

// Checks a limit box: false when the adjustment must stop because the text is no number at all.
bool checkLimit(QString& text, double minimum, int refusal, const NumberCheck::Separators& separators,
                Adjustment& result)
{
    // Three outcomes: a valid text passes untouched; a readable but refused one adds the message,
    // is replaced by its rounded number and lets the adjustment go on; an unreadable one adds the
    // message and stops it. The replacement rounds but does not clamp to the range.
    if (NumberCheck::check(text, false, minimum, Largest, separators) == NumberCheck::Valid)
        return true;
    result.messages.push_back(refusal);
    const std::optional<double> number = NumberCheck::localeReading(text, separators);
    if (!number)
        return false;
    text = whole(*number);
    return true;
}

} // namespace

void applyTick(Row& row, bool ticked)
{
    row.ticked = ticked;
    const std::pair<QString*, const QString*> boxes[] = {
        {&row.quantity, &Zero}, {&row.minimum, &One}, {&row.maximum, &Hundred}};
    for (const auto& [box, fallback] : boxes) {
        // Only exact defaults are cleared on unticking: a minimum of "1" goes, a minimum of "5"
        // stays.
        if (ticked && box->isEmpty())
            *box = *fallback;
        else if (!ticked && *box == *fallback)
            box->clear();
    }
}

Adjustment adjust(Row& row, const QString& answer, const NumberCheck::Separators& separators)
{
    Adjustment result;
    // The answer may be negative, to take stock away. It is checked before anything in the row is
    // touched, so a refusal leaves the row as it was.
    if (NumberCheck::check(answer, false, -Largest, Largest, separators) != NumberCheck::Valid) {
        result.messages.push_back(QuantityOutOfRange);
        result.refused = true;
        return result;
    }
    const double stored = reading(row.quantity, separators);
    double total = stored + reading(answer, separators);
    // A total below zero drops the answer but not the checks: 10 with an answer of -15 gives -5,
    // so message 994 is added and the limits are tested against 10.
    if (total < 0) {
        result.messages.push_back(TotalBelowZero);
        total = stored;
    }
    if (!row.minimum.isEmpty()) {
        // An empty box means no limit. Stopping here leaves the quantity box unchanged, because it
        // is written last.
        if (!checkLimit(row.minimum, 0, MinimumNotPositive, separators, result))
            return result;
        // The box is read again since checkLimit may have rewritten it. Falling short of the limit
        // only adds a message; the new quantity is still stored.
        if (reading(row.minimum, separators) > total)
            result.messages.push_back(BelowMinimum);
    }
    if (!row.maximum.isEmpty()) {
        // The lowest maximum accepted is 1, while a minimum may be 0.
        if (!checkLimit(row.maximum, 1, MaximumNotPositive, separators, result))
            return result;
        if (reading(row.maximum, separators) < total)
            result.messages.push_back(AboveMaximum);
    }
    // Fifteen digits keep large totals free of an exponent; the default six would turn 99999999
    // into "1e+08".
    row.quantity = QString::number(total, 'g', 15);
    return result;
}

std::vector<Statement> write(const Row& row, qint64 sampleCode, int department, const QString& userCode)
{
    // A token other than 0 is the sign that the row exists in the database. It chooses between
    // update and insert, and decides whether an unticked row needs a delete.
    const bool stored = SQLInt(row.token, Zero).trimmed() != Zero;
    if (!row.ticked && !stored)
        return {};
    const QString code = QString::number(sampleCode);
    const QString dept = QString::number(department);
    const QString token = SQLInt(row.token, Zero);
    const QString quantity = SQLInt(row.quantity, Zero);
    std::vector<Statement> out;
    if (row.ticked) {
        QString sql = stored ? QStringLiteral("EXEC Vob_SampleDoc_Department_upd $SD_CODE$, $SDP_CODE$, $txt_smpQty$, "
                                              "$txt_smpMin$, $txt_smpMax$, $U_CODE$, $ICONC$")
                             : QStringLiteral("EXEC Vob_SampleDoc_Department_ins $SD_CODE$, $SDP_CODE$, $txt_smpQty$, "
                                              "$txt_smpMin$, $txt_smpMax$, $U_CODE$");
        // The insert text has no $ICONC$, so that last replacement does nothing for it. Empty
        // limits are passed as NULL.
        sql.replace(QStringLiteral("$SD_CODE$"), code, Qt::CaseInsensitive)
            .replace(QStringLiteral("$SDP_CODE$"), dept, Qt::CaseInsensitive)
            .replace(QStringLiteral("$txt_smpQty$"), quantity, Qt::CaseInsensitive)
            .replace(QStringLiteral("$txt_smpMin$"), SQLInt(row.minimum, QStringLiteral("NULL")), Qt::CaseInsensitive)
            .replace(QStringLiteral("$txt_smpMax$"), SQLInt(row.maximum, QStringLiteral("NULL")), Qt::CaseInsensitive)
            .replace(QStringLiteral("$U_CODE$"), userCode, Qt::CaseInsensitive)
            .replace(QStringLiteral("$ICONC$"), token, Qt::CaseInsensitive);
        // Only an update must touch exactly one row, since its token may be out of date; an insert
        // has no earlier row to compare with.
        out.push_back({sql, stored});
    } else {
        QString sql = QStringLiteral("EXEC Vob_SampleDoc_Department_del $SD_CODE$, $SDP_CODE$, $ICONC$");
        sql.replace(QStringLiteral("$SD_CODE$"), code, Qt::CaseInsensitive)
            .replace(QStringLiteral("$SDP_CODE$"), dept, Qt::CaseInsensitive)
            .replace(QStringLiteral("$ICONC$"), token, Qt::CaseInsensitive);
        out.push_back({sql, true});
    }

    // The movement is the new quantity minus the one read with the record. Stored 10 and box 15
    // give 5 with a total of 15; unticking that row gives -10 with a total of 0.
    const qint64 before = SQLInt(row.storedQuantity, Zero).trimmed().toLongLong();
    const bool holds = row.ticked && !row.quantity.trimmed().isEmpty();
    const qint64 after = holds ? SQLInt(row.quantity, Zero).trimmed().toLongLong() : 0;
    // A removed row holds nothing afterwards, whatever its box still shows.
    const QString total = row.ticked ? quantity : QStringLiteral(" 0");
    QString movement = QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins NULL,$SD_CODE$,$SDP_CODE$,$QTY$,$QTY_TOTAL$,$U_CODE$");
    // The closing dollar sign keeps $QTY$ from matching inside $QTY_TOTAL$, so the order of these
    // two does not matter.
    movement.replace(QStringLiteral("$SD_CODE$"), code, Qt::CaseInsensitive)
        .replace(QStringLiteral("$SDP_CODE$"), dept, Qt::CaseInsensitive)
        .replace(QStringLiteral("$QTY$"), SQLInt(QString::number(after - before), QStringLiteral("NULL")),
                 Qt::CaseInsensitive)
        .replace(QStringLiteral("$QTY_TOTAL$"), total, Qt::CaseInsensitive)
        .replace(QStringLiteral("$U_CODE$"), userCode, Qt::CaseInsensitive);
    // The movement follows the department statement and is added even when the difference is 0.
    out.push_back({movement, false});
    return out;
}

} // namespace StockRules
