#include "controls/grid/KelColumn.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "controls/grid/KelGrid.h"
#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/text/CodePages.h"
#include "platform/text/TextFormat.h"

#include <QHash>
#include <QLocale>
#include <QPixmap>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

// The locale's separators and the number patterns read so far, for one block of rows.
struct KelColumn::FormattingBlock::Facts
{
    // A number pattern made of digit places alone ("###0", "#,##0.00", "0.0"), as read once.
    struct Places
    {
        int minInt = 0;
        int minFrac = 0;
        int maxFrac = 0;
        bool grouping = false;
        bool point = false;
    };

    QString decimalPoint;
    QString groupSeparator;
    QString negativeSign;
    QHash<QString, std::optional<Places>> patterns;
};

namespace {

using PlacesPattern = KelColumn::FormattingBlock::Facts::Places;

thread_local KelColumn::FormattingBlock::Facts* t_facts = nullptr;

const QString kPartSeparator = QStringLiteral("\u00AE\u00A9");
const QString kShownDateFormat = QStringLiteral("dd\\/mm\\/yyyy");

void putDigits(char16_t*& at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = char16_t(u'0' + value % 10);
    at += digits;
}

// The two patterns of every date column (the shown day and the sortable copy), written straight
// from the fields: walking the pattern for each cell costs more than the rest of a row's copy.
// Anything else goes to the general formatter.
bool appendFixedDate(const Value& value, const QString& pattern, QString& out)
{
    if (!value.isDate())
        return false;
    const bool sortable = pattern == KelColumn::SortDateFormat;
    if (!sortable && pattern != kShownDateFormat)
        return false;
    const QTime t = value.timePart();
    int year = 0, month = 0, day = 0;
    value.datePart().getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return false;
    char16_t text[17];
    char16_t* at = text;
    if (sortable) {
        putDigits(at, year, 4);
        putDigits(at, month, 2);
        putDigits(at, day, 2);
        *at++ = u' ';
        putDigits(at, t.hour(), 2);
        *at++ = u':';
        putDigits(at, t.minute(), 2);
        *at++ = u':';
        putDigits(at, t.second(), 2);
    } else {
        putDigits(at, day, 2);
        *at++ = u'/';
        putDigits(at, month, 2);
        *at++ = u'/';
        putDigits(at, year, 4);
    }
    out.append(reinterpret_cast<const QChar*>(text), at - text);
    return true;
}

// A number as the value's own text shows it (up to 15 significant digits, the locale's decimal
// separator). A number that is a decimal of at most 4 places and 15 digits is written from its
// digits: such a decimal survives the trip through a double unchanged, so this is the text the
// general conversion gives, at a fraction of its cost. Every other number goes the general way.
void appendNumber(double d, QString& out)
{
    static const double scales[] = {1, 10, 100, 1000, 10000};
    if (std::isfinite(d) && !(d == 0 && std::signbit(d)) && std::fabs(d) < 1e15) {
        for (int places = 0; places <= 4; ++places) {
            const double scaled = d * scales[places];
            if (std::fabs(scaled) >= 1e15)
                break;
            const qint64 n = qint64(std::llround(scaled));
            if (double(n) / scales[places] != d)
                continue;
            // Written backwards from the last digit: at most 15 digits, a point and a sign.
            char16_t text[20];
            char16_t* at = text + 20;
            qint64 rest = n < 0 ? -n : n;
            for (int digit = 0; digit <= places || rest > 0; ++digit) {
                if (digit == places && places > 0)
                    *--at = (t_facts ? t_facts->decimalPoint : QLocale().decimalPoint()).at(0).unicode();
                *--at = char16_t(u'0' + rest % 10);
                rest /= 10;
            }
            if (n < 0)
                *--at = u'-';
            out.append(reinterpret_cast<const QChar*>(at), text + 20 - at);
            return;
        }
    }
    out += Value(d).toString();
}

std::optional<PlacesPattern> placesPattern(const QString& pattern)
{
    if (pattern.isEmpty() || (pattern.at(0) != QLatin1Char('#') && pattern.at(0) != QLatin1Char('0')))
        return std::nullopt;
    PlacesPattern p;
    int intPlaces = 0;
    int firstZero = -1;
    int lastFracZero = -1;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('.') && !p.point) {
            p.point = true;
        } else if (c == QLatin1Char(',') && !p.point) {
            p.grouping = true;
        } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (p.point) {
                if (c == QLatin1Char('0'))
                    lastFracZero = p.maxFrac;
                ++p.maxFrac;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = intPlaces;
                ++intPlaces;
            }
        } else {
            return std::nullopt;
        }
    }
    if (p.maxFrac > 6)
        return std::nullopt;
    p.minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    p.minFrac = lastFracZero + 1;
    return p;
}

