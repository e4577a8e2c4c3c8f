/*
 * Turns a JSON description of one sheet into an .xlsx file through libxlsxwriter. write() parses
 * the JSON, has writeSheet fill a library workbook from it, closes that into a temporary file
 * beside the target and renames the file last, so a refused description leaves the target as it
 * was. Within writeSheet the styles come first, because cells and merged ranges refer to them by
 * name. Wrong input and library errors alike are raised through descriptionError.
 */
#include "platform/office/XlsxDescription.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace {

KelError descriptionError(const QString& what)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError, what, QStringLiteral("XlsxDescription"));
}

// Frees a workbook given up half-way, when an error is raised before workbook_close takes it over.
struct WorkbookFree
{
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

// Puts the place in front of the library's own message, so that an error names the cell, column,
// row or range it came from.
void check(lxw_error e, const QString& what)
{
    if (e != LXW_NO_ERROR)
        throw descriptionError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(e))));
}

// Reads the capital letters as a number in base 26 with A as 1, and the rest as the row, then
// counts both from 0 as the library does. AB12 gives 1 * 26 + 2 = 28 and 12, so column 27 and row
// 11. On failure row and col keep their values.
bool parseCell(const QString& ref, lxw_row_t& row, lxw_col_t& col)
{
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
        // Checked at each letter so that a long run of letters cannot overflow c. XFD gives
        // exactly 16384 and still passes.
        if (c > 16384)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || r > 1048576)
        return false;
    row = lxw_row_t(r - 1);
    col = lxw_col_t(c - 1);
    return true;
}

// #0A141E becomes 0x0A141E, which is 660510. A missing value reads as an empty text and is refused
// like a malformed one.
lxw_color_t colorOf(const QJsonValue& value, const QString& where)
{
    const QString text = value.toString();
    bool ok = false;
    const uint rgb = text.mid(1).toUInt(&ok, 16);
    if (!text.startsWith(u'#') || text.size() != 7 || !ok)
        throw descriptionError(QStringLiteral("%1: a colour is written #RRGGBB").arg(where));
    return lxw_color_t(rgb);
}

// The workbook owns the format and frees it with itself, so nothing needs undoing when a key is
// refused half-way.
lxw_format* makeFormat(lxw_workbook* wb, const QJsonObject& look, const QString& name)
{
    lxw_format* f = workbook_add_format(wb);
    const QString where = QStringLiteral("style %1").arg(name);
    for (auto it = look.begin(); it != look.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == QLatin1String("bold")) {
            // False leaves the format's default in place; there is nothing to switch off in a new
            // format.
            if (v.toBool())
                format_set_bold(f);
        } else if (key == QLatin1String("italic")) {
            if (v.toBool())
                format_set_italic(f);
        } else if (key == QLatin1String("size")) {
            format_set_font_size(f, v.toDouble());
        } else if (key == QLatin1String("font")) {
            // The UTF-8 bytes live only until this call ends, which is enough as the library
            // copies the name.
            format_set_font_name(f, v.toString().toUtf8().constData());
        } else if (key == QLatin1String("color")) {
            format_set_font_color(f, colorOf(v, where));
        } else if (key == QLatin1String("fill")) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colorOf(v, where));
        } else if (key == QLatin1String("border")) {
            // Sets all four sides. QJsonObject keeps its keys sorted, so "bottom" is met after
            // "border" and overrides that one side: border 1 with bottom 2 gives three sides of 1
            // and a bottom of 2.
            format_set_border(f, uint8_t(v.toInt()));
        } else if (key == QLatin1String("bottom")) {
            format_set_bottom(f, uint8_t(v.toInt()));
        } else if (key == QLatin1String("align")) {
            static const QHash<QString, uint8_t> aligns{{QStringLiteral("left"), LXW_ALIGN_LEFT},
                                                        {QStringLiteral("center"), LXW_ALIGN_CENTER},
                                                        {QStringLiteral("right"), LXW_ALIGN_RIGHT}};
            // Asked first because value() would return 0 for an unknown word and the mistake would
            // pass unnoticed.
            if (!aligns.contains(v.toString()))
                throw descriptionError(QStringLiteral("%1: align is left, center or right").arg(where));
            format_set_align(f, aligns.value(v.toString()));
        } else if (key == QLatin1String("valign")) {
            static const QHash<QString, uint8_t> aligns{
                {QStringLiteral("top"), LXW_ALIGN_VERTICAL_TOP},
                {QStringLiteral("center"), LXW_ALIGN_VERTICAL_CENTER},
                {QStringLiteral("bottom"), LXW_ALIGN_VERTICAL_BOTTOM}};
            if (!aligns.contains(v.toString()))
                throw descriptionError(QStringLiteral("%1: valign is top, center or bottom").arg(where));
            // The same call serves both directions: the library tells vertical constants from
            // horizontal ones by their value.
            format_set_align(f, aligns.value(v.toString()));
        } else if (key == QLatin1String("wrap")) {
            if (v.toBool())
                format_set_text_wrap(f);
        } else if (key == QLatin1String("format")) {
            format_set_num_format(f, v.toString().toUtf8().constData());
        } else {
            // An unknown key is refused rather than skipped, so a misspelt one does not silently
            // lose its effect.
            throw descriptionError(QStringLiteral("%1: unknown key %2").arg(where, key));
        }
    }
    return f;
}

