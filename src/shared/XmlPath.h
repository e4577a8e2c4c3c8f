#pragma once

#include <QDomNode>
#include <QList>
#include <QString>

// The small path language the web-service replies are read with, evaluated over Qt's DOM:
//
//   DataSet/inforow            child elements by name, step by step, from the context node
//   /DataSet/inforow           the same from the document (the first step names the root)
//   row[PARVW='WE']            a step keeps the elements for which the predicate holds: a
//   inforow[A='1' and B='2' ]  relative path whose text equals a literal ('...' or "..."), and
//                              several such tests joined by "and"
//
// A test holds when any element the relative path selects has that text (its descendants' text
// joined). Nodes come back in document order. Anything outside this language raises
// InvalidArgument, so a typing error in a path is reported and never silently selects nothing.
class XmlPath
{
public:
    // Raised for a path outside the language and for names that are not XML names.
    static constexpr int InvalidArgument = 5;

    // Every element the path selects from the context node.
    static QList<QDomNode> selectNodes(const QDomNode& context, const QString& path);
    // The first of them, a null node when the path selects none.
    static QDomNode selectSingleNode(const QDomNode& context, const QString& path);

    // True when the text is an XML name (letters, digits, ".", "-", "_", ":" and the other name
    // characters, not starting with a digit, ".", or "-").
    static bool isName(const QString& text);
};
