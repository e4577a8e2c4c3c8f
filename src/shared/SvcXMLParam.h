#pragma once

#include "platform/value/Value.h"
#include "shared/XmlReader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>

// Serves calls to web services that answer in XML. The reply half checks the reply header text
// (status line, then "Name: value" lines, separated by CR LF) and reads node values by path
// (XmlPath); it keeps no state. The builder half makes a parameter document rooted in "PARAMS"
// (type "struct") holding structs, tables of rows and parameters; the document is made on first
// use and kept for the object's life.
//
// Every member passes a failure on with its own name text and "®" before the source.
class SvcXMLParam
{
public:
    // Failures of the document: no document yet, no such table.
    static constexpr int ObjectNotSet = 91;

    bool AddStruct(const QString& as_structName);
    bool AddTable(const QString& as_tableName);
    // Under the struct the name selects (a path from "PARAMS"), else under "PARAMS".
    bool AddParameter(const QString& as_structName, const QString& as_paramName,
                      const QString& as_paramValue);
    // aoa_cols: an array of columns, each an array whose first item is the column name and whose
    // last item is the value; other items are skipped.
    bool AddTableRow(const QString& as_tableName, const Value& aoa_cols);
    // Appends copies of the children of the "PARAMS" root of a local file (a path or a file URL);
    // false when it cannot be read, is no XML or has another root. A file past the reader's
    // bounds raises XmlReader::InvalidArgument.
    bool LoadFromURL(const QString& as_url);
    QString SerializedXML() const;

    // True when the status code of the first line is "200".
    bool CheckHTTPResponse(const QString& as_header) const;
    // The value of the first header line after the status line with exactly that name.
    QString HTTPHeaderValue(const QString& as_header, const QString& as_headerVal) const;
    // True when the media type of "Content-Type" (before any ";" parameters, blanks around it
    // allowed) equals the type without regard to case, as HTTP compares media types.
    bool TestContentType(const QString& as_header, const QString& as_contentType) const;
    // The text of the node the path selects from the parent node; empty text when none.
    QString GetXMLNodeValue(const QDomNode& ao_parentNode, const QString& as_nodeName) const;

    // The bounds of the documents LoadFromURL reads.
    XmlReader& reader() { return m_reader; }

private:
    QDomElement PARAMS();
    QDomElement AppendElement(QDomNode ao_parent, const QString& as_name, const Value& av_attributes);
    [[noreturn]] static void ReRaiseError(const QString& as_member);

    std::optional<QDomDocument> m_doc;
    XmlReader m_reader;
};
