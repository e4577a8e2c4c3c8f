/*
 * Rewrites a schema written in the SQLite manner into statements for either the embedded engine or
 * PostgreSQL. The text is cut into tokens and handled statement by statement: CREATE TABLE is
 * split into its definitions, each is read into a Definition and rebuilt for the engine, and the
 * pieces are joined again. For the server, CREATE INDEX loses its NOCASE collation, and other
 * statements pass through as written. Functions work on index ranges whose end is exclusive, and
 * some indexes count in the list of significant tokens instead of the full one.
 */
#include "SchemaDialect.h"

#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Words that end a column's type and begin its constraints.
bool isConstraintWord(const SqlToken& t)
{
    // The comparison ignores case. In "INTEGER not null" the type therefore ends before "not".
    static const QSet<QString> words = {
        QStringLiteral("CONSTRAINT"),    QStringLiteral("PRIMARY"),    QStringLiteral("NOT"),
        QStringLiteral("NULL"),          QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),
        QStringLiteral("DEFAULT"),       QStringLiteral("REFERENCES"), QStringLiteral("COLLATE"),
        QStringLiteral("AUTOINCREMENT"), QStringLiteral("GENERATED"),  QStringLiteral("AS"),
    };
    return t.kind == SqlToken::Kind::Word && words.contains(t.text.toUpper());
}

// Tests the first word of a definition only: one of these there means that the definition names no
// column.
bool isTableConstraint(const SqlToken& t)
{
    return t.isWord("CONSTRAINT") || t.isWord("PRIMARY") || t.isWord("FOREIGN") || t.isWord("UNIQUE") ||
           t.isWord("CHECK");
}

// Lengths of text types are dropped, so VARCHAR(40) becomes text, while DECIMAL(10,2) keeps its
// arguments as numeric(10,2). A type not listed passes through unchanged. kel_bit and citext are
// not built into PostgreSQL, so the database must have them before the tables are made.
QString serverType(const QString& declared, const QString& arguments, bool noCase)
{
    const QString t = declared.toUpper();
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("BIGINT") ||
        t == QLatin1String("MEDIUMINT"))
        return QStringLiteral("bigint");
    if (t == QLatin1String("SMALLINT") || t == QLatin1String("TINYINT"))
        return QStringLiteral("smallint");
    if (t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN") || t == QLatin1String("BOOL"))
        return QStringLiteral("kel_bit");
    if (t == QLatin1String("MONEY") || t == QLatin1String("SMALLMONEY"))
        return QStringLiteral("numeric(19,4)");
    if (t == QLatin1String("DECIMAL") || t == QLatin1String("NUMERIC"))
        return QStringLiteral("numeric") + arguments;
    if (t == QLatin1String("REAL") || t == QLatin1String("FLOAT") || t == QLatin1String("DOUBLE") ||
        t == QLatin1String("DOUBLE PRECISION"))
        return QStringLiteral("double precision");
    if (t == QLatin1String("DATETIME") || t == QLatin1String("SMALLDATETIME") ||
        t == QLatin1String("DATETIME2") || t == QLatin1String("TIMESTAMP"))
        return QStringLiteral("timestamp(3)");
    if (t == QLatin1String("DATE"))
        return QStringLiteral("date");
    if (t == QLatin1String("BLOB") || t == QLatin1String("IMAGE") || t == QLatin1String("VARBINARY") ||
        t == QLatin1String("BINARY"))
        return QStringLiteral("bytea");
    // The empty string stands for a column declared without a type.
    static const QSet<QString> texts = {
        QStringLiteral(""),          QStringLiteral("TEXT"), QStringLiteral("VARCHAR"),
        QStringLiteral("NVARCHAR"),  QStringLiteral("CHAR"), QStringLiteral("NCHAR"),
        QStringLiteral("CHARACTER"), QStringLiteral("CLOB"), QStringLiteral("NTEXT")};
    if (texts.contains(t))
        return noCase ? QStringLiteral("citext") : QStringLiteral("text");
    return declared + arguments;
}

bool isDateType(const QString& declared)
{
    const QString t = declared.toUpper();
    return t == QLatin1String("DATETIME") || t == QLatin1String("SMALLDATETIME") ||
           t == QLatin1String("DATE");
}

