// The order look-up's rules apart from any widget: the digits sent for an order text, the
// delivery list's entries and the paths that find their rows again, the best post code.

#include "shipments/OrderDataRules.h"
#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace {

// The case tables hold UTF-8 literals; read as Latin-1, the Arabic and full-width digits below
// would arrive as other characters.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// The two results read different spans: digits come from the whole text, orderNumber from what
// follows the last blank. For "12 ABC" that gives "12" and an empty string.
struct TextCase
{
    const char* label;
    const char* text;
    const char* digits;
    const char* orderNumber;
};

class OrderText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(OrderText, DigitsOfTheTextAndOfItsLastWord)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(OrderDataRules::ReturnNonAlpha(q(c.text)), q(c.digits));
    EXPECT_EQ(OrderDataRules::OrderNumber(q(c.text)), q(c.orderNumber));
}

// In "SO A47-1.1x" the last word is "A47-1.1x", and dropping its letters and signs leaves 4711. A
// blank at the end makes the last word empty, so nothing is sent, while a tab does not split the
// text. QChar::isDigit accepts the Arabic-Indic and full-width digits, so a filter built on it
// would fail that row.
INSTANTIATE_TEST_SUITE_P(OrderDataRules, OrderText,
                         ::testing::Values(TextCase{"plain", "4711", "4711", "4711"},
                                           TextCase{"prefix_and_number", "SO 4711", "4711", "4711"},
                                           TextCase{"letters_inside_the_word", "SO A47-1.1x", "4711", "4711"},
                                           TextCase{"digits_only_in_an_earlier_word", "12 ABC", "12", ""},
                                           TextCase{"trailing_blank_sends_nothing", "SO 4711 ", "4711", ""},
                                           TextCase{"double_blank", "SO  4711", "4711", "4711"},
                                           TextCase{"tab_is_no_word_break", "SO\t4711", "4711", "4711"},
                                           TextCase{"signs_and_points_are_no_digits", "+-.,e", "", ""},
                                           TextCase{"other_scripts_digits_are_not_sent",
                                                    "\u0661\u0662 \uFF13", "", ""},
                                           TextCase{"empty", "", "", ""}),
                         CaseLabel());

// A null QString must still produce the field name and its equals sign, so an order text without
// digits gives an empty field.
TEST(OrderDataRules, TheRequestIsTheFormFieldAndTheDigits)
{
    EXPECT_EQ(OrderDataRules::RequestBody(q("4711")), q("as_order_No=4711"));
    EXPECT_EQ(OrderDataRules::RequestBody(QString()), q("as_order_No="));
}

// An empty entry means the row is left out of the list, an empty path that no row can be looked
// up. The two are separate: a delivery of ten zeros has no entry yet still has a path.
struct DeliveryCase
{
    const char* label;
    const char* delivery;
    const char* item;
    const char* entry;
    const char* path;
};

class Delivery : public ::testing::TestWithParam<DeliveryCase>
{
};

// The list's entry read back (split at "/") must give the path that finds the row it came from.
TEST_P(Delivery, EntryAndPathOfARow)
{
    const DeliveryCase& c = GetParam();
    EXPECT_EQ(OrderDataRules::DeliveryEntry(q(c.delivery), q(c.item)), q(c.entry));
    EXPECT_EQ(OrderDataRules::DeliveryPath(q(c.delivery), q(c.item)), q(c.path));
}

