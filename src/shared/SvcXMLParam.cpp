/*
 * Grows one XML tree in place: PARAMS() makes the root when first asked for, and the adding
 * methods reach their parent through it before AppendElement creates a node there. Order matters,
 * since parents are looked up by name in the tree built so far: a table has to be added before its
 * rows, and a struct before the parameters meant to stand in it. LoadFromURL merges a file's
 * content into the same tree. The reply checks work from their arguments and leave the tree alone.
 */
#include "shared/SvcXMLParam.h"

#include "platform/error/KelError.h"
#include "shared/Globals.h"
#include "shared/XmlPath.h"
#include "shared/XmlReader.h"

#include <QDomNodeList>
#include <QFile>
#include <QUrl>

namespace {

KelError objectNotSet()
{
    return KelError::runtime(SvcXMLParam::ObjectNotSet);
}

// QDom by default takes any text as a tag or attribute name and would write it out unchanged, so a
// bad name has to be stopped before the node is made.
void requireName(const QString& name)
{
    if (!XmlPath::isName(name))
        throw KelError(XmlPath::InvalidArgument, QStringLiteral("Invalid XML name: ") + name);
}

// The first and the last item of an array: the name and the value of a pair.
std::pair<Value, Value> pairOf(const Value& item)
{
    return {item.at(item.lowerBound()), item.at(item.upperBound())};
}

// A local file the loader may read: a plain path or a file URL; no other scheme.
std::optional<QString> localFile(const QString& location)
{
    const QUrl url(location);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return url.toLocalFile();
    // A scheme of one letter is a drive: "C:/data/a.xml" parses with the scheme "c" and is still a
    // plain path, while "http" is refused.
    if (url.scheme().size() > 1)
        return std::nullopt;
    return location;
}

// Without the blanks and tabs HTTP allows around a header's parts (nothing else counts as blank).
QString trimmedOws(const QString& text)
{
    const auto ows = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && ows(text.at(begin)))
        ++begin;
    while (end > begin && ows(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QDomElement SvcXMLParam::PARAMS()
{
    try {
        if (!m_doc) {
            m_doc.emplace();
            QDomElement root = m_doc->createElement(QStringLiteral("PARAMS"));
            m_doc->appendChild(root);
            root.setAttribute(QStringLiteral("type"), QStringLiteral("struct"));
        }
        // The root is the first node put into the document. Callers get a handle that shares the
        // node, so what they append lands in m_doc.
        return m_doc->firstChild().toElement();
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.Get PARAMS"));
    }
}

// Needs m_doc to exist, so callers run PARAMS() first. The element joins its parent after its name
// and all attributes have passed, so a refused attribute name leaves the tree as it was.
QDomElement SvcXMLParam::AppendElement(QDomNode ao_parent, const QString& as_name, const Value& av_attributes)
{
    try {
        requireName(as_name);
        QDomElement element = m_doc->createElement(as_name);
        if (av_attributes.isArray()) {
            for (const Value& item : av_attributes.items()) {
                if (!item.isArray())
                    continue;
                const auto [name, value] = pairOf(item);
                requireName(name.toString());
                element.setAttribute(name.toString(), value.toString());
            }
        }
        ao_parent.appendChild(element);
        return element;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.AppendElement"));
    }
}

bool SvcXMLParam::AddStruct(const QString& as_structName)
{
    try {
        // The attributes are a list of pairs, hence the nested lists: pairOf takes "type" as the
        // name and "struct" as the value.
        const QDomElement element =
            AppendElement(PARAMS(), as_structName, Value(ValueList{Value(ValueList{"type", "struct"})}));
        return !element.isNull();
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.AddStruct"));
    }
}

bool SvcXMLParam::AddTable(const QString& as_tableName)
{
    try {
        const QDomElement table =
            AppendElement(PARAMS(), as_tableName, Value(ValueList{Value(ValueList{"type", "table"})}));
        if (table.isNull())
            return false;
        // AddTableRow looks for this element and raises ObjectNotSet without it.
        AppendElement(table, QStringLiteral("ROWS"), Value());
        return true;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.AddTable"));
    }
}

bool SvcXMLParam::AddParameter(const QString& as_structName, const QString& as_paramName,
                               const QString& as_paramValue)
{
    try {
        const QDomElement root = PARAMS();
        QDomNode parent;
        // An empty name is kept from the path parser, which would refuse it. A path that selects
        // nothing ends at the root as well.
        if (!as_structName.isEmpty())
            parent = XmlPath::selectSingleNode(root, as_structName);
        if (parent.isNull())
            parent = root;
        QDomElement parameter = AppendElement(parent, as_paramName, Value());
        if (parameter.isNull())
            return false;
        if (!as_paramValue.isEmpty())
            parameter.appendChild(m_doc->createTextNode(as_paramValue));
        return true;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.AddParameter"));
    }
}

bool SvcXMLParam::AddTableRow(const QString& as_tableName, const Value& aoa_cols)
{
    try {
        // The name is matched against tags at any depth, not read as a path as in AddParameter;
        // the first match counts.
        const QDomElement table = PARAMS().elementsByTagName(as_tableName).item(0).toElement();
        if (table.isNull())
            throw objectNotSet();
        const QDomElement rows = table.elementsByTagName(QStringLiteral("ROWS")).item(0).toElement();
        if (rows.isNull())
            throw objectNotSet();
        QDomElement row = AppendElement(rows, QStringLiteral("ROW"), Value());
        if (aoa_cols.isArray()) {
            for (const Value& column : aoa_cols.items()) {
                if (!column.isArray())
                    continue;
                const auto [name, value] = pairOf(column);
                QDomElement cell = AppendElement(row, name.toString(), Value());
                const QString text = value.toString();
                // An empty value still leaves its element, so the row keeps the column.
                if (!text.isEmpty())
                    cell.appendChild(m_doc->createTextNode(text));
            }
        }
        return true;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.AddTableRow"));
    }
}

bool SvcXMLParam::LoadFromURL(const QString& as_url)
{
    try {
        const std::optional<QString> path = localFile(as_url);
        if (!path)
            return false;
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The extra byte shows that a file is too large: with a bound of 100, a 500-byte file
        // yields 101 bytes and is refused, where a cut at 100 would pass off a part as the whole.
        QDomDocument loaded;
        // From the bytes, so that the file's own encoding declaration is honoured; never more
        // than one byte past the bound is read.
        if (!m_reader.load(loaded, file.read(m_reader.maxSize() + 1)))
            return false;
        QDomElement root = PARAMS();
        const QDomNode source = XmlPath::selectSingleNode(loaded, QStringLiteral("/PARAMS"));
        if (source.isNull())
            return false;
        // A node belongs to the document that made it, so each child is copied with its
        // descendants. The source keeps its own nodes, which is why nextSibling() still works
        // after the append.
        for (QDomNode child = source.firstChild(); !child.isNull(); child = child.nextSibling())
            root.appendChild(m_doc->importNode(child, true));
        return true;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.LoadFromURL"));
    }
}

QString SvcXMLParam::SerializedXML() const
{
    try {
        if (!m_doc)
            throw objectNotSet();
        return m_doc->toString(-1);
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.SerializedXML"));
    }
}

bool SvcXMLParam::CheckHTTPResponse(const QString& as_header) const
{
    try {
        const qsizetype lineEnd = as_header.indexOf(Globals::CrLf);
        const QString statusLine = lineEnd < 0 ? as_header : as_header.left(lineEnd);
        // The status line is split into at most three parts at blanks: protocol, code, reason.
        const qsizetype first = statusLine.indexOf(QLatin1Char(' '));
        if (first < 0)
            throw KelError::runtime(KelErrors::SubscriptOutOfRange);
        const qsizetype second = statusLine.indexOf(QLatin1Char(' '), first + 1);
        // "HTTP/1.1 200 OK" has blanks at 8 and 12, so the code is the 3 characters from 9.
        // Without a reason text second is -1 and the code runs to the end of the line.
        const QString code = statusLine.mid(first + 1, second < 0 ? -1 : second - first - 1);
        return code == QLatin1String("200");
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.CheckHTTPResponse"));
    }
}

QString SvcXMLParam::HTTPHeaderValue(const QString& as_header, const QString& as_headerVal) const
{
    try {
        const QStringList lines = as_header.split(Globals::CrLf);
        // Starts at 1 to pass over the status line; a line without ": " gives a single piece and
        // is skipped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList pieces = lines.at(i).split(QStringLiteral(": "));
            if (pieces.size() >= 2 && pieces.first() == as_headerVal)
                return pieces.last();
        }
        return QString();
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.HTTPHeaderValue"));
    }
}

bool SvcXMLParam::TestContentType(const QString& as_header, const QString& as_contentType) const
{
    try {
        // A media type is "type/subtype" in any letter case, then parameters after ";" with blanks
        // or tabs allowed around it: "text/xml;charset=utf-8" and "Text/XML ; charset=..." pass.
        const QString value = HTTPHeaderValue(as_header, QStringLiteral("Content-Type"));
        // Without a ";" indexOf gives -1, and left(-1) is the whole value.
        const QString mediaType = trimmedOws(value.left(value.indexOf(QLatin1Char(';'))));
        return !mediaType.isEmpty() && mediaType.compare(as_contentType, Qt::CaseInsensitive) == 0;
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.TestContentType"));
    }
}

QString SvcXMLParam::GetXMLNodeValue(const QDomNode& ao_parentNode, const QString& as_nodeName) const
{
    try {
        const QDomNode node = XmlPath::selectSingleNode(ao_parentNode, as_nodeName);
        if (node.isNull())
            return QString();
        // The path "/" selects the document itself, which is no element, so the root element's
        // text is taken instead.
        if (node.isDocument())
            return node.toDocument().documentElement().text();
        return node.toElement().text();
    } catch (...) {
        ReRaiseError(QStringLiteral("SvcXMLParam.GetXMLNodeValue"));
    }
}

// Called from catch blocks, while the exception is still current. An error in AppendElement under
// AddTable comes through here twice, once with each name.
void SvcXMLParam::ReRaiseError(const QString& as_member)
{
    KelError::rethrowChained(as_member);
}
