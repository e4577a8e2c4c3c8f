/*
 * Loads the first worksheet of a workbook package into an editable grid, lets a caller fill cells,
 * move blocks down and set row heights, and puts the result back into a copy of the package.
 * Loading follows the relationships from the package to the workbook and on to the sheet, with
 * shared strings and number formats read first because cells and their shown text refer to them by
 * index. Edits change the grid, the row properties and the merged ranges, never the stored sheet
 * text. Writing splices these into that text, so the sheet's other elements and the other parts
 * pass through as they were.
 */
#include "platform/office/XlsxTemplate.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/text/LocaleText.h"
#include "platform/text/TextFormat.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// In points, for a sheet that states no default height.
constexpr double kDefaultRowHeight = 15.0;

KelError templateError(const QString& what)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError, what, QStringLiteral("XlsxTemplate"));
}

// A formula is carried, not calculated. The cell holds the result the template stored beside it,
// and setText and copyValue drop the formula of the cell they write.
struct Formula
{
    QXmlStreamAttributes attributes;
    QString text;
};

// One stored cell. `kind` decides which field counts: `number` for Number and Boolean (1 or 0),
// `text` for Text, Error and IsoDate. `style` is an index into the workbook's cell looks and
// outlives changes of value.
struct Cell
{
    enum class Kind : std::uint8_t
    {
        Blank,
        Number,
        Text,
        Boolean,
        Error,
        IsoDate,
    };
    Kind kind = Kind::Blank;
    int style = 0;
    // The shared-string entry a text read from the template came from; -1 for a text written
    // since (the entry keeps the template's rich text of an untouched cell).
    int shared = -1;
    double number = 0.0;
    QString text;
    // The formula as the template has it (its attributes and text), written back unchanged.
    std::shared_ptr<const Formula> formula;
};

// What a row element says apart from its cells. `height` is empty when the row states none, and
// the sheet's default then applies.
struct RowProps
{
    std::optional<double> height;
    bool customHeight = false;
    // Every other attribute of the row element, as the template has it.
    QXmlStreamAttributes other;
};

// "B3" as (3, 2); false for anything else.
bool parseReference(QStringView ref, int& row, int& column)
{
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are digits in base 26 counted from 1: "AB" gives 1, then 1 * 26 + 2 = 28. The
        // limit is tested after each letter, so a long run of letters cannot overflow.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > Worksheet::MaxColumns)
            return false;
        ++i;
    }
    // Letters alone or digits alone are no reference. A "$" fails as well, being neither.
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > Worksheet::MaxRows)
            return false;
    }
    if (r < 1)
        return false;
    // The results are set only on success; a caller's values survive a false return.
    row = int(r);
    column = int(col);
    return true;
}

// The reverse of the letters in parseReference. There is no zero digit, hence the c - 1: 28 gives
// 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB"; 26 gives "Z" and stops at 25 / 26 = 0.
QString columnName(int column)
{
    QString name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString reference(int row, int column)
{
    return columnName(column) + QString::number(row);
}

// Reads "B2:D4", or a single "B2" as an area of one cell. Corners may come in any order: "D4:B2"
// gives the same area, with top and left the smaller values. `area` is untouched when the text
// does not parse.
bool parseArea(QStringView text, Worksheet::Area& area)
{
    const qsizetype colon = text.indexOf(u':');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (colon < 0) {
        if (!parseReference(text, r1, c1))
            return false;
        area = Worksheet::Area::cells(r1, c1, r1, c1);
        return true;
    }
    if (!parseReference(text.left(colon), r1, c1) || !parseReference(text.mid(colon + 1), r2, c2))
        return false;
    area = Worksheet::Area::cells(std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2));
    return true;
}

// The spreadsheet's escape of characters XML cannot carry: _xHHHH_.
bool isEscape(QStringView text, qsizetype at)
{
    // An escape is seven characters long, and the length test comes first so that the fixed
    // positions after it stay inside the text.
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    for (int k = 2; k < 6; ++k) {
        // Characters outside ASCII are replaced by 0, as isxdigit is defined only for values that
        // fit an unsigned char.
        if (!isxdigit(text[at + k].unicode() < 128 ? text[at + k].unicode() : 0))
            return false;
    }
    return true;
}

QString decodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscape(text, i)) {
            out.append(QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16))));
            // Six here and one from the loop step over the whole escape. The decoded character is
            // not looked at again, so "_x005F_x000D_" becomes the literal text "_x000D_" and not a
            // carriage return.
            i += 6;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// The counterpart of decodeEscapes. A carriage return becomes "_x000D_", while tab and line feed
// stay as they are. The literal text "_x000D_" becomes "_x005F_x000D_", which decodes to the same
// literal.
QString encodeEscapes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if ((ch < 0x20 && ch != u'\t' && ch != u'\n') || ch == 0xFFFE || ch == 0xFFFF)
            out += QStringLiteral("_x") +
                   QStringLiteral("%1").arg(unsigned(ch), 4, 16, QLatin1Char('0')).toUpper() + u'_';
        else if (isEscape(text, i))
            // A text that looks like an escape keeps its underscore as one.
            out += QLatin1String("_x005F_");
        else
            out += text[i];
    }
    return out;
}

