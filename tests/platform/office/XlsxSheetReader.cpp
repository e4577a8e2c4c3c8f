/*
 * Unpacks single XML parts of an .xlsx file with the unzip program and turns them into cells,
 * columns and looks that tests can query. The constructor reads the styles before the sheet,
 * because each cell carries only the index of its look and the look is copied into the cell as it
 * is read. Both parsers walk the XML once from front to back and keep just the elements the tests
 * ask about. A sheet part that cannot be read leaves the reader empty, with ok() false.
 */
#include "XlsxSheetReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// Built-in number formats the writer may use without listing them.
QString builtInFormat(int id)
{
    switch (id) {
    case 14:
        return QStringLiteral("mm-dd-yy");
    case 22:
        return QStringLiteral("m/d/yy h:mm");
    // An empty result tells the test that the id is neither listed in the file nor known here.
    default:
        return QString();
    }
}

} // namespace

QByteArray XlsxSheetReader::part(const QString& path, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // Covers a program that cannot be started, one that takes longer than 30 seconds and one that
    // reports an error, such as a missing part. All three come back as empty bytes.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

XlsxSheetReader::XlsxSheetReader(const QString& path, int index)
{
    const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index));
    if (sheet.isEmpty())
        return;
    // Has to run before readSheet, which looks up the cells' styles in m_looks.
    readStyles(part(path, QStringLiteral("xl/styles.xml")));
    readSheet(sheet);
    m_ok = true;
}

void XlsxSheetReader::readStyles(const QByteArray& xml)
{
    QMap<int, QString> formats;
    struct Font
    {
        bool bold = false;
        bool italic = false;
        double size = 11.0;
    };
    QList<Font> fonts;
    QList<QString> fills;
    QList<QString> borders;
    QXmlStreamReader r(xml);
    // The list the parser is currently in. Short names such as "b" or "font" mean different things
    // in different parts of the styles, so they count only inside their own list.
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        const auto attr = r.attributes();
        if (name == u"numFmt") {
            formats.insert(attr.value(QLatin1String("numFmtId")).toInt(),
                           attr.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs" ||
                   name == u"cellStyleXfs") {
            section = name.toString();
        } else if (section == u"fonts" && name == u"font") {
            // Each entry is appended when its element opens, and the elements inside it then
            // change the last one. The position in the list is the index that xf elements refer
            // to.
            fonts.append(Font{});
        } else if (section == u"fonts" && name == u"b") {
            fonts.last().bold = true;
        } else if (section == u"fonts" && name == u"i") {
            fonts.last().italic = true;
        } else if (section == u"fonts" && name == u"sz") {
            fonts.last().size = attr.value(QLatin1String("val")).toDouble();
        } else if (section == u"fills" && name == u"fill") {
            fills.append(QString());
        } else if (section == u"fills" && name == u"fgColor") {
            // A colour given in another way than by rgb leaves the text empty.
            fills.last() = attr.value(QLatin1String("rgb")).toString();
        } else if (section == u"borders" && name == u"border") {
            borders.append(QString());
        } else if (section == u"borders" && name == u"bottom") {
            // A bottom border without a style attribute reads as empty, the same as no border.
            borders.last() = attr.value(QLatin1String("style")).toString();
        } else if (section == u"cellXfs" && name == u"xf") {
            // The look is put together at once from the formats, fonts, fills and borders gathered
            // so far. This works because styles.xml lists those ahead of cellXfs.
            Look look;
            const int format = attr.value(QLatin1String("numFmtId")).toInt();
            // A format listed in the file wins over the built-in one with the same id.
            look.numberFormat = formats.value(format, builtInFormat(format));
            // An index outside the list gives the default font: 11 points, neither bold nor
            // italic.
            const Font font = fonts.value(attr.value(QLatin1String("fontId")).toInt());
            look.bold = font.bold;
            look.italic = font.italic;
            look.fontSize = font.size;
            look.fillRgb = fills.value(attr.value(QLatin1String("fillId")).toInt());
            look.bottomBorder = borders.value(attr.value(QLatin1String("borderId")).toInt());
            m_looks.append(look);
        }
    }
}

void XlsxSheetReader::readSheet(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    QString reference;
    Cell current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto attr = r.attributes();
            if (r.name() == u"col") {
                // One col element can stand for a range: min 2 and max 3 give columns 2 and 3 the
                // same width and hidden flag.
                for (int c = attr.value(QLatin1String("min")).toInt();
                     c <= attr.value(QLatin1String("max")).toInt(); ++c)
                    m_columns.insert(c, Column{attr.value(QLatin1String("width")).toDouble(),
                                               attr.value(QLatin1String("hidden")) == u"1"});
            } else if (r.name() == u"c") {
                reference = attr.value(QLatin1String("r")).toString();
                current = Cell{};
                current.type = attr.value(QLatin1String("t")).toString();
                // Only the Look part of the cell is replaced, so the type set above stays. A cell
                // without a style attribute gets index 0, the first look.
                static_cast<Look&>(current) = m_looks.value(attr.value(QLatin1String("s")).toInt());
            } else if (r.name() == u"f") {
                current.isFormula = true;
            } else if (r.name() == u"v" || r.name() == u"t") {
                // Text is appended and not assigned, because an inline text can be split over
                // several t elements.
                current.value += r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            m_cells.insert(reference, current);
            int digits = 0;
            // Skips the column letters: "AB12" stops at position 2 and leaves "12" as the row.
            while (digits < reference.size() && !reference.at(digits).isDigit())
                ++digits;
            m_lastRow = std::max(m_lastRow, reference.mid(digits).toInt());
        }
    }
}

std::optional<XlsxSheetReader::Cell> XlsxSheetReader::cell(const QString& reference) const
{
    // A missing cell has to differ from an empty one that is present only for its look.
    const auto it = m_cells.find(reference);
    if (it == m_cells.end())
        return std::nullopt;
    return *it;
}

std::optional<XlsxSheetReader::Column> XlsxSheetReader::column(int number) const
{
    // None means the file does not list the column, which is not the same as a listed column with
    // its default width.
    const auto it = m_columns.find(number);
    if (it == m_columns.end())
        return std::nullopt;
    return *it;
}
