/*
 * Checks the exchange with a web service from both ends. The reply side reads the status line, the
 * headers and the content type, and then picks nodes from the XML with a small path language. The
 * request side builds a PARAMS document from structs, tables and parameters, or copies the
 * children of a loaded one into it. A reader with bounds on depth and size stands in front of the
 * loading. Errors carry a source that lists the members they passed through, each closed by the
 * sign U+00AE, and many tests compare that text.
 */
#include "shared/SvcXMLParam.h"
#include "platform/error/KelError.h"
#include "shared/XmlPath.h"
#include "shared/XmlReader.h"

#include "CaseLabel.h"
#include "TestHelpers.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include <gtest/gtest.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Joins the lines with CR LF and puts none at the end. The first line passed takes the place of
// the status line, whatever it contains.
QString header(std::initializer_list<const char*> lines)
{
    QStringList texts;
    for (const char* line : lines)
        texts << QString::fromUtf8(line);
    return texts.join(CrLf);
}

struct StatusCase
{
    const char* label;
    const char* statusLine;
    bool passes;
};

class StatusLine : public ::testing::TestWithParam<StatusCase>
{
};

// The second word of the first line must be exactly 200, with words split at single blanks. So
// 2000 and 200OK fail as different words, and two blanks after the version fail because the second
// word is then empty.
TEST_P(StatusLine, OnlyTheCode200Passes)
{
    const StatusCase& c = GetParam();
    const QString text = QString::fromUtf8(c.statusLine) + CrLf + QStringLiteral("Content-Type: text/xml");
    EXPECT_EQ(SvcXMLParam().CheckHTTPResponse(text), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    ReplyChecks, StatusLine,
    ::testing::Values(StatusCase{"ok", "HTTP/1.1 200 OK", true},
                      StatusCase{"http10", "HTTP/1.0 200 OK", true},
                      StatusCase{"no_reason", "HTTP/1.1 200", true},
                      StatusCase{"reason_of_words", "HTTP/1.1 200 Everything is fine", true},
                      StatusCase{"not_found", "HTTP/1.1 404 Not Found", false},
                      StatusCase{"redirect", "HTTP/1.1 302 Found", false},
                      StatusCase{"server_error", "HTTP/1.1 500 Internal Server Error", false},
                      StatusCase{"more_digits", "HTTP/1.1 2000 OK", false},
                      StatusCase{"code_glued_to_reason", "HTTP/1.1 200OK", false},
                      StatusCase{"two_blanks", "HTTP/1.1  200 OK", false}),
    CaseLabel());

TEST(ReplyChecks, AStatusLineOfOneWordIsAFailureWithTheMemberInItsSource)
{
    // None of these has a second word on its first line. The last text shows that the search does
    // not run on into the next line, although a 200 stands there. This raises an error, unlike a
    // wrong code, which gives false.
    for (const QString& text :
         {QString(), QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/1.1\r\nX: 200 OK")}) {
        const KelError e = raised([&] { SvcXMLParam().CheckHTTPResponse(text); });
        EXPECT_EQ(e.number(), KelErrors::SubscriptOutOfRange) << text.toStdString();
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("SvcXMLParam.CheckHTTPResponse\u00AE")));
    }
}

struct HeaderCase
{
    const char* label;
    const char* name;
    const char* value;
};

class HeaderValue : public ::testing::TestWithParam<HeaderCase>
{
};