// With COLLATE at i followed by NOCASE before to, the index of NOCASE; else 0. The server's citext
// type compares without regard to case already, so the server form leaves the two words out.
size_t noCaseAt(const SqlTokens& tokens, size_t i, size_t to)
{
    // 0 can mean "not found" because a real result is at least i + 1. Callers set their loop index
    // to the result, and the loop's own step then moves past NOCASE.
    if (!tokens[i].isWord("COLLATE"))
        return 0;
    size_t j = i + 1;
    while (j < to && tokens[j].isSpace())
        ++j;
    return j < to && tokens[j].isWord("NOCASE") ? j : 0;
}

// One column definition or table constraint: tokens [from, to).
struct Definition
{
    QString name;
    QString type;       // declared type words, joined by one blank
    QString arguments;  // "(10,2)" or empty
    size_t typeEnd = 0; // token index just past the type and its arguments
    bool tableConstraint = false;
    bool primaryKey = false;
    bool noCase = false;
    // Set by a COLLATE of any name, whereas noCase needs NOCASE. It keeps the embedded form from
    // adding a second collation to a column that has one.
    bool collated = false;

    // INTEGER PRIMARY KEY: the row id, an identity column on the server.
    bool identity() const
    {
        // The type must be exactly INTEGER, as SQLite demands for a row id: INT PRIMARY KEY gives
        // false and becomes a plain bigint.
        return !tableConstraint && primaryKey &&
               type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
};

// Reads "Price DECIMAL(10, 2) NOT NULL" as name Price, type DECIMAL and arguments "(10,2)", with
// typeEnd just past the closing parenthesis. An empty range gives an empty name, which callers can
// test for.
Definition readDefinition(const SqlTokens& tokens, size_t from, size_t to)
{
    Definition d;
    const std::vector<size_t> sig = SqlTokenizer::significant(tokens, from, to);
    if (sig.empty())
        return d;
    if (isTableConstraint(tokens[sig[0]])) {
        d.tableConstraint = true;
        return d;
    }
    d.name = tokens[sig[0]].text;
    size_t k = 1;
    QStringList words;
    while (k < sig.size() && tokens[sig[k]].kind == SqlToken::Kind::Word && !isConstraintWord(tokens[sig[k]]))
        words << tokens[sig[k++]].text;
    d.type = words.join(QLatin1Char(' '));
    // Without type words the type ends right after the name, so that everything following counts
    // as constraints.
    d.typeEnd = k > 1 ? sig[k - 1] + 1 : sig[0] + 1;
    if (k < sig.size() && tokens[sig[k]].isSymbol("(") && !words.isEmpty()) {
        size_t close = k;
        while (close < sig.size() && !tokens[sig[close]].isSymbol(")"))
            ++close;
        // If the parenthesis is never closed, the arguments stay empty and typeEnd remains after
        // the type words.
        if (close < sig.size()) {
            d.arguments = SqlTokenizer::join(tokens, sig[k], sig[close] + 1).remove(QLatin1Char(' '));
            d.typeEnd = sig[close] + 1;
            k = close + 1;
        }
    }
    for (; k < sig.size(); ++k) {
        const SqlToken& t = tokens[sig[k]];
        if (t.isWord("PRIMARY"))
            d.primaryKey = true;
        if (t.isWord("COLLATE")) {
            d.collated = true;
            if (k + 1 < sig.size() && tokens[sig[k + 1]].isWord("NOCASE"))
                d.noCase = true;
        }
    }
    return d;
}

// The column definitions of a CREATE TABLE: [from, to) token ranges between its parentheses.
std::vector<std::pair<size_t, size_t>> definitionRanges(const SqlTokens& tokens, size_t open, size_t* close)
{
    // Depth is 1 inside the table's own parentheses, and only commas there separate definitions;
    // the one in DECIMAL(10,2) lies at depth 2 and splits nothing. A list that never closes gives
    // no ranges, and callers then treat the statement as having no definitions.
    std::vector<std::pair<size_t, size_t>> ranges;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("(")) {
            ++depth;
        } else if (tokens[i].isSymbol(")")) {
            if (--depth == 0) {
                ranges.emplace_back(start, i);
                *close = i;
                return ranges;
            }
        } else if (depth == 1 && tokens[i].isSymbol(",")) {
            ranges.emplace_back(start, i);
            start = i + 1;
        }
    }
    *close = tokens.size();
    return {};
}

