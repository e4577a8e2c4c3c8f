/*
 * Turns a path text into a small tree of steps and predicates, then walks the DOM with it. The
 * parser descends from path to step to comparison and back to path, since a predicate holds a path
 * of its own; evaluate() and holds() call each other in the same pattern. Parsing is complete
 * before any node is looked at, so a faulty path raises even when the context node is null.
 * isName() shares the character tests with the parser, so both agree on what a name is.
 */
#include "shared/XmlPath.h"

#include "platform/error/KelError.h"

#include <QDomDocument>
#include <QDomElement>
#include <memory>
#include <vector>

namespace {

// The gaps between the ranges matter: 0xD7 and 0xF7 are the multiplication and division signs, and
// 0xD800 to 0xDFFF are surrogates, so an unpaired one can neither start nor continue a name.
bool isNameStart(char32_t c)
{
    return c == U':' || c == U'_' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

struct PathExpr;

// One "path = 'literal'" test of a predicate.
struct Comparison
{
    // Held by pointer because PathExpr is still incomplete here and the types contain one another.
    // It also makes parsed paths movable but not copyable.
    std::unique_ptr<PathExpr> path;
    QString literal;
};

struct Step
{
    QString name;
    // Each predicate is a list of comparisons joined by "and".
    std::vector<std::vector<Comparison>> predicates;
};

struct PathExpr
{
    // Set with no steps, it stands for the document itself, the path "/".
    bool absolute = false;
    std::vector<Step> steps;
};

// Reads a path text into its steps; every fault is reported with the offending position.
class Parser
{
public:
    explicit Parser(const QString& text) : m_text(text) {}

    PathExpr parseWhole()
    {
        // Stopping early is a fault: "DataSet inforow" ends its path after the first name and is
        // refused at position 8.
        PathExpr path = parsePath(true);
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected text"));
        return path;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // The path text is put in last, so a "%1" or "%2" inside it is not taken for a place to
        // fill.
        throw KelError(
            XmlPath::InvalidArgument,
            QStringLiteral("Invalid path expression (%1 at %2): %3").arg(what).arg(m_pos).arg(m_text));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Moves past blanks even when the answer is no, so a position reported afterwards points at
    // the offending character.
    bool peek(QChar c)
    {
        skipBlanks();
        return m_pos < m_text.size() && m_text.at(m_pos) == c;
    }

    void expect(QChar c)
    {
        if (!peek(c))
            fail(QStringLiteral("\"%1\" expected").arg(c));
        ++m_pos;
    }

    char32_t codePointAt(qsizetype pos, qsizetype* width) const
    {
        const QChar c = m_text.at(pos);
        if (c.isHighSurrogate() && pos + 1 < m_text.size() && m_text.at(pos + 1).isLowSurrogate()) {
            *width = 2;
            return QChar::surrogateToUcs4(c, m_text.at(pos + 1));
        }
        *width = 1;
        return c.unicode();
    }

    // A name, or an empty text when none stands here.
    QString readName()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            qsizetype width = 1;
            const char32_t c = codePointAt(m_pos, &width);
            // The first character has the narrower test: "A1" is one name, while "1A" gives an
            // empty text and leaves the position before the digit.
            if (m_pos == start ? !isNameStart(c) : !isNameChar(c))
                break;
            m_pos += width;
        }
        return m_text.mid(start, m_pos - start);
    }

    PathExpr parsePath(bool absoluteAllowed)
    {
        PathExpr path;
        if (peek(QLatin1Char('/'))) {
            if (!absoluteAllowed)
                fail(QStringLiteral("a path from the root inside a predicate"));
            path.absolute = true;
            ++m_pos;
            skipBlanks();
            if (m_pos == m_text.size())
                return path;
        }
        path.steps.push_back(parseStep());
        // A slash has to be followed by a step, so "a/" and "a//b" are both refused for a missing
        // element name.
        while (peek(QLatin1Char('/'))) {
            ++m_pos;
            path.steps.push_back(parseStep());
        }
        return path;
    }

    Step parseStep()
    {
        Step step;
        step.name = readName();
        if (step.name.isEmpty())
            fail(QStringLiteral("element name expected"));
        while (peek(QLatin1Char('['))) {
            ++m_pos;
            std::vector<Comparison> tests;
            tests.push_back(parseComparison());
            // After each test a whole name is read and compared with "and". For "[A='1' and B='2'
            // ]" the second round finds no name, the position goes back, and expect() passes the
            // blank to reach the bracket. An element called "and" can still be tested, as the
            // first name in a bracket is read as a path.
            while (true) {
                const qsizetype before = m_pos;
                if (readName() == QLatin1String("and")) {
                    tests.push_back(parseComparison());
                    continue;
                }
                m_pos = before;
                break;
            }
            expect(QLatin1Char(']'));
            step.predicates.push_back(std::move(tests));
        }
        return step;
    }

    Comparison parseComparison()
    {
        Comparison test;
        test.path = std::make_unique<PathExpr>(parsePath(false));
        expect(QLatin1Char('='));
        skipBlanks();
        if (m_pos >= m_text.size() ||
            (m_text.at(m_pos) != QLatin1Char('\'') && m_text.at(m_pos) != QLatin1Char('"')))
            fail(QStringLiteral("quoted text expected"));
        const QChar quote = m_text.at(m_pos++);
        // The literal runs to the next quote of the same kind, with no escapes; a text holding a
        // single quote has to stand in double quotes.
        const qsizetype end = m_text.indexOf(quote, m_pos);
        if (end < 0)
            fail(QStringLiteral("unterminated quoted text"));
        test.literal = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        return test;
    }

    // A reference, so the path text must outlive the parser; selectNodes parses within one
    // statement.
    const QString& m_text;
    qsizetype m_pos = 0;
};

QList<QDomNode> evaluate(const QDomNode& context, const PathExpr& path);

// Each test needs one matching element of its own. An empty element matches the literal '', but an
// absent one fails the test, as there is no candidate to compare.
bool holds(const QDomNode& node, const std::vector<Comparison>& tests)
{
    for (const Comparison& test : tests) {
        bool found = false;
        for (const QDomNode& candidate : evaluate(node, *test.path)) {
            if (candidate.toElement().text() == test.literal) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

QList<QDomNode> evaluate(const QDomNode& context, const PathExpr& path)
{
    if (context.isNull())
        return {};
    QList<QDomNode> current;
    // A document has no owner document, so it has to stand for itself here.
    if (path.absolute)
        current << (context.isDocument() ? context : QDomNode(context.ownerDocument()));
    else
        current << context;
    // Each step replaces the current nodes by their matching direct children. The parser admits no
    // empty step name, which matters because firstChildElement() would take an empty name to mean
    // any element.
    for (const Step& step : path.steps) {
        QList<QDomNode> next;
        for (const QDomNode& node : current) {
            for (QDomElement child = node.firstChildElement(step.name); !child.isNull();
                 child = child.nextSiblingElement(step.name)) {
                bool kept = true;
                for (const auto& tests : step.predicates) {
                    if (!holds(child, tests)) {
                        kept = false;
                        break;
                    }
                }
                if (kept)
                    next << child;
            }
        }
        current = std::move(next);
        if (current.isEmpty())
            break;
    }
    return current;
}

} // namespace

QList<QDomNode> XmlPath::selectNodes(const QDomNode& context, const QString& path)
{
    const PathExpr parsed = Parser(path).parseWhole();
    return evaluate(context, parsed);
}

QDomNode XmlPath::selectSingleNode(const QDomNode& context, const QString& path)
{
    const QList<QDomNode> nodes = selectNodes(context, path);
    return nodes.isEmpty() ? QDomNode() : nodes.first();
}

bool XmlPath::isName(const QString& text)
{
    if (text.isEmpty())
        return false;
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (text.at(i).isSurrogate()) {
            return false;
        }
        if (first ? !isNameStart(c) : !isNameChar(c))
            return false;
        // A flag rather than a test of i, because i has already moved to 1 when the name opens
        // with a surrogate pair.
        first = false;
    }
    return true;
}