// The text of an element that holds runs (<si>, <is>): its <t> parts, phonetic runs left out.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    // The reader stands on the start of the holding element, so the depth begins at 1 and reaches
    // 0 at that element's end tag. The caller continues right after it.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = true;
            else if (xml.name() == QLatin1String("t") && !phonetic) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the end tag of <t>, so the loop will not
                // see it and the depth is lowered here.
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = false;
            break;
        default:
            break;
        }
    }
    return decodeEscapes(text);
}

// The XML reader stops its loops at an error just as at the end of the document. Each part is
// therefore checked after its loop; otherwise a damaged part would pass for a short one.
void checkReader(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        throw templateError(QStringLiteral("The part %1 is not readable XML: %2 (line %3)")
                                .arg(part, xml.errorString())
                                .arg(xml.lineNumber()));
}

// A relationship target as a part name, from the folder of the part that names it.
QString resolvePart(const QString& folder, const QString& target)
{
    QStringList parts;
    // A target with a leading slash counts from the package root, others from the folder. With
    // folder "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // "../docProps/app.xml" gives "docProps/app.xml".
    const QString full = target.startsWith(u'/') ? target.mid(1) : folder + target;
    for (const QString& piece : full.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(u'/');
}

// Relationship id (or type suffix) to part name.
struct Relations
{
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
};

// A package without this relationships part, or with an empty one, gives empty tables, not an
// error; the caller decides which relations it cannot do without.
Relations readRelations(const XlsxPackage& package, const QString& relsName, const QString& folder)
{
    Relations rels;
    const QByteArray bytes = package.part(relsName);
    if (bytes.isEmpty())
        return rels;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
            const auto attrs = xml.attributes();
            // An external target is an address outside the package and must not be taken for a
            // part name.
            if (attrs.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            const QString target = resolvePart(folder, attrs.value(QLatin1String("Target")).toString());
            const QString type = attrs.value(QLatin1String("Type")).toString();
            rels.byId.insert(attrs.value(QLatin1String("Id")).toString(), target);
            // The last piece of the type's URI serves as the key, such as "styles" or
            // "sharedStrings". When several relations share a type, the last one stays, so a sheet
            // has to be looked up by id.
            rels.byType.insert(type.mid(type.lastIndexOf(u'/') + 1), target);
        }
    }
    checkReader(xml, relsName);
    return rels;
}

// Formats with these ids are implied by number and need not be spelled out in the styles part. An
// id without an entry gives an empty string, which shownText treats as General.
QString builtInFormat(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 14:
        return QStringLiteral("dd/mm/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
    case 20:
        return QStringLiteral("h:mm");
    case 19:
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("dd/mm/yyyy h:mm");
    case 37:
    case 38:
        return QStringLiteral("#,##0");
    case 39:
    case 40:
        return QStringLiteral("#,##0.00");
    case 45:
        return QStringLiteral("mm:ss");
    case 49:
        return QStringLiteral("@");
    default:
        return {};
    }
}

// The part of a number format the sheet uses for a positive number, in the pattern language the
// program formats with: colours, conditions, padding and fill marks removed.
QString plainPattern(const QString& code)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == u'"')
            quoted = !quoted;
        if (!quoted && ch == u';')
            break;
        if (!quoted && ch == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (!quoted && (ch == u'_' || ch == u'*')) {
            // Both marks apply to the character that follows, so that one is skipped too.
            ++i;
            continue;
        }
        out.append(ch);
    }
    return out;
}

// A number with no format of its own. Whole numbers below 1e11 in size are shown in full, and that
// bound also keeps the conversion to qint64 in range. The rest get at most ten significant digits:
// 0.1 + 0.2 shows as 0.3, with the locale's decimal separator in place of the point.
QString generalText(double number)
{
    if (!std::isfinite(number))
        return QStringLiteral("#NUM!");
    if (number == std::trunc(number) && std::fabs(number) < 1e11)
        return QString::number(qint64(number));
    QString text = QString::number(number, 'g', 10);
    return text.replace(QLatin1Char('.'), LocaleText::decimalSeparator());
}

} // namespace

// The whole state of an open template. `package`, `sheetXml`, `shared` and `lookFormats` stay as
// loaded, while `columns`, `rows` and `merges` take the edits, and writeSheet brings the two
// groups together.
struct XlsxTemplate::Data
{
    XlsxPackage package;
    QString sheetPart;
    QString sheetName;
    // Kept as decoded text and not as bytes, because writeSheet cuts it at the character offsets
    // the XML reader reports.
    QString sheetXml;
    bool date1904 = false;
    // In the order of the shared strings part: a cell names its text by position here.
    QStringList shared;
    // Number format of each cell look.
    std::vector<QString> lookFormats;
    // Grouped by column first, so insertCellsDown can push down a few columns and leave the others
    // where they are. The ordered map also lets a range of columns be walked from lower_bound.
    std::map<int, ShiftingColumn<Cell>> columns;
    std::map<int, RowProps> rows;
    std::vector<Area> merges;
    // Widths by column number, for columns the sheet describes; 0 stands for a hidden one.
    std::map<int, double> widths;
    double defaultWidth = Worksheet::DefaultColumnWidth;
    double defaultHeight = kDefaultRowHeight;
    PageSetup page;
    QString prefix; // the element prefix of the sheet's own elements, with its colon

    void readWorkbook();
    void readSharedStrings(const QString& part);
    void readStyles(const QString& part);
    void readSheet();
    void readSheetData(QXmlStreamReader& xml);
    void readCell(QXmlStreamReader& xml, int row, int column);
    QString shownText(const Cell& cell) const;
    QString writeSheet() const;
    Area usedRange() const;
    void writeSheetData(QXmlStreamWriter& out) const;
};

