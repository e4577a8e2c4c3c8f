// Reads any reply body within the reader's bounds with the paths of the order look-up, and any
// first line as a path: the reader refuses only with its own error and never gives a document
// deeper than its bound, the path language raises only its own error, one node is the first of
// all nodes, and every node a path selects is an element of the document named by the path's
// last step.
//
// Input: the first line is a path, the rest the reply body (UTF-8).

#include "platform/error/KelError.h"
#include "shared/SvcXMLParam.h"
#include "shared/XmlPath.h"
#include "shared/XmlReader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MaxDepth = 32;

[[noreturn]] void fault(const char* what, const QString& path)
{
    std::fprintf(stderr, "FAULT: %s\n  path: %s\n", what, path.toUtf8().constData());
    std::abort();
}

// The deepest element's level, walked without recursion.
int depthOf(const QDomDocument& doc)
{
    int deepest = 0;
    int depth = 0;
    QDomNode node = doc.documentElement();
    while (!node.isNull()) {
        if (node.isElement())
            deepest = std::max(deepest, depth + 1);
        if (node.hasChildNodes()) {
            node = node.firstChild();
            ++depth;
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull()) {
            node = node.parentNode();
            --depth;
            if (depth < 0)
                return deepest;
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
    return deepest;
}

// The name of the last step, without its predicates.
QString lastStep(const QString& path)
{
    QString plain = path;
    static const QRegularExpression predicates(QStringLiteral("\\[[^\\]]*\\]"));
    while (plain.contains(predicates))
        plain.remove(predicates);
    return plain.section(QLatin1Char('/'), -1).trimmed();
}

void check(const QDomNode& context, const QString& path)
{
    QList<QDomNode> nodes;
    try {
        nodes = XmlPath::selectNodes(context, path);
    } catch (const KelError& e) {
        if (e.number() != XmlPath::InvalidArgument)
            fault("the path evaluator raised another error", path);
        return;
    }
    if (XmlPath::selectSingleNode(context, path) != (nodes.isEmpty() ? QDomNode() : nodes.first()))
        fault("the single node is not the first node", path);
    // A quoted text may hold brackets and slashes that the simple step reading below would miss.
    const bool plainSteps = !path.contains(QLatin1Char('\'')) && !path.contains(QLatin1Char('"'));
    const QString name = lastStep(path);
    for (const QDomNode& node : nodes) {
        if (node.isDocument() || !plainSteps)
            continue;
        if (!node.isElement() || node.toElement().tagName() != name)
            fault("a selected node is not an element of the last step's name", path);
    }
    // The reply members never raise on a node a path gave.
    const SvcXMLParam reader;
    for (const QDomNode& node : nodes) {
        try {
            reader.GetXMLNodeValue(node, QStringLiteral("VTTP/row/TKNUM"));
            reader.GetXMLNodeValue(node, QStringLiteral("ADRNR/row/NAME1"));
        } catch (...) {
            fault("a value read raised", path);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    const QString path = lineEnd < 0 ? input : input.left(lineEnd);
    XmlReader reader;
    reader.setMaxDepth(MaxDepth);
    QDomDocument doc;
    try {
        reader.loadXML(doc, lineEnd < 0 ? QString() : input.mid(lineEnd + 1));
    } catch (const KelError& e) {
        if (e.number() != XmlReader::InvalidArgument || !doc.isNull())
            fault("the reader refused with another error or kept a document", path);
    }
    if (depthOf(doc) > MaxDepth)
        fault("the reader gave a document deeper than its bound", path);
    check(doc, path);
    for (const char* orderPath : {"/Result/clientMsg", "/DataSet/inforow", "/DataSet/VBPA/row[PARVW='WE']",
                                  "/DataSet/inforow[DELIV_NUMB='0080000001' and DELIV_ITEM='000010' ]",
                                  "/DataSet/inforow[DELIV_NUMB='0080000001']"})
        check(doc, QString::fromLatin1(orderPath));
    return 0;
}
