#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// Reads an XML document from outside (a web-service reply, a file) into a DOM within bounds of
// size and nesting depth. The depth is checked by a streaming pass before the DOM is built, so
// a hostile document costs time in proportion to its size, and no later walk over the DOM (its
// serialisation included) can run out of stack.
class XmlReader
{
public:
    // Raised, with a message, for a document past a bound.
    static constexpr int InvalidArgument = 5;
    // Order replies are a few levels deep and some kilobytes long.
    static constexpr int DefaultMaxDepth = 256;
    static constexpr qint64 DefaultMaxSize = 32 * 1024 * 1024;

    void setMaxDepth(int levels) { m_maxDepth = levels; }
    int maxDepth() const { return m_maxDepth; }
    // Characters of a text, bytes of a file's content.
    void setMaxSize(qint64 size) { m_maxSize = size; }
    qint64 maxSize() const { return m_maxSize; }

    // False when the text is not well-formed XML (errorString() says where); the document is
    // then empty. Raises InvalidArgument for a text past the bounds.
    bool loadXML(QDomDocument& document, const QString& text);
    // The same for bytes, whose encoding the XML declaration or a byte-order mark gives.
    bool load(QDomDocument& document, const QByteArray& bytes);

    QString errorString() const { return m_error; }

private:
    template <typename Input>
    bool read(QDomDocument& document, const Input& input, qint64 size, const char* unit);

    int m_maxDepth = DefaultMaxDepth;
    qint64 m_maxSize = DefaultMaxSize;
    QString m_error;
};