// The name must match exactly in case and the first matching line wins, so Server gives unit and
// not second. An empty result can mean a missing header, a line without a separator or an empty
// value, and the caller can't tell these apart.
TEST_P(HeaderValue, FirstLineWithTheExactNameAfterTheStatusLine)
{
    // Content-Type stands in the place of the status line on purpose: asking for it has to give
    // nothing.
    const QString text =
        header({"Content-Type: text/plain", "Server: unit", "content-length: 12", "Content-Length: 34",
                "Broken-Line", "Location: http://host: 8080/x", "Server: second", "Empty: "});
    const HeaderCase& c = GetParam();
    EXPECT_EQ(SvcXMLParam().HTTPHeaderValue(text, QString::fromUtf8(c.name)), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(ReplyChecks, HeaderValue,
                         ::testing::Values(HeaderCase{"first_of_two", "Server", "unit"},
                                           // The status line is never a header, even when it looks like one.
                                           HeaderCase{"status_line_skipped", "Content-Type", ""},
                                           HeaderCase{"exact_case", "Content-Length", "34"},
                                           HeaderCase{"other_case", "content-length", "12"},
                                           HeaderCase{"no_such_case", "SERVER", ""},
                                           HeaderCase{"line_without_separator", "Broken-Line", ""},
                                           // A value holding ": " comes back from its last ": " on.
                                           HeaderCase{"value_with_separator", "Location", "8080/x"},
                                           HeaderCase{"empty_value", "Empty", ""},
                                           HeaderCase{"missing", "Date", ""}),
                         CaseLabel());

struct ContentTypeCase
{
    const char* label;
    const char* line;
    // The type the caller expects, without parameters. An empty one never matches, not even when
    // the header is missing or has nothing before its semicolon.
    const char* type;
    bool passes;
};

class ContentType : public ::testing::TestWithParam<ContentTypeCase>
{
};

// The value is cut at the first semicolon, stripped of blanks and tabs and compared without regard
// to case. The header name itself is still looked up in its exact case, so a line starting with
// content-type is not found.
TEST_P(ContentType, MediaTypeBeforeItsParametersMatchesAsHttpComparesIt)
{
    const ContentTypeCase& c = GetParam();
    const QString text = header({"HTTP/1.1 200 OK", "Server: unit", c.line});
    EXPECT_EQ(SvcXMLParam().TestContentType(text, QString::fromUtf8(c.type)), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    ReplyChecks, ContentType,
    ::testing::Values(
        ContentTypeCase{"with_charset", "Content-Type: text/xml; charset=utf-8", "text/xml", true},
        ContentTypeCase{"two_parameters", "Content-Type: text/xml; charset=utf-8; q=1", "text/xml", true},
        ContentTypeCase{"bare_type", "Content-Type: text/xml", "text/xml", true},
        ContentTypeCase{"other_type", "Content-Type: text/html; charset=utf-8", "text/xml", false},
        // Media types compare without regard to case; blanks and tabs around ";" are optional.
        ContentTypeCase{"capitals", "Content-Type: TEXT/XML; charset=utf-8", "text/xml", true},
        ContentTypeCase{"parameter_without_blank", "Content-Type: text/xml;charset=utf-8", "text/xml", true},
        ContentTypeCase{"blanks_and_tab_around_semicolon", "Content-Type: Text/Xml \t;\tcharset=utf-8",
                        "text/xml", true},
        ContentTypeCase{"trailing_blank", "Content-Type: text/xml ", "text/xml", true},
        ContentTypeCase{"semicolon_only", "Content-Type: ;charset=utf-8", "", false},
        ContentTypeCase{"parameter_is_not_the_type", "Content-Type: text/html;type=text/xml", "text/xml",
                        false},
        ContentTypeCase{"header_name_case", "content-type: text/xml", "text/xml", false},
        ContentTypeCase{"no_header_empty_type", "Server: again", "", false},
        ContentTypeCase{"longer_type", "Content-Type: text/xml-external; charset=utf-8", "text/xml", false}),
    CaseLabel());

// A reply of the order service: messages, delivery rows and partner rows.
const char* OrderReply = R"(<DataSet>
  <inforow>
    <DELIV_NUMB>0080000001</DELIV_NUMB><DELIV_ITEM>000010</DELIV_ITEM>
    <VTTP><row><TKNUM>7001</TKNUM></row></VTTP>
    <KUNNR_KNA1><row><NAME1>First &amp; Co</NAME1><PSTLZ>1000</PSTLZ></row></KUNNR_KNA1>
  </inforow>
  <inforow>
    <DELIV_NUMB>0080000001</DELIV_NUMB><DELIV_ITEM>000020</DELIV_ITEM>
    <VTTP><row><TKNUM>7002</TKNUM></row></VTTP>
  </inforow>
  <inforow>
    <DELIV_NUMB>0080000002</DELIV_NUMB><DELIV_ITEM>000010</DELIV_ITEM>
    <VTTP><row><TKNUM>7003</TKNUM></row></VTTP>
  </inforow>
  <VBPA><row><PARVW>AG</PARVW><ADRNR><row><NAME1>Sold-to</NAME1></row></ADRNR></row>
        <row><PARVW>WE</PARVW><ADRNR><row><NAME1>Ship-to</NAME1><CITY1>Gent</CITY1></row></ADRNR></row>
        <row><PARVW>WE</PARVW><ADRNR><row><NAME1>Second ship-to</NAME1></row></ADRNR></row></VBPA>
</DataSet>)";

QDomDocument orderReply()
{
    QDomDocument doc;
    // EXPECT and not ASSERT, because googletest allows ASSERT only in functions that return void.
    EXPECT_TRUE(doc.setContent(QByteArray(OrderReply)));
    return doc;
}

// A node that is no element gives an empty text here, since toElement then returns a null element.
QStringList texts(const QList<QDomNode>& nodes)
{
    QStringList result;
    for (const QDomNode& node : nodes)
        result << node.toElement().text();
    return result;
}

TEST(XmlPath, ChildChainsFromTheRootAndFromAnElement)
{
    const QDomDocument doc = orderReply();
    EXPECT_EQ(texts(XmlPath::selectNodes(doc, QStringLiteral("/DataSet/inforow/VTTP/row/TKNUM"))),
              (QStringList{"7001", "7002", "7003"}));
    // The second inforow, the one with shipment 7002. The relative path below must find only this
    // one, while the same steps from the root find three.
    const QDomNode row = XmlPath::selectNodes(doc, QStringLiteral("/DataSet/inforow")).at(1);
    EXPECT_EQ(texts(XmlPath::selectNodes(row, QStringLiteral("VTTP/row/TKNUM"))), QStringList{"7002"});
    // A path from the root ignores the element it is asked from.
    EXPECT_EQ(XmlPath::selectNodes(row, QStringLiteral("/DataSet/inforow")).size(), 3);
    // The root must be named by the first step.
    EXPECT_TRUE(XmlPath::selectNodes(doc, QStringLiteral("/inforow")).isEmpty());
    EXPECT_TRUE(XmlPath::selectNodes(doc, QStringLiteral("/DataSet/Missing/row")).isEmpty());
    // A null node gives an empty result and no error, so a lookup can be chained on a node that
    // was not found.
    EXPECT_TRUE(XmlPath::selectNodes(QDomNode(), QStringLiteral("DataSet")).isEmpty());
}

TEST(XmlPath, PredicatesCompareTheTextOfChildPaths)
{
    const QDomDocument doc = orderReply();
    // Comparison is by text, so 80000001 does not match 0080000001. Entities are already resolved,
    // which is why the condition is written with a plain ampersand. Two brackets in a row must
    // both hold, like "and" within one: only the row of 7001 has the named customer and item
    // 000010. Blanks around steps, brackets and the equals sign are ignored.
    const std::pair<const char*, QStringList> cases[] = {
        {"/DataSet/VBPA/row[PARVW='WE']/ADRNR/row/NAME1", {"Ship-to", "Second ship-to"}},
        {"/DataSet/VBPA/row[PARVW=\"AG\"]/ADRNR/row/NAME1", {"Sold-to"}},
        {"/DataSet/inforow[DELIV_NUMB='0080000001']/VTTP/row/TKNUM", {"7001", "7002"}},
        // The form the delivery choice builds: "and", and a blank before the closing bracket.
        {"/DataSet/inforow[DELIV_NUMB='0080000001' and DELIV_ITEM='000020' ]/VTTP/row/TKNUM", {"7002"}},
        {"/DataSet/inforow[DELIV_NUMB='80000001']", {}},
        {"/DataSet/inforow[VTTP/row/TKNUM='7003']/DELIV_NUMB", {"0080000002"}},
        {"/DataSet/inforow[KUNNR_KNA1/row/NAME1='First & Co'][DELIV_ITEM='000010']/VTTP/row/TKNUM", {"7001"}},
        {" /DataSet / VBPA / row [ PARVW = 'WE' ] / ADRNR/row/CITY1 ", {"Gent"}},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(texts(XmlPath::selectNodes(doc, QString::fromUtf8(path))), expected) << path;
}

// The language knows child steps by name and conditions that compare a relative path with quoted
// text, joined by "and". Everything else raises instead of returning an empty list, so a mistyped
// path isn't mistaken for a reply without data.
TEST(XmlPath, PathsOutsideTheLanguageAreRefused)
{
    const QDomDocument doc = orderReply();
    for (const char* path :
         {"", "//inforow", "/DataSet//inforow", "DataSet/", "inforow[", "inforow[]", "inforow[DELIV_NUMB=1]",
          "inforow[DELIV_NUMB='1' or DELIV_ITEM='2']", "inforow[DELIV_NUMB='1]", "inforow[/DataSet='x']",
          "inforow/*", "inforow/@id", "inforow[1]", "1inforow", "inforow]"}) {
        const KelError e = raised([&] { XmlPath::selectNodes(doc, QString::fromUtf8(path)); });
        EXPECT_EQ(e.number(), XmlPath::InvalidArgument) << path;
    }
    // The root alone selects the document.
    const QList<QDomNode> root = XmlPath::selectNodes(doc, QStringLiteral("/"));
    // ASSERT stops the test here, because calling first on an empty list is not allowed.
    ASSERT_EQ(root.size(), 1);
    EXPECT_TRUE(root.first().isDocument());
}

TEST(XmlPath, NamesFollowTheXmlRules)
{
    // Digits, dots, hyphens and the middle dot may follow but not begin a name. The last entry
    // lies beyond 16 bits and is stored by QString as two units, so names have to be checked by
    // code point.
    for (const char* name :
         {"PARAMS", "_x", "a.b-c", "ns:tag", "\u00e9l\u00e9ment", "x\u00b7y", "\U00010000a"})
        EXPECT_TRUE(XmlPath::isName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", "1a", "-a", ".a", "a b", "a<b", "a&b", "a/b", "a'b"})
        EXPECT_FALSE(XmlPath::isName(QString::fromUtf8(name))) << name;
    // Half of a surrogate pair is not a character and can't be part of a name.
    EXPECT_FALSE(XmlPath::isName(QString(QChar(0xD800)) + QStringLiteral("a")));
}

// A path that finds nothing and a null node both give an empty string, so a field can be read
// without testing for it first. Of several hits the first in document order counts, here Ship-to
// before Second ship-to. Only a malformed path raises.
TEST(ReplyReading, NodeValueIsTheSelectedTextOrEmpty)
{
    const QDomDocument doc = orderReply();
    SvcXMLParam reader;
    const QDomNode row = XmlPath::selectSingleNode(doc, QStringLiteral("/DataSet/inforow"));
    EXPECT_EQ(reader.GetXMLNodeValue(row, QStringLiteral("KUNNR_KNA1/row/NAME1")),
              QStringLiteral("First & Co"));
    EXPECT_EQ(reader.GetXMLNodeValue(row, QStringLiteral("KUNNR_KNA1/row/LAND1")), QString());
    EXPECT_EQ(reader.GetXMLNodeValue(doc, QStringLiteral("/DataSet/VBPA/row[PARVW='WE']/ADRNR/row/NAME1")),
              QStringLiteral("Ship-to"));
    EXPECT_EQ(reader.GetXMLNodeValue(QDomNode(), QStringLiteral("DELIV_NUMB")), QString());
    const KelError e = raised([&] { reader.GetXMLNodeValue(doc, QStringLiteral("a[")); });
    EXPECT_EQ(e.number(), XmlPath::InvalidArgument);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("SvcXMLParam.GetXMLNodeValue\u00AE")));
}

// One column of a table row as AddTableRow takes it: a list whose first item is the column name
// and whose last item is the value.
Value pair(const char* name, const Value& value)
{
    return Value(ValueList{Value(name), value});
}

// Elements appear in the order of the calls. Each AddTableRow call adds one ROW, even when the
// value passed is no list: the third call leaves an empty one.
TEST(ParameterDocument, StructsTablesAndParametersInTheOrderAdded)
{
    SvcXMLParam params;
    EXPECT_TRUE(params.AddStruct(QStringLiteral("order")));
    EXPECT_TRUE(
        params.AddParameter(QStringLiteral("order"), QStringLiteral("number"), QStringLiteral("4711")));
    // A struct that does not exist puts the parameter under the root.
    EXPECT_TRUE(params.AddParameter(QStringLiteral("missing"), QStringLiteral("lang"), QStringLiteral("E")));
    // An empty struct name puts the parameter directly under the root. In the output the less-than
    // sign and the ampersand are escaped, while the greater-than sign and the apostrophes stay as
    // they are.
    EXPECT_TRUE(params.AddParameter(QString(), QStringLiteral("note"), QStringLiteral("<a & 'b'>")));
    EXPECT_TRUE(params.AddTable(QStringLiteral("lines")));
    // Items that are no list are skipped; the last item of a column is its value.
    EXPECT_TRUE(params.AddTableRow(
        QStringLiteral("lines"),
        Value(ValueList{pair("sku", "A1"), Value("skipped"), Value(ValueList{"qty", "ignored", 2})})));
    EXPECT_TRUE(params.AddTableRow(QStringLiteral("lines"), Value(ValueList{pair("sku", "B2")})));
    EXPECT_TRUE(params.AddTableRow(QStringLiteral("lines"), Value(QStringLiteral("no list"))));
    EXPECT_EQ(params.SerializedXML(),
              QStringLiteral("<PARAMS type=\"struct\"><order type=\"struct\"><number>4711</number></order>"
                             "<lang>E</lang><note>&lt;a &amp; 'b'></note><lines type=\"table\"><ROWS>"
                             "<ROW><sku>A1</sku><qty>2</qty></ROW><ROW><sku>B2</sku></ROW><ROW/>"
                             "</ROWS></lines></PARAMS>"));
}

TEST(ParameterDocument, FailuresCarryTheMemberChain)
{
    SvcXMLParam params;
    // Nothing has been added yet, so there is no document to write out and the call raises.
    KelError e = raised([&] { params.SerializedXML(); });
    EXPECT_EQ(e.number(), SvcXMLParam::ObjectNotSet);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("SvcXMLParam.SerializedXML\u00AE")));

    e = raised([&] { params.AddTableRow(QStringLiteral("nowhere"), Value()); });
    EXPECT_EQ(e.number(), SvcXMLParam::ObjectNotSet);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("SvcXMLParam.AddTableRow\u00AE")));

    e = raised([&] { params.AddStruct(QStringLiteral("two words")); });
    EXPECT_EQ(e.number(), XmlPath::InvalidArgument);
    // The chain runs from the called member on the left to the one that raised on the right.
    EXPECT_EQ(e.source(), QStringLiteral("SvcXMLParam.AddStruct\u00AESvcXMLParam.AppendElement\u00AE"));
    // The root exists under this name but has no ROWS child, and that is reported before the
    // invalid column name 1st is looked at.
    e = raised([&] { params.AddTableRow(QStringLiteral("PARAMS"), Value(ValueList{pair("1st", "x")})); });
    EXPECT_EQ(e.number(), SvcXMLParam::ObjectNotSet) << "PARAMS itself is no table: it has no ROWS";
    // A refused name leaves the document as it was.
    EXPECT_EQ(params.SerializedXML(), QStringLiteral("<PARAMS type=\"struct\"/>"));
}

