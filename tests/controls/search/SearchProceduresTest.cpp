// The six procedures behind the search pop-up, called as the pop-up calls them, on the demo data.
#include "CaseLabel.h"
#include "TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A refused statement and an empty list both leave rows without entries, so opened is kept apart
// to tell them from each other.
struct Result
{
    bool opened = false;
    QStringList fields;
    // Each row as its values joined by "|"; a Null shows as "<null>".
    QStringList rows;
};

// Runs one statement to its end and copies everything into plain strings, so that callers can
// compare results after the cursor is closed.
Result run(KelDb& db, const QString& statement)
{
    Result result;
    const int cursor = db.OpenSQL(statement);
    // Cursor 0 stands for a statement that did not open. There is nothing to close then, and the
    // caller can still read the database's last error.
    if (cursor == 0)
        return result;
    result.opened = true;
    // Field names compare without regard to case; the engines spell them each in their own way.
    for (int f = 0; f < db.FieldCount(cursor); ++f)
        result.fields << db.GetFieldName(cursor, f).toUpper();
    for (int r = 0; r < db.RowCount(cursor); ++r) {
        QStringList values;
        for (int f = 0; f < db.FieldCount(cursor); ++f) {
            // The field is addressed by its number, wrapped in a Value. Null is tested before the
            // conversion to text, so that it stays distinct from an empty string in the expected
            // rows.
            const Value v = db.GetFieldsAt(cursor, r, Value(f));
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        result.rows << values.join(QLatin1Char('|'));
    }
    db.Close(cursor);
    return result;
}

// Brings expected field names to the same upper case that run gives the actual ones; without it
// the comparison would depend on the engine's spelling.
QStringList upper(const QStringList& names)
{
    QStringList list;
    for (const QString& name : names)
        list << name.toUpper();
    return list;
}

// Takes the text before the first bar of each row, so "NL-0001|Bouwmarkt De Vries|..." gives
// "NL-0001". This relies on keys that hold no bar themselves.
QStringList keysOf(const Result& result)
{
    QStringList keys;
    for (const QString& row : result.rows)
        keys << row.section(QLatin1Char('|'), 0, 0);
    return keys;
}

class SearchProcedures : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // statements on a database that is not ready.
    void SetUp() override { ASSERT_TRUE(database.isReady()); }
    TestDatabase database;
};

struct ListCase
{
    const char* label;
    const char* statement;
    // Order and number both count in the comparison; an empty list means that the statement must
    // open and return no rows.
    QStringList keys; // the first column of every row, in order
};

class SearchProcedureLists : public SearchProcedures, public ::testing::WithParamInterface<ListCase>
{
};

// The check on opened comes first and is fatal. Otherwise the cases that expect no keys would also
// pass when the statement failed.
TEST_P(SearchProcedureLists, ListTheMatchingRowsInOrder)
{
    const Result result = run(database.db(), QString::fromUtf8(GetParam().statement));
    ASSERT_TRUE(result.opened) << database.db().LastErrorMessage().toStdString();
    EXPECT_EQ(keysOf(result), GetParam().keys);
}

// Keys are listed in the order the rows arrive, which need not be key order: '%BOUW%' gives
// NL-0003 before NL-0001. The doubled quote in 'o''neill' is how an SQL literal holds a single
// quote. An empty pattern matches no customer rather than all of them.
INSTANTIATE_TEST_SUITE_P(
    Demo, SearchProcedureLists,
    ::testing::Values(
        // Customers by name or key, in any case; the workspace's three operators.
        ListCase{"CustomersBeginningWith", "exec Claim_Customer_t_lst6_SAMPLE 'bouw%', 'E'", {"NL-0001"}},
        ListCase{"CustomersContaining",
                 "exec Claim_Customer_t_lst6_SAMPLE '%BOUW%', 'E'",
                 {"NL-0003", "NL-0001", "BE-0002"}},
        ListCase{"CustomersEndingWith", "exec Claim_Customer_t_lst6_SAMPLE '%bouw', 'E'", {"BE-0002"}},
        ListCase{
            "CustomersByKeyPattern", "exec Claim_Customer_t_lst6_SAMPLE 'uk-%', 'E'", {"UK-0002", "UK-0001"}},
        ListCase{
            "CustomerNameWithAQuote", "exec Claim_Customer_t_lst6_SAMPLE '%o''neill%', 'E'", {"UK-0001"}},
        ListCase{"NoCustomerForAnEmptyPattern", "exec Claim_Customer_t_lst6_SAMPLE '', 'E'", {}},
        // Projects of a customer, all of them or those of one contact.
        ListCase{"ProjectsOfACustomer", "exec sales_project_t_lst5 'UK-0001', 'E'", {"SP-0001", "SP-0002"}},
        ListCase{"ProjectsOfACustomersContact",
                 "exec sales_project_t_lst4 'UK-0001', 'CN-0003', 'E'",
                 {"SP-0001"}},
        ListCase{
            "NoProjectOfAnotherCustomersContact", "exec sales_project_t_lst4 'UK-0001', 'CN-0005', 'E'", {}},
        // Contacts of a customer, of a project, or of the customer within a project.
        ListCase{"ContactsOfACustomer",
                 "exec vob_contact_t_lst6 'UK-0001', 'E'",
                 {"CN-0002", "CN-0001", "CN-0003"}},
        ListCase{"ContactsOfAProject", "exec vob_contact_t_lst5 'SP-0004', 'E'", {"CN-0006", "CN-0008"}},
        ListCase{"ContactsOfACustomerInAProject",
                 "exec vob_contact_t_lst4 'SP-0004', 'NL-0003', 'E'",
                 {"CN-0008"}},
        ListCase{"NoContactsOfACustomerWithoutAny", "exec vob_contact_t_lst6 'FR-0003', 'E'", {}}),
    CaseLabel());