// Entries drop leading zeros and paths pad them back, to ten digits for the delivery and six for
// the item: 80001234 with 10 gives the same path as 0080001234 with 000010. An item that is no
// number is left out of both results, but such a delivery empties both, which keeps a quote in it
// from ending the path's quoted literal. Twelve digits are neither cut nor padded.
INSTANTIATE_TEST_SUITE_P(
    OrderDataRules, Delivery,
    ::testing::Values(
        DeliveryCase{"padded_reply_numbers", "0080001234", "000010", "80001234/10",
                     "/DataSet/inforow[DELIV_NUMB='0080001234' and DELIV_ITEM='000010' ]"},
        DeliveryCase{"entry_numbers_are_padded_again", "80001234", "10", "80001234/10",
                     "/DataSet/inforow[DELIV_NUMB='0080001234' and DELIV_ITEM='000010' ]"},
        DeliveryCase{"no_item", "80001234", "", "80001234", "/DataSet/inforow[DELIV_NUMB='0080001234']"},
        DeliveryCase{"item_not_a_number", "80001234", "A1", "80001234",
                     "/DataSet/inforow[DELIV_NUMB='0080001234']"},
        DeliveryCase{"zero_delivery_is_not_listed", "0000000000", "000010", "",
                     "/DataSet/inforow[DELIV_NUMB='0000000000' and DELIV_ITEM='000010' ]"},
        DeliveryCase{"empty_delivery", "", "000010", "", ""},
        DeliveryCase{"delivery_not_a_number", "80-A", "000010", "", ""},
        DeliveryCase{"quote_cannot_enter_the_path", "1' or '1'='1", "2", "", ""},
        DeliveryCase{"longer_than_ten_digits_stays_whole", "123456789012", "1", "123456789012/1",
                     "/DataSet/inforow[DELIV_NUMB='123456789012' and DELIV_ITEM='000001' ]"}),
    CaseLabel());

struct PostCodeCase
{
    const char* label;
    QStringList entries;
    const char* postCode;
    const char* best;
};

class PostCode : public ::testing::TestWithParam<PostCodeCase>
{
};

TEST_P(PostCode, LongestEntryThatBeginsThePostCode)
{
    const PostCodeCase& c = GetParam();
    EXPECT_EQ(OrderDataRules::BestMatchingPostCode(c.entries, q(c.postCode)), q(c.best));
}

// 7, 75 and 750 each begin 7500, and the longest wins wherever it stands in the list. An empty
// entry begins any text, yet its row expects the post code back and not an empty result. Without a
// match the post code itself is the answer.
INSTANTIATE_TEST_SUITE_P(
    OrderDataRules, PostCode,
    ::testing::Values(PostCodeCase{"longest_of_three", {"7", "75", "750"}, "7500", "750"},
                      PostCodeCase{"list_order_does_not_matter", {"750", "7", "75"}, "7500", "750"},
                      PostCodeCase{"whole_post_code", {"7500", "750"}, "7500", "7500"},
                      PostCodeCase{"none_begins_it", {"1000", "2000"}, "7500", "7500"},
                      PostCodeCase{"case_matters", {"ab", "AB1"}, "AB12", "AB1"},
                      PostCodeCase{"other_case_only", {"ab"}, "AB12", "AB12"},
                      PostCodeCase{"longer_entry_never_matches", {"75001"}, "7500", "7500"},
                      PostCodeCase{"empty_entry_gives_the_post_code", {""}, "7500", "7500"},
                      PostCodeCase{"empty_list", {}, "7500", "7500"},
                      PostCodeCase{"empty_post_code", {"7"}, "", ""}),
    CaseLabel());

struct TimeoutCase
{
    const char* label;
    const char* setting;
    int seconds;
};

class Timeout : public ::testing::TestWithParam<TimeoutCase>
{
};

TEST_P(Timeout, SecondsOfTheSetting)
{
    EXPECT_EQ(OrderDataRules::TimeoutSeconds(q(GetParam().setting)), GetParam().seconds);
}

// The rows take whole numbers from 1 to 3600, ignoring blanks around them, and expect 30 for the
// rest. Those at 3600 and 3601 fix the upper edge, those at 0 and 1 the lower.
INSTANTIATE_TEST_SUITE_P(OrderDataRules, Timeout,
                         ::testing::Values(TimeoutCase{"one", "1", 1}, TimeoutCase{"blanks_around", " 5 ", 5},
                                           TimeoutCase{"an_hour", "3600", 3600},
                                           TimeoutCase{"missing", "", 30}, TimeoutCase{"zero", "0", 30},
                                           TimeoutCase{"negative", "-4", 30},
                                           TimeoutCase{"beyond_an_hour", "3601", 30},
                                           TimeoutCase{"not_a_number", "30s", 30}),
                         CaseLabel());

} // namespace