TEST(ParameterDocument, LoadFromURLCopiesTheChildrenOfTheLoadedRoot)
{
    QTemporaryDir dir;
    // The file is closed when the lambda returns and its QFile is destroyed, so the content is on
    // disk before it is loaded.
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // The byte E9 is an e with acute accent in ISO-8859-1 and would not be valid UTF-8 here. The
    // load succeeds only if the declared encoding is respected.
    const QString good =
        write("good.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                          "<PARAMS type=\"other\" extra=\"1\">text<!--c-->more<a>\xe9</a><b/></PARAMS>");
    const QString otherRoot = write("other.xml", "<ROOT><a/></ROOT>");
    const QString broken = write("broken.xml", "<PARAMS><a></PARAMS>");

    SvcXMLParam params;
    // A missing file, malformed XML, a URL that does not answer and a root of another name all
    // return false without raising.
    EXPECT_FALSE(params.LoadFromURL(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_FALSE(params.LoadFromURL(broken));
    EXPECT_FALSE(params.LoadFromURL(QStringLiteral("http://127.0.0.1:1/params.xml")));
    EXPECT_FALSE(params.LoadFromURL(otherRoot));
    // Added before the loads to show that loading appends to the document and does not replace it.
    EXPECT_TRUE(params.AddStruct(QStringLiteral("first")));
    EXPECT_TRUE(params.LoadFromURL(good));
    // The same file once by path and once as a file URL. Its children therefore appear twice in
    // the result, with text and comments kept, while the attributes of the loaded root are
    // dropped.
    EXPECT_TRUE(params.LoadFromURL(QUrl::fromLocalFile(good).toString()));
    const QString copied = QStringLiteral("text<!--c-->more<a>\u00e9</a><b/>");
    EXPECT_EQ(params.SerializedXML(), QStringLiteral("<PARAMS type=\"struct\"><first type=\"struct\"/>") +
                                          copied + copied + QStringLiteral("</PARAMS>"));
}

} // namespace

namespace {

// Wraps inner in the given number of a elements. Each level costs seven characters, so nested(9)
// is 63 characters long.
QString nested(int depth, const QString& inner = QString())
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

// Documents at and past the reader's bounds: up to a bound they read as XML does, past it they
// are refused with error 5 and a message that names the bound; a broken one is false with where.
TEST(XmlReader, BoundsOfDepthAndSizeRefuseWithError5)
{
    XmlReader reader;
    // The two bounds are chosen so that each case hits only the one it names: nine levels make 63
    // characters and twenty opening tags make 60, both under 64.
    reader.setMaxDepth(8);
    reader.setMaxSize(64);
    QDomDocument doc;

    EXPECT_TRUE(reader.loadXML(doc, nested(8, QStringLiteral("x"))));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("x"));
    // The accented letter takes two bytes in UTF-8, so the element is 9 bytes and 55 blanks fill
    // it up to exactly 64. With 56 blanks below it is 65 bytes but still 64 characters, which
    // shows that load counts bytes while loadXML counts characters.
    EXPECT_TRUE(reader.load(doc, QByteArray(64 - 9, ' ') + "<a>é</a>"));

    struct Refusal
    {
        const char* label;
        // Kept as a function so that the read runs inside raised, where its error can be caught.
        std::function<bool()> read;
        const char* message;
    };
    // In the third case the tags take 7 characters and the text 58, together 65, one past the
    // bound.
    const Refusal refusals[] = {
        {"one_level_too_deep", [&] { return reader.loadXML(doc, nested(9)); },
         "The XML document is nested deeper than 8 levels (line 1)."},
        {"too_deep_and_never_closed", [&] { return reader.loadXML(doc, QStringLiteral("<a>").repeated(20)); },
         "The XML document is nested deeper than 8 levels (line 1)."},
        {"one_character_too_long",
         [&] { return reader.loadXML(doc, QStringLiteral("<a>%1</a>").arg(QString(58, u'x'))); },
         "The XML document is larger than 64 characters."},
        {"one_byte_too_long", [&] { return reader.load(doc, QByteArray(64 - 8, ' ') + "<a>é</a>"); },
         "The XML document is larger than 64 bytes."},
    };
    for (const Refusal& r : refusals) {
        const KelError e = raised([&] { r.read(); });
        EXPECT_EQ(e.number(), XmlReader::InvalidArgument) << r.label;
        EXPECT_EQ(e.description(), QString::fromUtf8(r.message)) << r.label;
        // The document was filled by the successful reads above, so a refused read clears it and
        // leaves no old content to be mistaken for the new.
        EXPECT_TRUE(doc.isNull()) << r.label;
    }

    // Malformed XML within the bounds is an ordinary failure: it returns false and leaves the
    // place in errorString, where a document past a bound raises.
    EXPECT_FALSE(reader.loadXML(doc, QStringLiteral("<a><b></a>")));
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("line 1")))
        << reader.errorString().toStdString();
    EXPECT_TRUE(doc.isNull());
}