// A number that is a decimal of no more places than the pattern shows (and 15 digits at most)
// needs no rounding, so its digits are placed straight into the pattern; this is the text the
// general formatter gives, at a fraction of its cost. Any other number or pattern goes the
// general way.
bool appendPlaces(const Value& value, const QString& pattern, QString& out)
{
    if (value.type() != Value::Type::Double && value.type() != Value::Type::Long)
        return false;
    std::optional<PlacesPattern> read;
    const std::optional<PlacesPattern>* p = &read;
    if (t_facts) {
        auto known = t_facts->patterns.find(pattern);
        if (known == t_facts->patterns.end())
            known = t_facts->patterns.insert(pattern, placesPattern(pattern));
        p = &*known;
    } else {
        read = placesPattern(pattern);
    }
    if (!*p)
        return false;
    const PlacesPattern& places = **p;
    static const qint64 scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double d = value.toDouble();
    const double scale = double(scales[places.maxFrac]);
    if (!std::isfinite(d) || std::fabs(d * scale) >= 1e15)
        return false;
    const qint64 n = qint64(std::llround(d * scale));
    if (double(n) / scale != d)
        return false;
    const qint64 whole = (n < 0 ? -n : n) / scales[places.maxFrac];
    const qint64 part = (n < 0 ? -n : n) % scales[places.maxFrac];
    const QLocale locale;
    const QString group = !places.grouping ? QString()
                          : t_facts        ? t_facts->groupSeparator
                                           : locale.groupSeparator();
    // The whole part's digits with leading zeros up to minInt, grouped in threes from the right.
    char16_t digits[20];
    int count = 0;
    for (qint64 rest = whole; rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    const int shownDigits = std::max(count, places.minInt);
    QString& text = out;
    if (n < 0)
        text += t_facts ? t_facts->negativeSign : locale.negativeSign();
    // The whole part is put together apart and added at once; at most 40 digits with separators
    // of up to two characters fit.
    char16_t run[128];
    int used = 0;
    const bool fits = shownDigits <= 40 && group.size() <= 2;
    for (int i = shownDigits - 1; i >= 0; --i) {
        const char16_t digit = i < count ? digits[i] : u'0';
        if (fits)
            run[used++] = digit;
        else
            text += QChar(digit);
        if (places.grouping && i > 0 && i % 3 == 0) {
            if (!fits)
                text += group;
            else
                for (const QChar g : group)
                    run[used++] = g.unicode();
        }
    }
    text.append(reinterpret_cast<const QChar*>(run), used);
    if (places.point) {
        // The fraction's places, less the trailing zeros beyond minFrac.
        char16_t frac[8];
        qint64 rest = part;
        for (int i = places.maxFrac - 1; i >= 0; --i, rest /= 10)
            frac[i] = char16_t(u'0' + rest % 10);
        int shown = places.maxFrac;
        while (shown > places.minFrac && frac[shown - 1] == u'0')
            --shown;
        text += t_facts ? t_facts->decimalPoint : locale.decimalPoint();
        text.append(reinterpret_cast<const QChar*>(frac), shown);
    }
    return true;
}

// A pattern has nothing to show of a null value; the cell keeps what it had.
void appendWith(const Value& value, const QString& pattern, QString& out)
{
    if (value.isNull())
        throw KelError::runtime(KelErrors::InvalidUseOfNull);
    if (appendFixedDate(value, pattern, out) || appendPlaces(value, pattern, out))
        return;
    out += TextFormat::format(value, pattern);
}

// The value's own text; a whole number's digits are written in place.
void appendOwnText(const Value& value, QString& out)
{
    if (value.type() == Value::Type::Long) {
        const qint64 n = value.toLong();
        char16_t text[24];
        char16_t* at = text + 24;
        quint64 rest = n < 0 ? 0 - quint64(n) : quint64(n);
        do {
            *--at = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (n < 0)
            *--at = u'-';
        out.append(reinterpret_cast<const QChar*>(at), text + 24 - at);
        return;
    }
    out += value.toString();
}

bool isCustom(const QString& format)
{
    return format.size() == 6 && format.compare(QLatin1String("CUSTOM"), Qt::CaseInsensitive) == 0;
}

// The leading number of a text, as the runtime's Val reads it: blanks skipped, a sign, digits
// with a point as decimal separator; reading stops at the first other character.
double leadingNumberAnyDigits(const QString& text)
{
    QString digits;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        digits += text.at(i++);
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    bool ok = false;
    const double d = digits.toDouble(&ok);
    return ok ? d : 0.0;
}

// The same, read in place for the usual shape of a cell - a sign, ASCII digits, and a point with
// digits after it - where the text conversion would give the same number.
double leadingNumber(const QString& text)
{
    char digits[64];
    int n = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        digits[n++] = char(text.at(i++).unicode());
    int whole = 0;
    int fraction = -1; // digits after the point; -1 without a point
    for (; i < text.size() && n < 62; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digits[n++] = char(c);
            if (fraction < 0)
                ++whole;
            else
                ++fraction;
        } else if (c == u'.' && fraction < 0) {
            digits[n++] = '.';
            fraction = 0;
        } else {
            if (c > 127 || n >= 62)
                return leadingNumberAnyDigits(text); // another digit of Unicode, or very long
            break;
        }
    }
    if (i < text.size() && n >= 62)
        return leadingNumberAnyDigits(text);
    if (whole == 0 || fraction == 0)
        return leadingNumberAnyDigits(text);
    const char* begin = digits[0] == '+' ? digits + 1 : digits;
    double d = 0;
    const auto [end, error] = std::from_chars(begin, digits + n, d);
    // A zero keeps the text conversion's sign.
    if (error != std::errc() || end != digits + n || d == 0)
        return leadingNumberAnyDigits(text);
    return d;
}

// A cell's number as Value::toDouble reads its text, read in place when the text is a sign, digits
// and at most one decimal separator of the locale followed by digits; nullopt for any other text.
std::optional<double> plainNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 40)
        return std::nullopt;
    const QChar point = (t_facts ? t_facts->decimalPoint : QLocale().decimalPoint()).at(0);
    char digits[48];
    int n = 0;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('-'))
        digits[n++] = char(text.at(i++).unicode());
    int whole = 0;
    int fraction = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            digits[n++] = char(c.unicode());
            fraction < 0 ? ++whole : ++fraction;
        } else if (c == point && fraction < 0) {
            digits[n++] = '.';
            fraction = 0;
        } else {
            return std::nullopt;
        }
    }
    if (whole == 0 || fraction == 0)
        return std::nullopt;
    double d = 0;
    const auto [end, error] = std::from_chars(digits, digits + n, d);
    if (error != std::errc() || end != digits + n || d == 0)
        return std::nullopt;
    return d;
}

