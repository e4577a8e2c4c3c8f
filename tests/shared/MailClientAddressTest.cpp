/*
 * Checks two sides of address handling in the mail client: which texts count as valid addresses,
 * and how addresses and user codes are matched. The validity table runs on a bare client without a
 * database, one test per row. The lookup test uses the shared fixture, whose extra users supply an
 * address held only in the second column and a user with no address.
 */
#include "MailClientFixture.h"

#include "CaseLabel.h"

namespace {

struct AddressCase
{
    // The test body does not read the label; it serves the name generator given to the suite
    // below.
    const char* label;
    const char* text;
    bool valid;
};

class AddressCheck : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressCheck, NormalAndSlashSeparatedRules)
{
    // The check needs neither a database nor a set-up.
    const MailClient client;
    // The text is decoded as UTF-8 so that the non-ASCII row reaches the check as letters, and is
    // printed on failure to show the row.
    EXPECT_EQ(client.IsEmailValid(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    MailClient, AddressCheck,
    ::testing::Values(
        AddressCase{"empty", "", true}, AddressCase{"blanks", "   ", true},
        AddressCase{"plain", "john.smith@example.com", true},
        AddressCase{"two_labels_after_dot", "a@mail.example.co.uk", true},
        AddressCase{"domain_ends_in_dot_after_first", "a@example.com.", true},
        AddressCase{"non_ascii", "j\u00f6rg@b\u00fccher.example", true},
        AddressCase{"blanks_around", "  a@b.com  ", true},
        AddressCase{"two_by_semicolon", "a@b.com ; c@d.org", true},
        AddressCase{"two_by_comma", "a@b.com,c@d.org", true},
        AddressCase{"one_bad_of_two", "a@b.com; not-an-address", false},
        AddressCase{"trailing_separator", "a@b.com;", false},
        AddressCase{"double_separator", "a@b.com;;c@d.org", false}, AddressCase{"at_first", "@b.com", false},
        AddressCase{"no_at", "ab.com", false}, AddressCase{"domain_without_dot", "a@localhost", false},
        AddressCase{"domain_starts_with_dot", "a@.com", false}, AddressCase{"only_dot_last", "a@com.", false},
        AddressCase{"two_dots", "a..b@c.com", false}, AddressCase{"blank_inside", "a b@c.com", false},
        AddressCase{"double_quote", "\"a\"@c.com", false}, AddressCase{"apostrophe", "o'brien@c.com", false},
        AddressCase{"second_at", "a@b@c.com", false}, AddressCase{"exclamation", "a!@c.com", false},
        AddressCase{"hash", "a#@c.com", false}, AddressCase{"dollar", "a$@c.com", false},
        AddressCase{"percent", "a%@c.com", false}, AddressCase{"caret", "a^@c.com", false},
        AddressCase{"ampersand", "a&@c.com", false}, AddressCase{"asterisk", "a*@c.com", false},
        AddressCase{"parentheses", "a(b)@c.com", false}, AddressCase{"equals", "a=@c.com", false},
        AddressCase{"plus", "a+tag@c.com", false}, AddressCase{"braces", "a{b}@c.com", false},
        AddressCase{"brackets", "a@[c].com", false}, AddressCase{"bar", "a|b@c.com", false},
        AddressCase{"backslash", "a\\b@c.com", false}, AddressCase{"colon", "a:b@c.com", false},
        AddressCase{"question", "a?@c.com", false}, AddressCase{"angle_brackets", "<a@c.com>", false},
        // An address with a slash is judged by the slash-separated rule only.
        AddressCase{"slash_three_parts", "John Smith/Sales/Kel", true},
        AddressCase{"slash_with_apostrophe", "Pat O'Brien/Sales/Kel", true},
        AddressCase{"slash_four_parts", "A/B/C/D", true}, AddressCase{"slash_two_parts", "John/Kel", false},
        AddressCase{"slash_empty_middle", "John/ /Kel", false},
        AddressCase{"slash_with_at", "John/Sales/a@kel.com", false},
        AddressCase{"slash_and_normal", "John Smith/Sales/Kel; a@b.com", true}),
    CaseLabel());

TEST_F(MailClientTest, UsersAreFoundByEitherAddress)
{
    // Code 0 means that no user has the address. User 2 is found by two different addresses.
    const std::pair<const char*, int> codes[] = {
        {"hanna.keller@example.com", 2},
        {"h.keller@example.org", 2},
        // The comparison is the database's, without regard to case.
        {"MARC.DUBOIS@example.com", 3},
        {"pat.o'brien@example.com", 5},
        {"nobody@example.com", 0},
    };
    for (const auto& [address, code] : codes)
        EXPECT_EQ(client().GetUCodeForAddress(QString::fromUtf8(address)), code) << address;

    // User 5 has an empty first address, so the other one is given. User 6 has Null in both
    // columns and yields an empty text, as does code 99.
    const std::pair<int, const char*> addresses[] = {
        {2, "hanna.keller@example.com"},
        {5, "pat.o'brien@example.com"},
        {6, ""},
        {99, ""},
    };
    for (const auto& [code, address] : addresses)
        EXPECT_EQ(client().GetAddressForUCode(code), QString::fromUtf8(address)) << code;
}

} // namespace