// A file nested ten thousand levels deep (once the end of the process through the DOM's
// serialisation) is refused, and the document keeps what it held.
TEST(ParameterDocument, LoadFromURLRefusesAFilePastTheBounds)
{
    QTemporaryDir dir;
    QFile deep(dir.filePath(QStringLiteral("deep.xml")));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    deep.write(QStringLiteral("<PARAMS>%1</PARAMS>").arg(nested(10000)).toUtf8());
    // Closing writes the buffered bytes out; without it the load could see a shorter file.
    deep.close();
    QFile wide(dir.filePath(QStringLiteral("wide.xml")));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    // One hundred elements of 4 bytes plus 8 and 9 for the root's tags make 417 bytes.
    wide.write("<PARAMS>" + QByteArray("<b/>").repeated(100) + "</PARAMS>");
    wide.close();

    SvcXMLParam params;
    ASSERT_TRUE(params.AddStruct(QStringLiteral("kept")));
    KelError e = raised([&] { params.LoadFromURL(deep.fileName()); });
    EXPECT_EQ(e.number(), XmlReader::InvalidArgument);
    EXPECT_EQ(e.description(), QStringLiteral("The XML document is nested deeper than %1 levels (line 1).")
                                   .arg(XmlReader::DefaultMaxDepth));
    EXPECT_EQ(e.source(), QStringLiteral("SvcXMLParam.LoadFromURL\u00AE"));

    // reader gives access to the reader this object loads with, so the new bound holds for its
    // next LoadFromURL. 399 is too small for the file, and 417 below is exactly its size, so the
    // bound itself is still allowed.
    params.reader().setMaxSize(399);
    e = raised([&] { params.LoadFromURL(wide.fileName()); });
    EXPECT_EQ(e.description(), QStringLiteral("The XML document is larger than 399 bytes."));
    params.reader().setMaxSize(417);
    EXPECT_TRUE(params.LoadFromURL(wide.fileName()));
    // The first loaded element follows directly after kept. Neither refused load removed it or
    // left anything of its own in between.
    EXPECT_TRUE(params.SerializedXML().startsWith(
        QStringLiteral("<PARAMS type=\"struct\"><kept type=\"struct\"/><b/>")));
}

} // namespace