// The special members are defined here because unique_ptr needs the complete Data to destroy it.
XlsxTemplate::XlsxTemplate() : d(std::make_unique<Data>()) {}
XlsxTemplate::XlsxTemplate(XlsxTemplate&&) noexcept = default;
XlsxTemplate& XlsxTemplate::operator=(XlsxTemplate&&) noexcept = default;
XlsxTemplate::~XlsxTemplate() = default;

XlsxTemplate XlsxTemplate::open(const QString& path)
{
    // Reading stays outside the try block: its errors name the path already, while those of
    // fromPackage do not and get it added below.
    XlsxPackage package = XlsxPackage::readFile(path);
    try {
        return fromPackage(std::move(package));
    } catch (const KelError& e) {
        throw templateError(QStringLiteral("%1: %2").arg(path, e.description()));
    }
}

XlsxTemplate XlsxTemplate::fromPackage(XlsxPackage package)
{
    XlsxTemplate t;
    t.d->package = std::move(package);
    t.d->readWorkbook();
    return t;
}

// Finds the sheet by way of the relationships, without assuming fixed part names. The shared
// strings and styles are optional, but a missing workbook or first worksheet raises the error.
void XlsxTemplate::Data::readWorkbook()
{
    const Relations root = readRelations(package, QStringLiteral("_rels/.rels"), QString());
    const QString workbookPart = root.byType.value(QStringLiteral("officeDocument"));
    if (workbookPart.isEmpty() || !package.contains(workbookPart))
        throw templateError(QStringLiteral("The package holds no workbook"));
    const qsizetype slash = workbookPart.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : workbookPart.left(slash + 1);
    // A part's relations lie in a "_rels" folder beside it: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels".
    const QString relsName =
        folder + QStringLiteral("_rels/") + workbookPart.mid(slash + 1) + QStringLiteral(".rels");
    const Relations rels = readRelations(package, relsName, folder);

    QString firstSheetId;
    QXmlStreamReader xml(package.part(workbookPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto v = xml.attributes().value(QLatin1String("date1904"));
            // Both spellings of an XML boolean are accepted. The flag moves the day that date
            // serials count from, which shownText allows for.
            date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
            // The relationship id is matched by its local name, since the namespace prefix before
            // it is the document's own choice.
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == QLatin1String("id"))
                    firstSheetId = a.value().toString();
            }
            sheetName = xml.attributes().value(QLatin1String("name")).toString();
        }
    }
    checkReader(xml, workbookPart);
    sheetPart = rels.byId.value(firstSheetId);
    if (firstSheetId.isEmpty() || sheetPart.isEmpty() || !package.contains(sheetPart))
        throw templateError(QStringLiteral("The workbook has no first worksheet"));
    // The shared strings have to be loaded before readSheet, because readCell turns an index into
    // text at once and refuses one beyond the list.
    if (const QString sst = rels.byType.value(QStringLiteral("sharedStrings")); !sst.isEmpty())
        readSharedStrings(sst);
    if (const QString styles = rels.byType.value(QStringLiteral("styles")); !styles.isEmpty())
        readStyles(styles);
    readSheet();
}

void XlsxTemplate::Data::readSharedStrings(const QString& part)
{
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            shared.append(readRichText(xml));
    }
    checkReader(xml, part);
}

void XlsxTemplate::Data::readStyles(const QString& part)
{
    QHash<int, QString> custom;
    QXmlStreamReader xml(package.part(part));
    // <xf> elements also occur in the named-style list, but a cell's style number counts those
    // inside cellXfs alone.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            custom.insert(attrs.value(QLatin1String("numFmtId")).toInt(),
                          attrs.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = attrs.value(QLatin1String("numFmtId")).toInt();
            // A format the workbook defines takes precedence over the built-in one with the same
            // id. One entry is added per look, even an empty one, so that the positions match the
            // style numbers.
            lookFormats.push_back(custom.contains(id) ? custom.value(id) : builtInFormat(id));
        }
    }
    checkReader(xml, part);
}

