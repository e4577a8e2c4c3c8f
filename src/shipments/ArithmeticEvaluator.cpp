/*
 * Evaluates arithmetic formulas over named numbers. AddCode stores the numbers; Eval has the
 * formula checked and compiled, copies the current numbers into its slots and runs it. Compiled
 * formulas are kept by their text and apart from the numbers, so a formula can be run again with
 * new values without being parsed again. Names are compared in lower case on both sides, which is
 * how a stored number and a formula's name find each other.
 */
#include "shipments/ArithmeticEvaluator.h"

#include "platform/error/KelError.h"

#include <algorithm>
#include <cmath>
#include <muParser.h>

namespace {

[[noreturn]] void refuse(const QString& text, const char* procedure)
{
    throw KelError(KelErrors::ApplicationError, text, QString::fromLatin1(procedure));
}

// ASCII digits alone, where QChar::isDigit() would also admit digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isDigit(c);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool isOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/') ||
           c == QLatin1Char('^') || c == QLatin1Char('(') || c == QLatin1Char(')');
}

// The end of the number that starts at i: digits with at most one point, then an exponent when
// digits follow its letter and sign.
qsizetype numberEnd(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    bool point = false;
    while (i < n && (isDigit(text.at(i)) || (text.at(i) == QLatin1Char('.') && !point))) {
        point = point || text.at(i) == QLatin1Char('.');
        ++i;
    }
    // The letter belongs to the number when digits follow: "1.5e3+2" ends at 5, but "2e" ends at 1
    // and its "e" is then read as a name.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(text.at(j))) {
            while (j < n && isDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

// One formula checked and compiled: muparser sees only numbers, operators, parentheses and the
// slot names v0, v1 ... that stand for the formula's names, so none of its own functions,
// constants or operators beyond arithmetic can be reached.
struct ArithmeticEvaluator::Compiled
{
    mu::Parser parser;
    std::vector<QString> keys;  // the names in lower case, by slot
    std::vector<QString> names; // as the formula spells them first
    // The parser keeps pointers to these elements, so the array is allocated once, when the number
    // of names is known, and must not be replaced afterwards.
    std::unique_ptr<double[]> values;
};

// Both are defined here, where Compiled is complete, because the kept formulas are owned through
// unique_ptr.
ArithmeticEvaluator::ArithmeticEvaluator() = default;
ArithmeticEvaluator::~ArithmeticEvaluator() = default;

// The compiled formulas can stay: Eval fills each slot anew before it runs one.
void ArithmeticEvaluator::Reset()
{
    m_variables.clear();
}

void ArithmeticEvaluator::AddCode(const QString& as_Statements)
{
    const qsizetype n = as_Statements.size();
    qsizetype start = 0;
    while (start < n) {
        // "A=1", CR LF, "B=2" gives an end at 3 and the next start at 5. The last statement ends
        // at n, and the start then passes n and ends the loop. Statements take effect one by one,
        // so those before a refused one stay stored.
        qsizetype end = as_Statements.indexOf(QLatin1String("\r\n"), start);
        if (end < 0)
            end = n;
        const QStringView statement = QStringView(as_Statements).mid(start, end - start);
        start = end + 2;
        if (statement.isEmpty())
            continue;
        const qsizetype equals = statement.indexOf(QLatin1Char('='));
        // An "=" at position 0 leaves the name empty, which is refused below. Blanks are no name
        // characters, so "A =1" is refused too.
        const QStringView name = equals > 0 ? statement.left(equals) : QStringView();
        bool named = !name.isEmpty() && isNameStart(name.front());
        for (QChar c : name)
            named = named && isNameChar(c);
        bool ok = false;
        const double value = named ? statement.mid(equals + 1).toDouble(&ok) : 0;
        if (!named || !ok || !std::isfinite(value))
            refuse(QStringLiteral("The statement \"%1\" gives no name a number.").arg(statement),
                   "ArithmeticEvaluator.AddCode");
        // A name given again in any letter case overwrites its number: "Weight=2" and then
        // "WEIGHT=3" leave one entry with 3.
        const QString key = name.toString().toLower();
        auto same = std::find_if(m_variables.begin(), m_variables.end(),
                                 [&](const Variable& v) { return v.key == key; });
        if (same != m_variables.end())
            same->value = value;
        else
            m_variables.push_back(Variable{key, value});
    }
}

// The pointer leads into m_variables, so it is good until AddCode or Reset changes the list.
const ArithmeticEvaluator::Variable* ArithmeticEvaluator::variable(const QString& key) const
{
    for (const Variable& v : m_variables) {
        if (v.key == key)
            return &v;
    }
    return nullptr;
}

// Rewrites the formula token by token for the parser and keeps the result. "a*2+B/A" becomes "v0 *
// 2 + v1 / v0 ", with the keys "a" and "b". The exact text is the key, so two spellings that
// differ in blanks are compiled separately. The reference holds until a later call empties the
// store.
ArithmeticEvaluator::Compiled& ArithmeticEvaluator::compiled(const QString& expression)
{
    if (auto kept = m_compiled.find(expression); kept != m_compiled.end())
        return *kept->second;

    const char* procedure = "ArithmeticEvaluator.Eval";
    if (expression.size() > LongestFormula)
        refuse(QStringLiteral("The formula is longer than %1 characters.").arg(LongestFormula), procedure);
    auto c = std::make_unique<Compiled>();
    // Each token is followed by a blank, so two numbers or names never run into one.
    std::string text;
    text.reserve(std::size_t(expression.size()) * 2);
    const qsizetype n = expression.size();
    for (qsizetype i = 0; i < n;) {
        const QChar ch = expression.at(i);
        if (isBlank(ch)) {
            ++i;
        } else if (isDigit(ch) || (ch == QLatin1Char('.') && i + 1 < n && isDigit(expression.at(i + 1)))) {
            const qsizetype end = numberEnd(expression, i);
            text += expression.mid(i, end - i).toStdString();
            text += ' ';
            i = end;
        } else if (isNameStart(ch)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(expression.at(end)))
                ++end;
            const QString name = expression.mid(i, end - i);
            const QString key = name.toLower();
            auto slot = std::find(c->keys.begin(), c->keys.end(), key);
            if (slot == c->keys.end()) {
                c->keys.push_back(key);
                c->names.push_back(name);
                slot = c->keys.end() - 1;
            }
            text += 'v' + std::to_string(slot - c->keys.begin()) + ' ';
            i = end;
        } else if (isOperator(ch)) {
            text += char(ch.unicode());
            text += ' ';
            ++i;
        } else {
            // A point with no digit after it also ends here, as do commas, comparisons and
            // assignments.
            refuse(QStringLiteral("The formula holds \"%1\", which is no part of an arithmetic formula.")
                       .arg(ch),
                   procedure);
        }
    }
    // Blanks add nothing to the text, so a formula made of blanks counts as empty as well.
    if (text.empty())
        refuse(QStringLiteral("The formula is empty."), procedure);

    c->values = std::make_unique<double[]>(c->keys.size());
    try {
        c->parser.ClearFun();
        c->parser.ClearConst();
        c->parser.ClearPostfixOprt();
        for (std::size_t i = 0; i < c->keys.size(); ++i)
            c->parser.DefineVar("v" + std::to_string(i), &c->values[i]);
        c->parser.SetExpr(text);
        // The first evaluation parses: a fault in the text shows now and is not kept.
        c->parser.Eval();
    } catch (const mu::ParserError& e) {
        refuse(QStringLiteral("The formula cannot be read: %1").arg(QString::fromStdString(e.GetMsg())),
               procedure);
    }
    // A full store is emptied as a whole, before the new formula goes in, so the returned
    // reference is not affected.
    if (m_compiled.size() >= std::size_t(KeptFormulas))
        m_compiled.clear();
    return *m_compiled.emplace(expression, std::move(c)).first->second;
}

double ArithmeticEvaluator::Eval(const QString& as_Expression)
{
    const char* procedure = "ArithmeticEvaluator.Eval";
    Compiled& c = compiled(as_Expression);
    // Each name needs a number before anything is computed, even one that cannot change the
    // result, as in "0*x".
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        const Variable* v = variable(c.keys[i]);
        if (!v)
            refuse(QStringLiteral("The formula names \"%1\", which has no value.").arg(c.names[i]),
                   procedure);
        c.values[i] = v->value;
    }
    double result = 0;
    try {
        result = c.parser.Eval();
    } catch (const mu::ParserError& e) {
        refuse(QStringLiteral("The formula cannot be evaluated: %1").arg(QString::fromStdString(e.GetMsg())),
               procedure);
    }
    // Floating-point division by zero can yield infinity or NaN without an exception, so the
    // result is tested as well.
    if (!std::isfinite(result))
        refuse(QStringLiteral("The formula gives no finite number (a division by zero or an overflow)."),
               procedure);
    return result;
}