// Compares two cell values as variants: numbers as numbers, dates as dates, text by code.
int compareValues(const Value& a, const Value& b)
{
    const bool aNum = a.type() == Value::Type::Long || a.type() == Value::Type::Double ||
                      a.type() == Value::Type::Bool || a.type() == Value::Type::Date;
    const bool bNum = b.type() == Value::Type::Long || b.type() == Value::Type::Double ||
                      b.type() == Value::Type::Bool || b.type() == Value::Type::Date;
    if (aNum && bNum) {
        const double x = a.isDate() ? a.toOleDate() : a.toDouble();
        const double y = b.isDate() ? b.toOleDate() : b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = a.toString();
    const QString y = b.toString();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

const QString KelColumn::SortDateFormat = QStringLiteral("yyyymmdd Hh:Nn:Ss");

KelColumn::FormattingBlock::FormattingBlock() : m_facts(std::make_unique<Facts>()), m_outer(t_facts)
{
    const QLocale locale;
    m_facts->decimalPoint = locale.decimalPoint();
    m_facts->groupSeparator = locale.groupSeparator();
    m_facts->negativeSign = locale.negativeSign();
    t_facts = m_facts.get();
}

KelColumn::FormattingBlock::~FormattingBlock()
{
    t_facts = m_outer;
}

void KelColumn::setKey(bool key)
{
    m_key = key;
    if (Grid)
        Grid->UpdateKeyCount();
}

bool KelColumn::isDataRow(int al_row) const
{
    return FlexGrid && al_row >= 0 && al_row + 1 < FlexGrid->rows() && FlexGrid->fixedRows() > 0;
}

int KelColumn::Width() const
{
    return FlexGrid ? FlexGrid->colWidth(ColumnIndex) : 0;
}

void KelColumn::setWidth(int twips)
{
    if (FlexGrid)
        FlexGrid->setColWidth(ColumnIndex, twips);
}

QString KelColumn::Title() const
{
    return FlexGrid ? FlexGrid->textMatrix(0, ColumnIndex) : QString();
}

void KelColumn::setTitle(const QString& title)
{
    if (FlexGrid)
        FlexGrid->setTextMatrix(0, ColumnIndex, title);
}

QString KelColumn::formatText(const Value& value)
{
    QString text;
    appendText(value, text);
    return text;
}

void KelColumn::appendText(const Value& value, QString& out)
{
    const bool custom = isCustom(FormatString);
    switch (FieldType) {
    case TypeFloat:
    case TypeDouble:
        if (FormatString.isEmpty())
            return appendNumber(value.toDouble(), out);
        if (custom)
            return void(out += Grid->GetCustomFormat(value, this));
        return appendWith(value, FormatString, out);
    case TypeDate:
        if (custom)
            return void(out += Grid->GetCustomFormat(value, this));
        // An empty date stays empty in both cells, so it reads back as null.
        if (value.isBlank() || (value.isNumeric() && value.toDouble() == 0.0) ||
            (value.isDate() && value.toOleDate() == 0.0))
            return;
        return appendWith(value, FormatString.isEmpty() ? kShownDateFormat : FormatString, out);
    case TypeCodePageText: {
        const Value converted(CodePages::fromUnicode(value.toString(), Grid->Codepage()));
        if (FormatString.isEmpty())
            return appendOwnText(converted, out);
        if (custom)
            return void(out += Grid->GetCustomFormat(converted, this));
        return appendWith(converted, FormatString, out);
    }
    case TypeBool:
        if (FormatString.isEmpty())
            return void(out += (!value.isNull() && value.toBool()) ? u'Y' : u'N');
        if (custom)
            return void(out += Grid->GetCustomFormat(value, this));
        return appendWith(value, FormatString, out);
    default:
        if (FormatString.isEmpty())
            return appendOwnText(value, out);
        if (custom)
            return void(out += Grid->GetCustomFormat(value, this));
        return appendWith(value, FormatString, out);
    }
}

bool KelColumn::setPictureCell(int al_row, const Value& av_Value)
{
    const int savedRow = FlexGrid->row();
    const int savedCol = FlexGrid->col();
    FlexGrid->setRow(al_row + 1);
    FlexGrid->setCol(ColumnIndex);
    FlexGrid->setCellPictureAlignment(Flex::AlignCenterCenter);
    FlexGrid->setCellPicture(QPixmap());
    QString text;
    if (!av_Value.isEmpty() && !(av_Value.isString() && av_Value.toString().isEmpty())) {
        // From the split on, a failure leaves the cell as far as it got and the store succeeds.
        GridContract::orLog("SetData", [&] {
            const QString raw = av_Value.toString();
            const QString name = raw.split(kPartSeparator).value(0);
            const QPixmap picture(QStringLiteral(":/bitmaps/") + name);
            if (!picture.isNull())
                FlexGrid->setCellPicture(picture);
            FlexGrid->setCellFontName(QStringLiteral("Arial"));
            FlexGrid->setCellFontSize(40);
            text = QString(100, QLatin1Char(' ')) + raw;
        });
    }
    FlexGrid->setTextMatrix(al_row + 1, ColumnIndex, text);
    if (savedRow != 0 && savedCol != 0) {
        FlexGrid->setRow(savedRow);
        FlexGrid->setCol(savedCol);
    }
    return true;
}

bool KelColumn::SetData(int al_row, const Value& av_Value)
{
    if (!FlexGrid || !Grid || !isDataRow(al_row))
        return false;
    return GridContract::orResult(false, [&] {
        if (FieldType == TypeBitmap)
            return setPictureCell(al_row, av_Value);
        const QString text = formatText(av_Value);
        if (SortSystemColumn) {
            if (FieldType == TypeDate && !isCustom(FormatString) && text.isEmpty())
                FlexGrid->setTextMatrix(al_row + 1, SortSystemColumn->ColumnIndex, QString());
            else
                // The sort column converts a code-page column itself, so it is handed the value as given.
                SortSystemColumn->SetData(al_row, av_Value);
        }
        FlexGrid->setTextMatrix(al_row + 1, ColumnIndex, text);
        return true;
    });
}

bool KelColumn::PlainTexts(const Value& av_Value, QString& out, qsizetype& textEnd)
{
    if (!FlexGrid || !Grid || FieldType == TypeBitmap || isCustom(FormatString))
        return false;
    KelColumn* sort = SortSystemColumn;
    if (sort && (sort->FieldType == TypeBitmap || isCustom(sort->FormatString) || sort->SortSystemColumn))
        return false;
    try {
        const qsizetype start = out.size();
        appendText(av_Value, out);
        textEnd = out.size();
        // An empty date leaves its sort cell empty too.
        if (sort && !(FieldType == TypeDate && textEnd == start))
            sort->appendText(av_Value, out);
        return true;
    } catch (const KelError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

Value KelColumn::GetData(int al_row) const
{
    if (!FlexGrid || !isDataRow(al_row))
        return Value();
    return GridContract::orResult(Value(), [&] {
        const Value source = SortSystemColumn ? SortSystemColumn->GetData(al_row)
                                              : Value(FlexGrid->textMatrix(al_row + 1, ColumnIndex));
        switch (FieldType) {
        case TypeInt: {
            const double d = leadingNumber(source.toString());
            const double r = std::nearbyint(d);
            if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
                return Value();
            return Value(int(r));
        }
        case TypeFloat:
        case TypeDouble:
            if (source.isString())
                if (const std::optional<double> d = plainNumber(source.toString()))
                    return Value(*d);
            return Value(source.toDouble());
        case TypeDate: {
            const QString t = source.toString();
            // An empty date cell is a missing date: it reads as null so that it is stored back as NULL.
            if (t.isEmpty())
                return Value::null();
            const QStringView v(t);
            bool ok1 = false, ok2 = false, ok3 = false, ok4 = false, ok5 = false, ok6 = false;
            const QDate date(v.mid(0, 4).toInt(&ok1), v.mid(4, 2).toInt(&ok2), v.mid(6, 2).toInt(&ok3));
            const QTime time(v.mid(9, 2).toInt(&ok4), v.mid(12, 2).toInt(&ok5), v.mid(15, 2).toInt(&ok6));
            if (!(ok1 && ok2 && ok3 && ok4 && ok5 && ok6) || !date.isValid() || !time.isValid())
                return Value();
            // The wall-clock fields as they are: a local date-time would consult the time-zone rules.
            return Value(date, time);
        }
        case TypeBool: {
            const QString t = source.toString();
            // An empty flag cell is an unset flag.
            if (t.isEmpty() || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
                return Value(false);
            return Value(true);
        }
        case TypeBitmap:
            return Value(source.toString().trimmed());
        default:
            return source;
        }
    });
}

bool KelColumn::Sort()
{
    if (!FlexGrid || !Grid)
        return false;
    if (m_sortDirection == SortNone)
        return false;
    if (m_sortDirection != SortAscending && m_sortDirection != SortDescending)
        return true;
    // Moving the current cell onto the key column must not be undone by the grid's own
    // selection handling before the surface sorts.
    const auto mute = internalUpdate(*Grid);
    return GridContract::orResult(false, [&] {
        const int col = SortSystemColumn ? SortSystemColumn->ColumnIndex : ColumnIndex;
        FlexGrid->setCol(col);
        FlexGrid->setColSel(col);
        FlexGrid->setRowSel(FlexGrid->row());
        int code = Flex::SortTextAscending;
        if (FieldType == TypeUnknown)
            code = Flex::SortGenericAscending;
        else if (FieldType >= TypeInt && FieldType <= TypeDouble)
            code = Flex::SortNumericAscending;
        // Each descending code follows its ascending one.
        FlexGrid->sort(m_sortDirection == SortAscending ? code : code + 1);
        return true;
    });
}

void KelColumn::setSortDirection(int direction)
{
    m_sortDirection = direction;
    if (!FlexGrid)
        return;
    const int savedRow = FlexGrid->row();
    const int savedCol = FlexGrid->col();
    GridContract::orLog("SortDirection", [&] {
        FlexGrid->setRow(0);
        FlexGrid->setCol(ColumnIndex);
        FlexGrid->setCellPictureAlignment(Flex::AlignRightCenter);
        if (direction == SortNone)
            FlexGrid->setCellPicture(QPixmap());
        else if (direction == SortAscending)
            FlexGrid->setCellPicture(QPixmap(QStringLiteral(":/bitmaps/ASC")));
        else if (direction == SortDescending)
            FlexGrid->setCellPicture(QPixmap(QStringLiteral(":/bitmaps/DESC")));
    });
    // The current cell comes back also when a step failed.
    FlexGrid->setRow(savedRow);
    FlexGrid->setCol(savedCol);
}

bool KelColumn::skipped(int al_row, bool dataRowsOnly) const
{
    return dataRowsOnly && Grid && Grid->isTotalRow(al_row);
}

Value KelColumn::extreme(int& al_RowIndex, bool greatest, bool dataRowsOnly) const
{
    return GridContract::orResult(Value(), [&] {
        const int rows = Grid ? Grid->Rows() : 0;
        Value best;
        bool found = false;
        for (int r = 0; r < rows; ++r) {
            if (skipped(r, dataRowsOnly))
                continue;
            const Value v = GetData(r);
            // An empty date reads as null, which has no place in an order: it is passed over, and
            // a column of nothing but empty dates has no extreme.
            if (v.isNull())
                continue;
            const int c = found ? compareValues(v, best) : 0;
            if (!found || (greatest ? c > 0 : c < 0)) {
                best = v;
                found = true;
                al_RowIndex = r;
            }
        }
        return best;
    });
}

Value KelColumn::GetMax(int& al_RowIndex, bool ab_DataRowsOnly) const
{
    return extreme(al_RowIndex, true, ab_DataRowsOnly);
}

Value KelColumn::GetMin(int& al_RowIndex, bool ab_DataRowsOnly) const
{
    return extreme(al_RowIndex, false, ab_DataRowsOnly);
}

Value KelColumn::GetSum(bool ab_DataRowsOnly) const
{
    return GridContract::orResult(Value(), [&] {
        if (FieldType < TypeInt || FieldType > TypeDouble)
            return Value(0);
        const int rows = Grid ? Grid->Rows() : 0;
        if (FieldType == TypeInt) {
            qint64 sum = 0;
            for (int r = 0; r < rows; ++r)
                if (!skipped(r, ab_DataRowsOnly))
                    sum += GetData(r).toLong();
            return Value(sum);
        }
        double sum = 0;
        for (int r = 0; r < rows; ++r)
            if (!skipped(r, ab_DataRowsOnly))
                sum += GetData(r).toDouble();
        return Value(sum);
    });
}

Value KelColumn::CalculateMeasure(const Value& av_Sum, const Value& av_Count) const
{
    return GridContract::orResult(Value("ERR"), [&] {
        switch (Measure) {
        case MeasureSum:
            return av_Sum;
        case MeasureAverage:
            if (av_Count.toDouble() > 0)
                return Value(av_Sum.toDouble() / av_Count.toDouble());
            return Value("ERR");
        case MeasureCount:
            return av_Count;
        default:
            return Value("N/A");
        }
    });
}

void KelColumn::Merge()
{
    if (!FlexGrid)
        return;
    FlexGrid->setMergeCells(Flex::MergeRestrictColumns);
    FlexGrid->setMergeCol(ColumnIndex, true);
}

void KelColumn::DeleteRow(int al_row)
{
    if (FlexGrid && al_row >= 0 && al_row + 1 < FlexGrid->rows())
        FlexGrid->removeItem(al_row + 1);
}

long KelColumn::GetCharSetFromCodePage(long al_CodePage)
{
    return CodePages::charSetFromCodePage(int(al_CodePage));
}

long KelColumn::GetCodePageFromLCID(long al_LCID)
{
    return CodePages::codePageFromLcid(int(al_LCID));
}

long KelColumn::GetLCIDFromCodePage(long al_CodePage)
{
    return CodePages::lcidFromCodePage(int(al_CodePage));
}

long KelColumn::DetectCodePageFromUnicode(const QString& av_String)
{
    return CodePages::detectFromUnicode(av_String);
}

QString KelColumn::ConvertCodePageFromUnicode(const QString& av_Text, long al_CodePage)
{
    return CodePages::fromUnicode(av_Text, int(al_CodePage));
}

QString KelColumn::ConvertCodePageFromAnsi(const QString& av_Text, long al_CodePage)
{
    return CodePages::fromAnsi(av_Text, int(al_CodePage));
}

QString KelColumn::UCaseInternational(const QString& av_Text, long al_CodePage)
{
    return CodePages::upperInternational(av_Text, int(al_CodePage));
}

QString KelColumn::LCaseInternational(const QString& av_Text, long al_CodePage)
{
    return CodePages::lowerInternational(av_Text, int(al_CodePage));
}