// Walks the sheet once and picks up the children of <worksheet> it understands. Whatever it passes
// over needs no storing, since writeSheet takes it from the sheet text.
void XlsxTemplate::Data::readSheet()
{
    const QByteArray bytes = package.part(sheetPart);
    sheetXml = QString::fromUtf8(bytes);
    if (sheetXml.startsWith(QChar(0xFEFF)))
        sheetXml.remove(0, 1);
    QXmlStreamReader xml(sheetXml);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Counts open elements: 1 is the worksheet and 2 its direct children. Branches that read
        // an element through to its end tag must lower the depth themselves, because this loop
        // never sees that tag.
        ++depth;
        const auto attrs = xml.attributes();
        const QStringView name = xml.name();
        if (depth == 1) {
            if (name != QLatin1String("worksheet"))
                throw templateError(QStringLiteral("The first sheet is not a worksheet"));
            // Kept with its colon, so that the elements written later can be named by plain
            // joining and fall in the same namespace as the sheet's own.
            prefix = xml.prefix().isEmpty() ? QString() : xml.prefix().toString() + u':';
        } else if (depth != 2) {
            continue;
        } else if (name == QLatin1String("sheetFormatPr")) {
            if (attrs.hasAttribute(QLatin1String("defaultRowHeight")))
                defaultHeight = attrs.value(QLatin1String("defaultRowHeight")).toDouble();
            if (attrs.hasAttribute(QLatin1String("defaultColWidth")))
                defaultWidth = attrs.value(QLatin1String("defaultColWidth")).toDouble();
        } else if (name == QLatin1String("cols")) {
            while (xml.readNextStartElement()) {
                const auto c = xml.attributes();
                // Clamping keeps the range valid whatever the file says: a missing or unreadable
                // number reads as 0 and becomes 1, and `max` never falls below `min`.
                const int min = std::clamp(c.value(QLatin1String("min")).toInt(), 1, Worksheet::MaxColumns);
                const int max = std::clamp(c.value(QLatin1String("max")).toInt(), min, Worksheet::MaxColumns);
                const double width = c.value(QLatin1String("hidden")) == QLatin1String("1")
                                         ? 0.0
                                         : c.value(QLatin1String("width")).toDouble();
                // A range reaching to the last column stands for all the rest: keep its start.
                for (int k = min; k <= std::min(max, min + 1024); ++k)
                    widths[k] = width;
                xml.skipCurrentElement();
            }
            --depth;
        } else if (name == QLatin1String("sheetData")) {
            readSheetData(xml);
            --depth;
        } else if (name == QLatin1String("mergeCells")) {
            while (xml.readNextStartElement()) {
                Area area;
                if (xml.name() == QLatin1String("mergeCell") &&
                    parseArea(xml.attributes().value(QLatin1String("ref")), area) &&
                    area.rowCount() * qint64(area.columnCount()) > 1)
                    merges.push_back(area);
                xml.skipCurrentElement();
            }
            --depth;
        } else if (name == QLatin1String("pageMargins")) {
            // -1 marks a margin the sheet does not state, as distinct from a margin of 0.
            const auto margin = [&](const char* key) {
                return attrs.hasAttribute(QLatin1String(key)) ? attrs.value(QLatin1String(key)).toDouble()
                                                              : -1.0;
            };
            page.left = margin("left");
            page.right = margin("right");
            page.top = margin("top");
            page.bottom = margin("bottom");
            page.header = margin("header");
            page.footer = margin("footer");
        } else if (name == QLatin1String("pageSetup")) {
            page.orientation = attrs.value(QLatin1String("orientation")).toString();
            page.paperSize = attrs.value(QLatin1String("paperSize")).toInt();
            if (attrs.hasAttribute(QLatin1String("fitToWidth")))
                page.fitToWidth = attrs.value(QLatin1String("fitToWidth")).toInt();
            if (attrs.hasAttribute(QLatin1String("fitToHeight")))
                page.fitToHeight = attrs.value(QLatin1String("fitToHeight")).toInt();
            if (attrs.hasAttribute(QLatin1String("scale")))
                page.scale = attrs.value(QLatin1String("scale")).toInt();
        }
    }
    checkReader(xml, sheetPart);
}

// Rows and cells must come in strictly rising order. This also rules out duplicates, so no cell
// read here overwrites an earlier one.
void XlsxTemplate::Data::readSheetData(QXmlStreamReader& xml)
{
    int row = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("row")) {
            xml.skipCurrentElement();
            continue;
        }
        const auto attrs = xml.attributes();
        // The row number may be left out, and the row then follows the one before it: after row 4
        // comes 5.
        const int r =
            attrs.hasAttribute(QLatin1String("r")) ? attrs.value(QLatin1String("r")).toInt() : row + 1;
        if (r < 1 || r > Worksheet::MaxRows || r <= row)
            throw templateError(QStringLiteral("The sheet's row %1 is out of order").arg(r));
        row = r;
        RowProps props;
        for (const QXmlStreamAttribute& a : attrs) {
            const QStringView n = a.qualifiedName();
            if (n == QLatin1String("ht"))
                props.height = a.value().toDouble();
            else if (n == QLatin1String("customHeight"))
                props.customHeight = a.value() == QLatin1String("1") || a.value() == QLatin1String("true");
            else if (n != QLatin1String("r") && n != QLatin1String("spans"))
                props.other.append(a);
        }
        if (props.height || !props.other.isEmpty())
            rows[row] = props;
        int column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const auto ref = xml.attributes().value(QLatin1String("r"));
            // Without a reference the cell stands right after the previous one. With one, the row
            // has to agree: "B5" inside row 6 is refused.
            int cr = row, cc = column + 1;
            if (!ref.isEmpty() && (!parseReference(ref, cr, cc) || cr != row))
                throw templateError(
                    QStringLiteral("The sheet's cell %1 is out of place").arg(ref.toString()));
            if (cc <= column || cc > Worksheet::MaxColumns)
                throw templateError(QStringLiteral("The sheet's cells of row %1 are out of order").arg(row));
            column = cc;
            readCell(xml, row, column);
        }
    }
}

