// The catalogue's rules apart from its widgets: the number check under three locales, the rights
// read from their configuration values, the toolbar buttons they offer and the sample list's request.

#include "catalogue/CatalogueRequests.h"
#include "catalogue/CatalogueRights.h"
#include "catalogue/NumberCheck.h"
#include "platform/error/KelError.h"

#include <gtest/gtest.h>

namespace {

const NumberCheck::Separators English{QStringLiteral("."), QStringLiteral(","), QStringLiteral("$")};
const NumberCheck::Separators Dutch{QStringLiteral(","), QStringLiteral("."), QStringLiteral("\u20AC")};
const NumberCheck::Separators French{QStringLiteral(","), QStringLiteral("\u202F"), QStringLiteral("\u20AC")};

struct NumberCase
{
    const char* text;
    bool decimals;
    int english;
    int dutch;
    int french;
};

TEST(CatalogueNumberCheck, ReadsByTheLocaleAndRefusesWhatIsNoPlainNumber)
{
    using namespace NumberCheck;
    // With decimals false, a decimal part is NotPlain even when it is zero: 5.0 is refused, and so
    // is 1,000 where the comma is the decimal sign, while in English it is NotANumber. The point
    // in 12.5 is accepted under all three locales. Exponents are refused here, although
    // plainReading further down follows them.
    const NumberCase cases[] = {
        {"12.5", true, Valid, Valid, Valid},
        {"12,5", true, NotANumber, Valid, Valid},
        {"1,000", true, NotANumber, Valid, Valid}, // a decimal comma where the locale has one
        {"1,000", false, NotANumber, NotPlain, NotPlain},
        {"1e3", true, NotANumber, NotANumber, NotANumber},
        {"1E3", false, NotANumber, NotANumber, NotANumber},
        {"5.0", false, NotPlain, NotPlain, NotPlain},
        {"5", false, Valid, Valid, Valid},
        {"-1", false, OutOfRange, OutOfRange, OutOfRange},
        {"10000000", false, OutOfRange, OutOfRange, OutOfRange},
        {"9999999", false, Valid, Valid, Valid},
        {"0", false, Valid, Valid, Valid},
        {"abc", true, NotANumber, NotANumber, NotANumber},
        {"", true, NotANumber, NotANumber, NotANumber},
        {"(5)", true, NotPlain, NotPlain, NotPlain}, // the locale's negative form
        {"$5", true, NotPlain, NotANumber, NotANumber},
        {" 7 ", false, Valid, Valid, Valid},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Both limits belong to the range: 0 and 9999999 are Valid, -1 and 10000000 are
        // OutOfRange.
        EXPECT_EQ(check(text, c.decimals, 0, 9999999, English), c.english) << "English";
        EXPECT_EQ(check(text, c.decimals, 0, 9999999, Dutch), c.dutch) << "Dutch";
        EXPECT_EQ(check(text, c.decimals, 0, 9999999, French), c.french) << "French";
    }
}

TEST(CatalogueNumberCheck, PlainReadingStopsAtTheFirstCharacterThatCannotGoOn)
{
    // Blanks are skipped even between digits (" 1 2" is 12), D works as an exponent like e (3D1 is
    // 3 times 10, or 30), an exponent without digits is dropped (1e is 1), and a second point ends
    // the number (1.2.3 is 1.2). Text that does not start with a number gives 0 rather than an
    // error.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {"2e2", 200}, {"1e", 1},         {"3D1", 30}, {"5e-1x", 0.5}, {" 1 2", 12},
        {"3abc", 3},    {"abc", 0},   {"-4.25x", -4.25}, {"", 0},     {"1.2.3", 1.2},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(NumberCheck::plainReading(QString::fromUtf8(text)), value) << text;
}

// ---- Rights -------------------------------------------------------------------------------------

struct RightCase
{
    const char* label;
    const char* admin;
    const char* tran;
    const char* stock;
    int user;
    int flags;
    const char* languages;
    int department;
    int error; // 0: read without error
};

TEST(CatalogueRights, FlagsLanguagesAndDepartmentFollowTheThreeKeys)
{
    // Entries are read in order up to the user's own. A malformed one before it therefore raises
    // an error, such as x before user 1, or 3 with no second field before user 11, while one
    // behind it is not reached. Flags add up, 1 + 4 = 5 and 2 + 4 = 6, except that an
    // administrator with a translator entry stays 1 and still receives the languages.
    const RightCase cases[] = {
        {"administrator", "7\u00AE\u00A91", "", "", 1, 1, "", 0, 0},
        {"administrator with a translator entry stays 1", "1", "1\u00AEDF", "", 1, 1, "DF", 0, 0},
        {"translator", "1", "3\u00AED\u00AE\u00A911\u00AEDF", "", 11, 2, "DF", 0, 0},
        {"first matching translator entry wins", "1", "11\u00AED\u00AE\u00A911\u00AEF", "", 11, 2, "D", 0, 0},
        {"three fields before the user's", "1", "3\u00AED\u00AEF\u00AE\u00A911\u00AEDF", "", 11, 0, "", 0,
         KelErrors::ApplicationError},
        {"entry without a field before the user's", "1", "3\u00AE\u00A911\u00AEDF", "", 11, 0, "", 0,
         KelErrors::ApplicationError},
        {"an empty language list", "1", "3\u00AE\u00AE\u00A911\u00AEDF", "", 3, 2, "", 0, 0},
        {"bad entry after the user's is not read", "1", "11\u00AEDF\u00AE\u00A93", "", 11, 2, "DF", 0, 0},
        {"stock manager", "1", "", "2\u00AE1\u00AE\u00A93\u00AE2", 3, 4, "", 2, 0},
        {"administrator and stock manager", "3", "", "3\u00AE2", 3, 5, "", 2, 0},
        {"translator and stock manager", "1", "3\u00AEd", "3\u00AE2", 3, 6, "d", 2, 0},
        {"duplicates: the first counts", "1", "", "3\u00AE2\u00AE\u00A93\u00AE9", 3, 4, "", 2, 0},
        {"empty values hold no entry", "", "", "", 1, 0, "", 0, 0},
        {"plain user", "1", "11\u00AEDF", "2\u00AE1", 12, 0, "", 0, 0},
        {"an entry that is no number", "x\u00AE\u00A91", "", "", 1, 0, "", 0, KelErrors::TypeMismatch},
        {"codes compared as numbers", "01.0", "", "", 1, 1, "", 0, 0},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(c.label);
        UserRight right;
        try {
            // All three calls work on the same UserRight, and the administrators come first: the
            // translators' call has to find flag 1 already set to leave it alone.
            CatalogueRights::readAdministrators(right, QString::fromUtf8(c.admin), c.user);
            CatalogueRights::readTranslators(right, QString::fromUtf8(c.tran), c.user);
            CatalogueRights::readStockManagers(right, QString::fromUtf8(c.stock), c.user);
            // Reached only when nothing was thrown, so a row that expects an error fails here if
            // none came.
            EXPECT_EQ(c.error, 0);
        } catch (const KelError& error) {
            EXPECT_EQ(error.number(), c.error) << error.description().toStdString();
            // After an error the flags, languages and department in the row are not compared.
            continue;
        }
        EXPECT_EQ(right.Flags, c.flags);
        EXPECT_EQ(right.Languages, QString::fromUtf8(c.languages));
        EXPECT_EQ(right.Department, c.department);
    }
}

TEST(CatalogueRights, MissingRowsAreNamedInTheWordsOfTheirKeys)
{
    // Only the words for the role and the key itself differ between the three messages.
    EXPECT_EQ(
        CatalogueRights::missingRowDescription(QStringLiteral("VOB_SAMPLE_ADMIN")),
        QStringLiteral("Admin rights were not defined. Check definition of VOB_SAMPLE_ADMIN in Q_Config."));
    EXPECT_EQ(CatalogueRights::missingRowDescription(QStringLiteral("VOB_SAMPLE_TRAN")),
              QStringLiteral(
                  "Translator rights were not defined. Check definition of VOB_SAMPLE_TRAN in Q_Config."));
    EXPECT_EQ(
        CatalogueRights::missingRowDescription(QStringLiteral("VOB_SAMPLE_STOCKMNGR")),
        QStringLiteral("Stock manager rights were not defined. Check definition of VOB_SAMPLE_STOCKMNGR in "
                       "Q_Config."));
}

TEST(CatalogueRights, ButtonsByFlagsAndLanguage)
{
    using B = CatalogueRights::Buttons;
    struct Case
    {
        int flags;
        const char* languages;
        const char* language;
        B expected;
    };
    // B{} offers nothing. Combined flags offer what either of them would: with 6 and the
    // translator's language D, the second button comes from the 4 in English, from the 2 in Dutch,
    // and is missing in French. An administrator has the second button in each language tried, but
    // the other two only in E.
    const Case cases[] = {
        {0, "", "E", B{}},
        {0, "", "D", B{}},
        {1, "", "E", B{true, true, true}},
        {1, "", "D", B{false, true, false}},
        {1, "", "e", B{false, true, false}}, // "E" is compared exactly
        {2, "DF", "E", B{}},
        {2, "DEF", "E", B{false, true, false}},
        {2, "DF", "d", B{false, true, false}}, // the translator's languages without regard to case
        {2, "DF", "N", B{}},
        {4, "", "E", B{false, true, false}},
        {4, "", "D", B{}},
        {5, "", "E", B{true, true, true}},
        {5, "", "F", B{false, true, false}},
        {6, "D", "E", B{false, true, false}},
        {6, "D", "D", B{false, true, false}},
        {6, "D", "F", B{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.languages << " " << c.language);
        UserRight right;
        right.Flags = c.flags;
        right.Languages = QString::fromUtf8(c.languages);
        EXPECT_EQ(CatalogueRights::buttons(right, QString::fromUtf8(c.language)), c.expected);
    }
}

// ---- Requests -----------------------------------------------------------------------------------

TEST(CatalogueRequests, SampleListFillsItsNinePlaceholdersWithQuotesDoubled)
{
    CatalogueRequests::SampleList list;
    list.group = 3;
    list.category = 12;
    list.market = QStringLiteral("N'L");
    list.dropped = QStringLiteral("1");
    // Held as text so that the word Null can go into the statement: dropped and year are placed
    // without quotes, whereas market, language and login get them.
    list.year = QStringLiteral("Null");
    list.department = 2;
    list.language = QStringLiteral("D");
    list.userLevel = 6;
    // The dollar text looks like a placeholder and must come out unchanged, so a value once filled
    // in must not be searched for placeholders again.
    list.login = QStringLiteral("O'Hara $LANG_CODE$");
    EXPECT_EQ(
        CatalogueRequests::sampleList(list),
        QStringLiteral("EXEC Vob_SampleDoc_load 3, 12, 'N''L', 1, Null, 2, 'D', 6, 'O''Hara $LANG_CODE$'"));
}

TEST(CatalogueRequests, MarketFilterGoesByTheConnectionsLoginForPlainUsers)
{
    // Flag 6 holds the translator's 2, but the stock manager's 4 decides, so it belongs with the
    // procedure call and not with the login's query below.
    for (const int flags : {1, 4, 5, 6})
        EXPECT_EQ(CatalogueRequests::marketFilter(flags, QStringLiteral("F")),
                  QStringLiteral("exec Vob_E_LogisticMarkets_lst 'F'"))
            << flags;
    for (const int flags : {0, 2}) {
        const QString request = CatalogueRequests::marketFilter(flags, QStringLiteral("D'"));
        // Two parts of the query are compared, not its whole text. In 'D''' the quote of D' is
        // doubled and the last one closes the literal.
        EXPECT_TRUE(request.contains(QStringLiteral("SIL.Login_Name = sUser_sName()"))) << flags;
        EXPECT_TRUE(request.endsWith(QStringLiteral("LMK.Language_code = 'D'''"))) << request.toStdString();
    }
}

} // namespace