// Index of the token after CREATE [TEMP] TABLE [IF NOT EXISTS], or 0 when this is no CREATE TABLE.
size_t tableNameAt(const SqlTokens& tokens, const std::vector<size_t>& sig)
{
    // The result counts in sig, not in tokens, so callers must go through sig to reach the token.
    // For CREATE TEMP TABLE IF NOT EXISTS T it is 6. It cannot be 0 for a real name, as CREATE
    // takes that place.
    size_t k = 0;
    if (k >= sig.size() || !tokens[sig[k]].isWord("CREATE"))
        return 0;
    ++k;
    if (k < sig.size() && (tokens[sig[k]].isWord("TEMP") || tokens[sig[k]].isWord("TEMPORARY")))
        ++k;
    if (k >= sig.size() || !tokens[sig[k]].isWord("TABLE"))
        return 0;
    ++k;
    if (k + 2 < sig.size() && tokens[sig[k]].isWord("IF") && tokens[sig[k + 1]].isWord("NOT") &&
        tokens[sig[k + 2]].isWord("EXISTS"))
        k += 3;
    return k < sig.size() ? k : 0;
}

// The table a CREATE TABLE makes and its column definitions (table constraints left out); no
// columns for any other statement.
std::vector<Definition> columnsOf(const SqlTokens& tokens, QString* table)
{
    const std::vector<size_t> sig = SqlTokenizer::significant(tokens, 0, tokens.size());
    const size_t nameAt = tableNameAt(tokens, sig);
    // The parenthesis must follow the name directly, so CREATE TABLE ... AS SELECT gives no
    // columns and leaves *table untouched.
    if (nameAt == 0 || nameAt + 1 >= sig.size() || !tokens[sig[nameAt + 1]].isSymbol("("))
        return {};
    *table = tokens[sig[nameAt]].text;
    std::vector<Definition> columns;
    size_t close = 0;
    for (const auto& [from, to] : definitionRanges(tokens, sig[nameAt + 1], &close)) {
        Definition d = readDefinition(tokens, from, to);
        if (!d.tableConstraint)
            columns.push_back(std::move(d));
    }
    return columns;
}

QString definitionForEngine(const SqlTokens& tokens, size_t from, size_t to, SchemaDialect::Engine engine)
{
    const Definition d = readDefinition(tokens, from, to);
    const QString text = SqlTokenizer::join(tokens, from, to);
    // Table constraints and empty definitions are the same for both engines.
    if (d.tableConstraint || d.name.isEmpty())
        return text;
    if (engine == SchemaDialect::Engine::Embedded) {
        if (!isDateType(d.type) || d.collated)
            return text;
        // The collation goes between type and constraints: "Born DATE NOT NULL" becomes "Born DATE
        // COLLATE KELDATE NOT NULL". SQLite has no such collation built in, so a connection must
        // register it before it compares these columns.
        return SqlTokenizer::join(tokens, from, d.typeEnd) + QStringLiteral(" COLLATE KELDATE") +
               SqlTokenizer::join(tokens, d.typeEnd, to);
    }
    const bool identity = d.identity();
    // Rebuilt as: leading space and name, the server's type, then the constraints less what the
    // server's type already says.
    const std::vector<size_t> sig = SqlTokenizer::significant(tokens, from, to);
    // "Id INTEGER PRIMARY KEY AUTOINCREMENT" turns into "Id bigint GENERATED BY DEFAULT AS
    // IDENTITY PRIMARY KEY". BY DEFAULT still lets an insert supply its own id, which ALWAYS would
    // refuse.
    QString out = SqlTokenizer::join(tokens, from, sig[0] + 1) + QLatin1Char(' ') +
                  (identity ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY")
                            : serverType(d.type, d.arguments, d.noCase));
    // Starts at typeEnd, because the declared type and its arguments are already replaced. Spaces
    // are copied too, so the remaining words stay apart.
    for (size_t i = d.typeEnd; i < to; ++i) {
        const SqlToken& t = tokens[i];
        if (t.isWord("AUTOINCREMENT"))
            continue;
        if (const size_t noCase = noCaseAt(tokens, i, to)) {
            i = noCase;
            continue;
        }
        out += t.text;
    }
    return out;
}