// Reads one <c> element up to its end tag. The value is interpreted after the loop, because its
// meaning depends on the type attribute: "7" is the number 7, or with type "s" the eighth shared
// string.
void XlsxTemplate::Data::readCell(QXmlStreamReader& xml, int row, int column)
{
    const auto attrs = xml.attributes();
    Cell cell;
    // A missing or unreadable style reads as 0, the default look, and a negative one is raised to
    // it, so later index checks need only the upper bound.
    cell.style = std::max(0, attrs.value(QLatin1String("s")).toInt());
    const QString type = attrs.value(QLatin1String("t")).toString();
    QString value;
    bool hasValue = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            cell.kind = Cell::Kind::Text;
            cell.text = readRichText(xml);
        } else if (xml.name() == QLatin1String("f")) {
            auto formula = std::make_shared<Formula>();
            formula->attributes = xml.attributes();
            formula->text = xml.readElementText();
            cell.formula = std::move(formula);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (hasValue) {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                throw templateError(
                    QStringLiteral("The sheet's cell %1 names no shared text").arg(reference(row, column)));
            cell.kind = Cell::Kind::Text;
            cell.text = shared[index];
            // Remembering the index lets the cell be written back as the same shared entry, rich
            // text included, while `text` serves for showing it.
            cell.shared = index;
        } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
            cell.kind = Cell::Kind::Text;
            cell.text = decodeEscapes(value);
        } else if (type == QLatin1String("b")) {
            cell.kind = Cell::Kind::Boolean;
            cell.number = value.trimmed() == QLatin1String("1") ? 1.0 : 0.0;
        } else if (type == QLatin1String("e")) {
            cell.kind = Cell::Kind::Error;
            cell.text = value;
        } else if (type == QLatin1String("d")) {
            cell.kind = Cell::Kind::IsoDate;
            cell.text = value;
        } else {
            bool ok = false;
            cell.number = value.trimmed().toDouble(&ok);
            // A value that is no number leaves the cell blank; its style and formula remain.
            cell.kind = ok ? Cell::Kind::Number : Cell::Kind::Blank;
        }
    }
    // A cell with neither content, formula nor look is not stored, so it does not widen the used
    // range. A blank cell with a look is kept, because its borders or fill matter.
    if (cell.kind == Cell::Kind::Blank && cell.style == 0 && !cell.formula)
        return;
    columns[column].at(row) = std::move(cell);
}

// Gives the cell's text as a reader of the sheet would see it. Kinds other than Number are settled
// in the switch; numbers then go through their look's pattern, tried as General, date, percentage
// and plain number in that order.
QString XlsxTemplate::Data::shownText(const Cell& cell) const
{
    switch (cell.kind) {
    case Cell::Kind::Blank:
        return {};
    case Cell::Kind::Text:
    case Cell::Kind::Error:
        return cell.text;
    case Cell::Kind::Boolean:
        return cell.number != 0.0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Cell::Kind::IsoDate: {
        const QDateTime when = QDateTime::fromString(cell.text, Qt::ISODate);
        return when.isValid() ? TextFormat::formatDate(when, QStringLiteral("dd/mm/yyyy")) : cell.text;
    }
    case Cell::Kind::Number:
        break;
    }
    // A style beyond the loaded looks, or a workbook without a styles part, gives an empty format
    // and so the General form.
    const QString code = cell.style < int(lookFormats.size()) ? lookFormats[size_t(cell.style)] : QString();
    const QString pattern = plainPattern(code);
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
        pattern == QLatin1String("@"))
        return generalText(cell.number);
    if (TextFormat::isDatePattern(pattern)) {
        // The 1904 calendar starts 1462 days after the 1900 one: its serial 0, 1 January 1904, is
        // 1462 here.
        const double serial = date1904 ? cell.number + 1462.0 : cell.number;
        // 2958465 is 31 December 9999, the last date a serial can stand for. Out of range the cell
        // shows hash marks, as the spreadsheet does.
        if (serial < 0 || serial > 2958465.0)
            return QStringLiteral("#######");
        return TextFormat::formatDate(Value::fromOleDate(serial), pattern);
    }
    if (pattern.contains(u'%')) {
        // The sign is taken out before formatting and put back after it: 0.125 with "0.00%" is
        // formatted as 12.5 with "0.00" and shown as 12.50%, given a point as the separator.
        QString digits = pattern;
        digits.remove(u'%');
        return TextFormat::formatNumber(cell.number * 100.0, digits) + u'%';
    }
    return TextFormat::formatNumber(cell.number, pattern);
}

QString XlsxTemplate::sheetName() const
{
    return d->sheetName;
}

// The smallest area around the stored cells and the merged ranges. Blank cells with a look count
// too, and so do merges whose cells hold nothing.
Worksheet::Area XlsxTemplate::Data::usedRange() const
{
    // Bottom and right lie before top and left, which makes the area empty; writeSheet tests for
    // this on a sheet without cells or merges.
    Area used{1, 1, 0, 0};
    bool any = false;
    const auto take = [&](int top, int left, int bottom, int right) {
        if (!any) {
            used = Area::cells(top, left, bottom, right);
            any = true;
            return;
        }
        used.top = std::min(used.top, top);
        used.left = std::min(used.left, left);
        used.bottom = std::max(used.bottom, bottom);
        used.right = std::max(used.right, right);
    };
    for (const auto& [column, cells] : columns) {
        if (!cells.empty())
            take(cells.firstRow(), column, cells.lastRow(), column);
    }
    for (const Area& m : merges)
        take(m.top, m.left, m.bottom, m.right);
    return used;
}

Worksheet::Area XlsxTemplate::usedRange() const
{
    return d->usedRange();
}

// A cell that is not stored reads as empty text, and so does a position outside the sheet: nothing
// is created by looking.
QString XlsxTemplate::text(int row, int column) const
{
    const auto it = d->columns.find(column);
    if (it == d->columns.end())
        return {};
    const Cell* cell = it->second.find(row);
    return cell ? d->shownText(*cell) : QString();
}

