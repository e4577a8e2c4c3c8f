#pragma once

#include <QString>

// The user's rights in the catalogue, read from three configuration values. Flags: 1
// administrator, 2 translator (only when not an administrator), 4 stock manager added; so 0, 1,
// 2, 4, 5 or 6. Languages: the letters of the languages the user may translate (also filled for
// an administrator who has a translator entry). Department: the one stock department whose stock
// the user may change, 0 for none.
struct UserRight
{
    int Flags = 0;
    QString Languages;
    int Department = 0;
};

// The rules over the values, apart from the database: each reads one configuration value as it
// is stored (entries joined by "®©", the fields of an entry by "®") and compares the user code
// with the entries' first fields as numbers, in order, until the first that matches. An entry
// that is examined and is no number fails with the conversion error (13); an empty value holds
// no entry.
namespace CatalogueRights {

constexpr int Administrator = 1;
constexpr int Translator = 2;
constexpr int StockManager = 4;

// VOB_SAMPLE_ADMIN: the administrators' user codes.
void readAdministrators(UserRight& right, const QString& value, int userCode);
// VOB_SAMPLE_TRAN: entries of user code and language letters. An entry examined that has not
// exactly two fields raises 2405 "Wrong content of translator definition...".
void readTranslators(UserRight& right, const QString& value, int userCode);
// VOB_SAMPLE_STOCKMNGR: entries of user code and department; Department is reset to 0 first.
void readStockManagers(UserRight& right, const QString& value, int userCode);

// The descriptions of error 2405 for a configuration key that has no row.
QString missingRowDescription(const QString& key);

// Which of the toolbar's add ("A"), edit ("E") and delete ("D") buttons the rights offer in the
// toolbar's language. "E" is compared exactly; the translator's languages without regard to case.
struct Buttons
{
    bool add = false;
    bool edit = false;
    bool del = false;
    bool operator==(const Buttons&) const = default;
};
Buttons buttons(const UserRight& right, const QString& language);

} // namespace CatalogueRights