void writeSheet(lxw_workbook* wb, const QJsonObject& d)
{
    // Sheet1 is used when the name is missing or is not a string. The library returns null for a
    // name it refuses, such as one over 31 characters.
    lxw_worksheet* ws = workbook_add_worksheet(
        wb, d.value(QLatin1String("sheet")).toString(QStringLiteral("Sheet1")).toUtf8().constData());
    if (!ws)
        throw descriptionError(QStringLiteral("the sheet's name is not allowed"));

    QHash<QString, lxw_format*> looks;
    const QJsonObject styles = d.value(QLatin1String("styles")).toObject();
    for (auto it = styles.begin(); it != styles.end(); ++it) {
        if (!it.value().isObject())
            throw descriptionError(QStringLiteral("style %1 is no object").arg(it.key()));
        looks.insert(it.key(), makeFormat(wb, it.value().toObject(), it.key()));
    }
    // No style name means a null format, the library's default look; a name that "styles" does not
    // define is an error.
    const auto look = [&](const QJsonObject& item) -> lxw_format* {
        const QString name = item.value(QLatin1String("style")).toString();
        if (name.isEmpty())
            return nullptr;
        if (!looks.contains(name))
            throw descriptionError(QStringLiteral("no style %1").arg(name));
        return looks.value(name);
    };

    for (const QJsonValue& v : d.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        lxw_row_t r = 0;
        lxw_col_t first = 0, last = 0;
        const QString from = c.value(QLatin1String("from")).toString();
        // A row number is added so that parseCell can check bare column letters: B is read as B1
        // and gives column 1. Without "to" the range is the single column "from".
        if (!parseCell(from + u'1', r, first) ||
            !parseCell(c.value(QLatin1String("to")).toString(from) + u'1', r, last) || last < first)
            throw descriptionError(QStringLiteral("a column range is wrong: %1").arg(from));
        check(worksheet_set_column(ws, first, last, c.value(QLatin1String("width")).toDouble(8.43), nullptr),
              QStringLiteral("column %1").arg(from));
    }
    for (const QJsonValue& v : d.value(QLatin1String("rows")).toArray()) {
        const QJsonObject r = v.toObject();
        const int row = r.value(QLatin1String("row")).toInt();
        // toInt gives 0 for a missing or non-integer value, so this refuses those too. A row
        // beyond the sheet's end is left to the library, whose error check() raises.
        if (row < 1)
            throw descriptionError(QStringLiteral("a row number is wrong"));
        check(
            worksheet_set_row(ws, lxw_row_t(row - 1), r.value(QLatin1String("height")).toDouble(15), nullptr),
            QStringLiteral("row %1").arg(row));
    }
    for (const QJsonValue& v : d.value(QLatin1String("cells")).toArray()) {
        const QJsonObject c = v.toObject();
        const QString ref = c.value(QLatin1String("ref")).toString();
        lxw_row_t row = 0;
        lxw_col_t col = 0;
        if (!parseCell(ref, row, col))
            throw descriptionError(QStringLiteral("no cell %1").arg(ref));
        // A number wins over a text when both are given. A cell with neither is written blank,
        // which matters only with a style, as the library ignores a blank cell without one.
        if (c.contains(QLatin1String("number")))
            check(worksheet_write_number(ws, row, col, c.value(QLatin1String("number")).toDouble(), look(c)),
                  ref);
        else if (c.contains(QLatin1String("text")))
            check(worksheet_write_string(
                      ws, row, col, c.value(QLatin1String("text")).toString().toUtf8().constData(), look(c)),
                  ref);
        else
            check(worksheet_write_blank(ws, row, col, look(c)), ref);
    }
    // Done after the cells because merging writes the text into the first cell and blanks into the
    // others, replacing what was there. B2:D3 covers rows 1 to 2 and columns 1 to 3; a range of
    // one cell passes the test here but the library refuses it.
    for (const QJsonValue& v : d.value(QLatin1String("merges")).toArray()) {
        const QJsonObject m = v.toObject();
        const QString range = m.value(QLatin1String("range")).toString();
        const QStringList corners = range.split(u':');
        lxw_row_t r1 = 0, r2 = 0;
        lxw_col_t c1 = 0, c2 = 0;
        if (corners.size() != 2 || !parseCell(corners[0], r1, c1) || !parseCell(corners[1], r2, c2) ||
            r2 < r1 || c2 < c1)
            throw descriptionError(QStringLiteral("no range %1").arg(range));
        check(worksheet_merge_range(ws, r1, c1, r2, c2,
                                    m.value(QLatin1String("text")).toString().toUtf8().constData(), look(m)),
              range);
    }
    const QJsonObject page = d.value(QLatin1String("page")).toObject();
    if (page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape"))
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    if (page.contains(QLatin1String("paper")))
        worksheet_set_paper(ws, uint8_t(page.value(QLatin1String("paper")).toInt()));
    // Either key switches the fitting on. With fitToWidth 1 alone the call gets 1 and 0: one page
    // wide and as many pages high as needed.
    if (page.contains(QLatin1String("fitToWidth")) || page.contains(QLatin1String("fitToHeight")))
        worksheet_fit_to_pages(ws, uint16_t(page.value(QLatin1String("fitToWidth")).toInt(1)),
                               uint16_t(page.value(QLatin1String("fitToHeight")).toInt(0)));
    if (page.value(QLatin1String("center")).toBool())
        worksheet_center_horizontally(ws);
    // Margins are in inches, and a side left out takes its default, so naming only "left" still
    // sets all four.
    if (page.contains(QLatin1String("margins"))) {
        const QJsonObject m = page.value(QLatin1String("margins")).toObject();
        worksheet_set_margins(
            ws, m.value(QLatin1String("left")).toDouble(0.7), m.value(QLatin1String("right")).toDouble(0.7),
            m.value(QLatin1String("top")).toDouble(0.75), m.value(QLatin1String("bottom")).toDouble(0.75));
    }
}

} // namespace

void XlsxDescription::write(const QByteArray& json, const QString& path)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Refuses broken JSON as well as valid JSON with an array at the top.
    if (!doc.isObject())
        throw descriptionError(
            QStringLiteral("the description is no JSON object: %1").arg(parseError.errorString()));

    // The temporary file sits in the target's folder so that the rename stays within one file
    // system. For report.xlsx it is named .report.xlsx. followed by six random characters.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw descriptionError(QStringLiteral("%1 cannot be written: %2").arg(path, part.errorString()));
    // Closed so that the library can open the file by name; the object still removes it when an
    // error is raised below.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());
    std::unique_ptr<lxw_workbook, WorkbookFree> wb(workbook_new(partName.constData()));
    if (!wb)
        throw descriptionError(QStringLiteral("%1 cannot be written").arg(path));
    writeSheet(wb.get(), doc.object());
    // workbook_close frees the workbook even when it fails, so ownership is released first;
    // otherwise WorkbookFree would free it a second time.
    check(workbook_close(wb.release()), path);
    // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
    // refuses one.
    if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw descriptionError(QStringLiteral("%1 cannot take its name").arg(path));
    // The file now has its final name, so the temporary object has nothing left to remove.
    part.setAutoRemove(false);
}