// Replaces the content and leaves the look alone. The formula has to go, or the spreadsheet would
// calculate it again over the new text. The text is stored as text even if it looks like a number,
// and an empty one leaves a blank cell with its style.
void XlsxTemplate::setText(int row, int column, const QString& text)
{
    if (row < 1 || row > Worksheet::MaxRows || column < 1 || column > Worksheet::MaxColumns)
        throw templateError(QStringLiteral("There is no cell at row %1, column %2").arg(row).arg(column));
    Cell& cell = d->columns[column].at(row);
    cell.formula.reset();
    // Without this the cell would be written as the template's shared string and the new text
    // would be lost.
    cell.shared = -1;
    cell.number = 0.0;
    if (text.isEmpty()) {
        cell.kind = Cell::Kind::Blank;
        cell.text.clear();
        return;
    }
    cell.kind = Cell::Kind::Text;
    QString kept = text;
    // The cut must not fall inside a surrogate pair. If the last character kept would be the first
    // half of one, the text ends one place earlier.
    if (kept.size() > Worksheet::MaxTextLength)
        kept.truncate(kept.at(Worksheet::MaxTextLength - 1).isHighSurrogate() ? Worksheet::MaxTextLength - 1
                                                                              : Worksheet::MaxTextLength);
    cell.text = kept;
}

// Copies the value a cell shows, not its formula or its look. A source that is not stored copies
// as a blank, which clears the target.
void XlsxTemplate::copyValue(int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (toRow < 1 || toRow > Worksheet::MaxRows || toColumn < 1 || toColumn > Worksheet::MaxColumns)
        throw templateError(QStringLiteral("There is no cell at row %1, column %2").arg(toRow).arg(toColumn));
    // The source is copied out first, because fetching the target may add a cell to the same
    // column and move the storage the pointer refers to.
    Cell value;
    const auto from = d->columns.find(fromColumn);
    if (const Cell* source = from == d->columns.end() ? nullptr : from->second.find(fromRow))
        value = *source;
    Cell& target = d->columns[toColumn].at(toRow);
    target.kind = value.kind;
    target.number = value.number;
    target.text = value.text;
    // The text of a formula cell is its stored result, so it is written as plain text of its own
    // and not as a shared entry.
    target.shared = value.formula ? -1 : value.shared;
    target.formula.reset();
}

int XlsxTemplate::styleIndex(int row, int column) const
{
    const auto it = d->columns.find(column);
    const Cell* cell = it == d->columns.end() ? nullptr : it->second.find(row);
    return cell ? cell->style : 0;
}

// The merged range that holds the cell, edges included, or the cell itself as an area of one. The
// search runs through the merges one by one, so its cost grows with their number.
Worksheet::Area XlsxTemplate::mergeArea(int row, int column) const
{
    for (const Area& m : d->merges) {
        if (row >= m.top && row <= m.bottom && column >= m.left && column <= m.right)
            return m;
    }
    return Area::cells(row, column, row, column);
}

int XlsxTemplate::mergeCount(int row, int column) const
{
    const Area a = mergeArea(row, column);
    // Multiplied in 64 bits and capped at the largest int, since a merge over whole columns can
    // hold more cells than an int can count.
    return int(std::min<qint64>(qint64(a.rowCount()) * a.columnCount(), std::numeric_limits<int>::max()));
}

const std::vector<Worksheet::Area>& XlsxTemplate::merges() const
{
    return d->merges;
}

double XlsxTemplate::rowHeight(int row) const
{
    const auto it = d->rows.find(row);
    return it != d->rows.end() && it->second.height ? *it->second.height : d->defaultHeight;
}

// Heights run from 0 to 409 points. The row's other attributes are kept when it has an entry
// already.
void XlsxTemplate::setRowHeight(int row, double points)
{
    // The spreadsheet's highest row.
    if (row < 1 || row > Worksheet::MaxRows || !(points >= 0.0) || points > 409.0)
        throw templateError(
            QStringLiteral("Unable to set the RowHeight property of row %1 to %2").arg(row).arg(points));
    RowProps& props = d->rows[row];
    props.height = points;
    // Tells the spreadsheet the height was set on purpose; otherwise it may fit the row to its
    // content again.
    props.customHeight = true;
}

double XlsxTemplate::columnWidth(int column) const
{
    const auto it = d->widths.find(column);
    return it != d->widths.end() ? it->second : d->defaultWidth;
}

const XlsxTemplate::PageSetup& XlsxTemplate::pageSetup() const
{
    return d->page;
}

