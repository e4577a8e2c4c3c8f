/*
 * Loads XML in two passes over the same input, one that counts open elements and one that builds
 * the DOM. Both public loaders share read() and differ in the input type and the unit named in the
 * size error. The target is emptied first, so after a raised bound it holds nothing.
 */
#include "shared/XmlReader.h"

#include "platform/error/KelError.h"

#include <QDomDocument>
#include <QXmlStreamReader>

template <typename Input>
bool XmlReader::read(QDomDocument& document, const Input& input, qint64 size, const char* unit)
{
    m_error.clear();
    document.clear();
    if (size > m_maxSize)
        throw KelError(
            InvalidArgument,
            QStringLiteral("The XML document is larger than %1 %2.").arg(m_maxSize).arg(QLatin1String(unit)));
    // The streaming reader keeps one entry per open element; the DOM's own parser costs more per
    // level, so the depth is known before it runs.
    QXmlStreamReader stream(input);
    int depth = 0;
    // Malformed input also ends this loop, since atEnd() turns true on an error. The fault is left
    // for setContent() below, which supplies the message and position. The root element counts as
    // level 1.
    while (!stream.atEnd()) {
        const QXmlStreamReader::TokenType token = stream.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > m_maxDepth)
            throw KelError(InvalidArgument,
                           QStringLiteral("The XML document is nested deeper than %1 levels (line %2).")
                               .arg(m_maxDepth)
                               .arg(stream.lineNumber()));
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(input, &message, &line, &column)) {
        document.clear();
        m_error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        return false;
    }
    return true;
}

bool XmlReader::loadXML(QDomDocument& document, const QString& text)
{
    return read(document, text, text.size(), "characters");
}

bool XmlReader::load(QDomDocument& document, const QByteArray& bytes)
{
    return read(document, bytes, bytes.size(), "bytes");
}