TEST_F(SearchProcedures, CustomerLinesCarryTheListsColumnsNamedInTheLanguage)
{
    // A full key without a wildcard serves as the pattern here, which narrows the list to a single
    // customer.
    const Result english =
        run(database.db(), QStringLiteral("exec Claim_Customer_t_lst6_SAMPLE 'NL-0001', 'E'"));
    // The whole list is compared, so a column that moves fails as well as one that is renamed.
    EXPECT_EQ(english.fields, upper({"CCU_VobKey", "CCU_desc", "CCU_Addr1", "CCU_Addr2", "CCU_Town",
                                     "CCU_Zip", "CCU_Tel", "CCU_Fax", "CCT_Desc", "CP_Desc"}));
    EXPECT_EQ(english.rows, QStringList{"NL-0001|Bouwmarkt De Vries|Industrieweg 8|<null>|Utrecht|3542 AD|"
                                        "+31 30 123 4567|+31 30 123 4568|Distributor|Key account"});
    const Result dutch =
        run(database.db(), QStringLiteral("exec Claim_Customer_t_lst6_SAMPLE 'NL-0001', 'D'"));
    // This has to be fatal, because front() on an empty list is undefined. Only the last two
    // columns are compared afterwards, since those are the ones whose text follows the language.
    ASSERT_EQ(dutch.rows.size(), 1);
    EXPECT_TRUE(dutch.rows.front().endsWith(QStringLiteral("|Groothandel|Sleutelklant")));
    // A customer without type or profile is still listed.
    const Result plain = run(database.db(), QStringLiteral("exec Claim_Customer_t_lst6_SAMPLE 'ACME%', 'F'"));
    EXPECT_EQ(plain.rows,
              QStringList{"FR-0003|ACME-SA|<null>|<null>|Paris|75002|<null>|<null>|<null>|<null>"});
}

TEST_F(SearchProcedures, ProjectAndContactLinesCarryTheListsColumns)
{
    // The language reaches the status text: with 'F' the project shows "Gagné". Its missing
    // follow-up date comes back as a Null, not as an empty text.
    const Result projects = run(database.db(), QStringLiteral("exec sales_project_t_lst5 'NL-0001', 'F'"));
    EXPECT_EQ(projects.fields,
              upper({"SP_VobKey", "SP_Desc", "SP_Zip", "SP_Town", "SP_size", "SS_Desc", "SP_dateFollowUp"}));
    EXPECT_EQ(projects.rows, QStringList{"SP-0003|Woonwijk De Hoven|3544 AB|Utrecht|8600|Gagné|<null>"});

    const Result contacts = run(database.db(), QStringLiteral("exec vob_contact_t_lst5 'SP-0001', 'D'"));
    EXPECT_EQ(contacts.fields,
              upper({"CNT_code", "CNT_LastName", "TIT_desc", "CCU_Desc", "JOB_Desc", "CNT_telOffice"}));
    // Walsh has no title and no telephone.
    EXPECT_EQ(contacts.rows,
              (QStringList{"CN-0002|Brennan|Mevr.|O'Neill Building Supplies|Inkoper|+44 28 9000 1201",
                           "CN-0003|Walsh|<null>|O'Neill Building Supplies|Ingenieur|<null>"}));
}

} // namespace
