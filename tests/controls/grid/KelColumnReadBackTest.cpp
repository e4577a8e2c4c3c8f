// A number cell is read back in place when its text has the usual shape; any other text goes the
// general way. Both must give what the general way gives for every text: each case writes texts
// straight onto the surface and compares the column's reading with the text conversions the grid
// reads with otherwise (the number of a text as a value converts it, the leading number of a
// whole-number column as the runtime's Val reads it).
#include "GridFixture.h"

#include "platform/flexgrid/FlexGrid.h"

#include <QLocale>
#include <cmath>

namespace {

// The leading number as the runtime's Val reads it: blanks, a sign, digits and one point.
double valReading(const QString& text)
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

// Both readings as text, so that a sign of zero and NaN compare too; a reading that fails is
// Empty, as GetData answers for a text it cannot read.
std::string reading(const std::function<Value()>& read)
{
    try {
        const Value v = read();
        if (v.isEmpty())
            return "Empty";
        const double d = v.toDouble();
        return (QString::number(d, 'g', 17) + (std::signbit(d) ? QStringLiteral(" (signed)") : QString()))
            .toStdString();
    } catch (const std::exception&) {
        return "Empty";
    }
}

class KelColumnReadBack : public GridFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KelColumnReadBack, NumberCellsReadAsTheGeneralConversionReadsThem)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    const QStringList texts = {"0",
                               "-0",
                               "00",
                               "7",
                               "-7",
                               "+7",
                               "007",
                               "12.5",
                               "12,5",
                               "-12.50",
                               "1.234,5",
                               "1,234.5",
                               "1.234",
                               ".5",
                               "5.",
                               "-",
                               "+",
                               ".",
                               "",
                               " 12",
                               "12 ",
                               "1e5",
                               "1E+05",
                               "inf",
                               "nan",
                               "Infinity",
                               "0x10",
                               "123456789012345678901234567890",
                               "0.1000000000000000055511151231257827",
                               "9007199254740993",
                               "12\u00A0345",
                               "\u0661\u0662",
                               "12abc",
                               "abc",
                               "1.2.3",
                               "1,,2",
                               "\u221212",
                               "--1",
                               "3.14159265358979"};
    ASSERT_TRUE(grid->SetColumns(
        defs({colDef({"F", "1500", "0", "F", "F", "FLOAT"}), colDef({"I", "1500", "0", "I", "I", "INT"})})));
    int rows = int(texts.size());
    grid->setRows(rows);
    KelColumn* floats = grid->Columns(0);
    KelColumn* whole = grid->Columns(1);
    for (int r = 0; r < texts.size(); ++r) {
        grid->Grid->setTextMatrix(r + 1, floats->ColumnIndex, texts[r]);
        grid->Grid->setTextMatrix(r + 1, whole->ColumnIndex, texts[r]);
    }
    for (int r = 0; r < texts.size(); ++r) {
        const QString& text = texts[r];
        EXPECT_EQ(reading([&] { return floats->GetData(r); }),
                  reading([&] { return Value(Value(text).toDouble()); }))
            << "FLOAT column, \"" << text.toStdString() << "\"";
        const double val = std::nearbyint(valReading(text));
        EXPECT_EQ(reading([&] { return whole->GetData(r); }),
                  reading([&] { return std::fabs(val) < 2147483648.0 ? Value(int(val)) : Value(); }))
            << "INT column, \"" << text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, KelColumnReadBack,
                         ::testing::Values("C", "de_DE", "fr_FR", "en_US", "ar_EG"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