// Shifts the cells in the block's columns, from its top row on, down by the block's height.
// Columns to either side, row heights and the text of formulas stay as they are. The checks all
// run before the first change, so a refused insert leaves the sheet as it was.
void XlsxTemplate::insertCellsDown(const Area& block)
{
    if (block.isEmpty() || block.top < 1 || block.left < 1 || block.bottom > Worksheet::MaxRows ||
        block.right > Worksheet::MaxColumns)
        throw templateError(QStringLiteral("Insert method of Range class failed"));
    const int count = block.rowCount();
    for (const Area& m : d->merges) {
        // A merge is untouched if it lies wholly left, right or above the block, and moves whole
        // if it fits the block's columns and starts at or below its top. Inserting B5:D6 moves
        // C7:D7 to C9:D9, but D7:E7 is refused, as only its D half would move.
        const bool beside = m.right < block.left || m.left > block.right || m.bottom < block.top;
        const bool within = m.left >= block.left && m.right <= block.right && m.top >= block.top;
        if (!beside && !within)
            throw templateError(
                QStringLiteral("The cells cannot be inserted: they would cut the merged cells %1:%2")
                    .arg(reference(m.top, m.left), reference(m.bottom, m.right)));
        if (within && m.bottom + count > Worksheet::MaxRows)
            throw templateError(QStringLiteral("The cells cannot be inserted: the sheet has no more rows"));
    }
    for (auto it = d->columns.lower_bound(block.left); it != d->columns.end() && it->first <= block.right;
         ++it) {
        // Only columns with cells at or below the block's top move, so a full column that ends
        // above it is no obstacle.
        if (!it->second.empty() && it->second.lastRow() >= block.top &&
            it->second.lastRow() + count > Worksheet::MaxRows)
            throw templateError(QStringLiteral("The cells cannot be inserted: the sheet has no more rows"));
    }
    // The merges move by the same count as the cells; otherwise a merged range would stay behind
    // while its content went down.
    for (Area& m : d->merges) {
        if (m.left >= block.left && m.right <= block.right && m.top >= block.top) {
            m.top += count;
            m.bottom += count;
        }
    }
    for (auto it = d->columns.lower_bound(block.left); it != d->columns.end() && it->first <= block.right;
         ++it) {
        ShiftingColumn<Cell>& cells = it->second;
        for (int k = 0; k < count; ++k)
            cells.pushDown(block.top);
        // The new cells look like the cell pushed down from the block's first row.
        const Cell* below = cells.find(block.bottom + 1);
        if (below && below->style != 0) {
            const int style = below->style;
            for (int r = block.top; r <= block.bottom; ++r)
                cells.at(r).style = style;
        }
    }
}

// Finds the first stored cell at or after `column`, blank ones with a look included, and returns
// its column number. 0 means there is none up to `lastColumn`, as columns count from 1. To walk a
// row, call again with the result plus one.
int XlsxTemplate::nextCellInRow(int row, int column, int lastColumn) const
{
    for (auto it = d->columns.lower_bound(column); it != d->columns.end() && it->first <= lastColumn; ++it) {
        if (it->second.find(row))
            return it->first;
    }
    return 0;
}

// Turns the column-wise grid into the row-wise order the file format needs. Sorted cells and
// sorted row properties are merged: with cells in rows 3 and 5 and a height for row 4, rows 3, 4
// and 5 are written, the middle one without cells.
void XlsxTemplate::Data::writeSheetData(QXmlStreamWriter& out) const
{
    struct Placed
    {
        int row;
        int column;
        // Points into `columns`, which stays unchanged while this const method runs.
        const Cell* cell;
    };
    std::vector<Placed> placed;
    for (const auto& [column, cells] : columns) {
        // The column is copied into a capture of its own because C++17 lambdas cannot capture a
        // structured binding directly.
        cells.forEach([&, column = column](int row, const Cell& cell) {
            placed.push_back({row, column, &cell});
        });
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });

    const QString rowName = prefix + QStringLiteral("row");
    const QString cellName = prefix + QStringLiteral("c");
    const QString valueName = prefix + QStringLiteral("v");
    auto nextRow = rows.begin();
    size_t i = 0;
    out.writeStartElement(prefix + QStringLiteral("sheetData"));
    while (i < placed.size() || nextRow != rows.end()) {
        // The lower of the two next row numbers. The loop condition ensures that at least one side
        // still has an entry.
        const int row = nextRow == rows.end() ? placed[i].row
                        : i == placed.size()  ? nextRow->first
                                              : std::min(placed[i].row, nextRow->first);
        out.writeStartElement(rowName);
        out.writeAttribute(QStringLiteral("r"), QString::number(row));
        if (nextRow != rows.end() && nextRow->first == row) {
            const RowProps& props = nextRow->second;
            if (props.height)
                out.writeAttribute(QStringLiteral("ht"), QString::number(*props.height, 'g', 15));
            if (props.customHeight)
                out.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
            for (const QXmlStreamAttribute& a : props.other)
                out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            ++nextRow;
        }
        for (; i < placed.size() && placed[i].row == row; ++i) {
            const Cell& cell = *placed[i].cell;
            out.writeStartElement(cellName);
            out.writeAttribute(QStringLiteral("r"), reference(row, placed[i].column));
            if (cell.style != 0)
                out.writeAttribute(QStringLiteral("s"), QString::number(cell.style));
            // Text takes one of three forms: "inlineStr" for text written since loading, "s" for
            // an untouched shared string, and "str" for the result of a formula. The element
            // written in the switch below has to match the type chosen here. Numbers and blanks
            // carry no type.
            const bool text = cell.kind == Cell::Kind::Text;
            if (text && !cell.formula && cell.shared < 0)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            else if (text && !cell.formula)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
            else if (text)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("str"));
            else if (cell.kind == Cell::Kind::Boolean)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
            else if (cell.kind == Cell::Kind::Error)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("e"));
            else if (cell.kind == Cell::Kind::IsoDate)
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("d"));
            // The format wants the formula before the value, and the stored result follows it in
            // <v>.
            if (cell.formula) {
                out.writeStartElement(prefix + QStringLiteral("f"));
                for (const QXmlStreamAttribute& a : cell.formula->attributes)
                    out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                out.writeCharacters(cell.formula->text);
                out.writeEndElement();
            }
            switch (cell.kind) {
            case Cell::Kind::Blank:
                break;
            case Cell::Kind::Text:
                if (!cell.formula && cell.shared < 0) {
                    out.writeStartElement(prefix + QStringLiteral("is"));
                    out.writeStartElement(prefix + QStringLiteral("t"));
                    // Keeps leading and trailing spaces, which would otherwise be dropped on
                    // reading.
                    out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    out.writeCharacters(encodeEscapes(cell.text));
                    out.writeEndElement();
                    out.writeEndElement();
                } else if (!cell.formula) {
                    out.writeTextElement(valueName, QString::number(cell.shared));
                } else {
                    out.writeTextElement(valueName, encodeEscapes(cell.text));
                }
                break;
            case Cell::Kind::Number:
                // Seventeen significant digits bring back exactly the same double when read again.
                out.writeTextElement(valueName, QString::number(cell.number, 'g', 17));
                break;
            case Cell::Kind::Boolean:
                out.writeTextElement(valueName,
                                     cell.number != 0.0 ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            case Cell::Kind::Error:
            case Cell::Kind::IsoDate:
                out.writeTextElement(valueName, cell.text);
                break;
            }
            out.writeEndElement();
        }
        out.writeEndElement();
    }
    out.writeEndElement();
}