QString createTableForEngine(const SqlTokens& tokens, const std::vector<size_t>& sig, size_t nameAt,
                             SchemaDialect::Engine engine)
{
    size_t open = nameAt + 1;
    if (open >= sig.size() || !tokens[sig[open]].isSymbol("("))
        return SqlTokenizer::join(tokens);
    size_t close = 0;
    const auto ranges = definitionRanges(tokens, sig[open], &close);
    if (ranges.empty())
        return SqlTokenizer::join(tokens);
    // Everything up to the opening parenthesis is kept, including TEMP and IF NOT EXISTS.
    QString out = SqlTokenizer::join(tokens, 0, sig[open] + 1);
    for (size_t r = 0; r < ranges.size(); ++r) {
        if (r > 0)
            out += QLatin1Char(',');
        out += definitionForEngine(tokens, ranges[r].first, ranges[r].second, engine);
    }
    out += QLatin1Char(')');
    QString after = SqlTokenizer::join(tokens, close + 1);
    if (engine == SchemaDialect::Engine::Server) {
        // Table options of the embedded engine have no meaning on the server.
        const SqlTokens rest = SqlTokenizer::tokenize(after);
        after.clear();
        for (const SqlToken& t : rest) {
            if (t.isWord("WITHOUT") || t.isWord("ROWID") || t.isWord("STRICT"))
                continue;
            // The comma only separates options, as in "WITHOUT ROWID, STRICT", and would be a
            // syntax error once they are gone.
            if (t.kind == SqlToken::Kind::Symbol && t.text == QLatin1String(","))
                continue;
            after += t.text;
        }
    }
    return out + after;
}

QString statementForEngine(const SqlTokens& tokens, SchemaDialect::Engine engine)
{
    const std::vector<size_t> sig = SqlTokenizer::significant(tokens, 0, tokens.size());
    if (const size_t nameAt = tableNameAt(tokens, sig))
        return createTableForEngine(tokens, sig, nameAt, engine);
    // An index may repeat a column's NOCASE. On the server the citext column already ignores case,
    // so the words are dropped here just as in the table.
    const bool index = sig.size() > 2 && tokens[sig[0]].isWord("CREATE") &&
                       (tokens[sig[1]].isWord("INDEX") ||
                        (tokens[sig[1]].isWord("UNIQUE") && tokens[sig[2]].isWord("INDEX")));
    if (!index || engine == SchemaDialect::Engine::Embedded)
        return SqlTokenizer::join(tokens);
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (const size_t noCase = noCaseAt(tokens, i, tokens.size())) {
            i = noCase;
            continue;
        }
        out += tokens[i].text;
    }
    return out;
}

} // namespace

// The server keeps names that are not quoted in lower case: a note on each column whose
// declaration spells it otherwise lets the rows name the field as declared.
static QStringList columnSpellingNotes(const SqlTokens& tokens)
{
    // For column F_Signature of table Q_Files the note is COMMENT ON COLUMN Q_Files.F_Signature IS
    // 'kel:F_Signature'. The server folds the unquoted names to lower case, but the text in quotes
    // keeps its capitals.
    QStringList notes;
    QString table;
    for (const Definition& d : columnsOf(tokens, &table)) {
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // Names already in lower case need no note. The pattern also leaves out names with other
        // characters, which would need quoting in this statement.
        if (d.name == d.name.toLower() || !plainName.match(d.name).hasMatch())
            continue;
        notes << QStringLiteral("COMMENT ON COLUMN %1.%2 IS 'kel:%3'").arg(table, d.name, d.name);
    }
    return notes;
}

// The notes come straight after their own statement, since a column must exist before it can be
// commented on. For the server the result can thus hold more entries than the text has statements;
// for the embedded engine the numbers match.
QStringList SchemaDialect::forEngine(const QString& text, Engine engine)
{
    QStringList result;
    for (const SqlTokens& tokens : SqlTokenizer::statements(text)) {
        result << statementForEngine(tokens, engine);
        if (engine == Engine::Server)
            result << columnSpellingNotes(tokens);
    }
    return result;
}

// Expects the schema as declared, not the output of forEngine for the server: there INTEGER has
// become bigint, and no column would be found. Names are returned as spelled in the declaration.
std::vector<std::pair<QString, QString>> SchemaDialect::identityColumns(const QString& statement)
{
    std::vector<std::pair<QString, QString>> columns;
    for (const SqlTokens& tokens : SqlTokenizer::statements(statement)) {
        QString table;
        for (const Definition& d : columnsOf(tokens, &table)) {
            if (d.identity())
                columns.emplace_back(table, d.name);
        }
    }
    return columns;
}