// Runs over the sheet text a second time to find where each child of <worksheet> begins and ends,
// then copies the text from piece to piece and puts the new fragments in place of the old
// elements.
QString XlsxTemplate::Data::writeSheet() const
{
    // The sheet's own text is kept; only its used area, cells and merged ranges are written anew.
    struct Child
    {
        QString name;
        qsizetype start;
        qsizetype end;
    };
    std::vector<Child> children;
    QXmlStreamReader xml(sheetXml);
    int depth = 0;
    qsizetype before = 0;
    qsizetype bodyStart = -1;
    qsizetype bodyEnd = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1)
                bodyStart = xml.characterOffset();
            else if (depth == 2)
                children.push_back({xml.name().toString(), before, -1});
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2)
                children.back().end = xml.characterOffset();
            else if (depth == 1)
                bodyEnd = before;
            --depth;
        }
        // Updated after each token, so that at the next one it marks where that token starts.
        before = xml.characterOffset();
    }
    if (xml.hasError() || bodyStart < 0 || bodyEnd < 0)
        throw templateError(QStringLiteral("The sheet cannot be written back"));

    QString cells;
    // The fragments are built apart, with the sheet's prefix already in their names. They declare
    // no namespace, as they end up inside the worksheet element that does.
    QXmlStreamWriter w(&cells);
    writeSheetData(w);

    QString merged;
    // With no merges the string stays empty and the old element, if there is one, simply goes: an
    // empty merge list is not valid in the format.
    if (!merges.empty()) {
        QXmlStreamWriter m(&merged);
        m.writeStartElement(prefix + QStringLiteral("mergeCells"));
        m.writeAttribute(QStringLiteral("count"), QString::number(merges.size()));
        for (const Area& a : merges) {
            m.writeEmptyElement(prefix + QStringLiteral("mergeCell"));
            m.writeAttribute(QStringLiteral("ref"),
                             reference(a.top, a.left) + u':' + reference(a.bottom, a.right));
        }
        m.writeEndElement();
    }

    // The children the format places ahead of the cell data. The order is fixed, so the first
    // child not listed here marks the latest point where <sheetData> may stand.
    static const QStringList beforeData{QStringLiteral("sheetPr"), QStringLiteral("dimension"),
                                        QStringLiteral("sheetViews"), QStringLiteral("sheetFormatPr"),
                                        QStringLiteral("cols")};
    QString out = sheetXml.left(bodyStart);
    qsizetype at = bodyStart;
    bool dataWritten = false;
    for (const Child& c : children) {
        // Reached when the sheet has no <sheetData> of its own: the cells go in before the first
        // child that must follow them.
        if (!dataWritten && !beforeData.contains(c.name) && c.name != QLatin1String("sheetData")) {
            out += cells;
            dataWritten = true;
        }
        // Copies what lies between two children, such as line breaks and comments.
        out += QStringView(sheetXml).mid(at, c.start - at);
        if (c.name == QLatin1String("dimension")) {
            // Worked out anew, since filled cells and inserted blocks may have widened the area
            // the template stated.
            const Area used = usedRange();
            const QString ref =
                used.isEmpty() ? QStringLiteral("A1")
                               : reference(used.top, used.left) + u':' + reference(used.bottom, used.right);
            out += QStringLiteral("<%1dimension ref=\"%2\"/>").arg(prefix, ref);
        } else if (c.name == QLatin1String("sheetData")) {
            out += cells;
            dataWritten = true;
        } else if (c.name == QLatin1String("mergeCells")) {
            out += merged;
        } else {
            out += QStringView(sheetXml).mid(c.start, c.end - c.start);
        }
        at = c.end;
    }
    // A sheet whose children all belong before the data, or that has none, gets its cells at the
    // end of the body.
    if (!dataWritten)
        out += cells;
    // The remainder includes the worksheet's end tag, which was never taken out of the text.
    out += QStringView(sheetXml).mid(at);
    return out;
}

// Works on a copy, so the template stays as it is and can be edited and packed again. The copy
// shares its byte arrays with the loaded package through Qt's implicit sharing, and only the
// sheet's part is built anew.
XlsxPackage XlsxTemplate::package() const
{
    XlsxPackage copy = d->package;
    copy.setPart(d->sheetPart, d->writeSheet().toUtf8());
    return copy;
}

void XlsxTemplate::save(const QString& path) const
{
    package().writeFile(path);
}
