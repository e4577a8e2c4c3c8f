/*
 * Fills small spreadsheet templates with header fields and action lines and checks what the cells
 * then hold. makeTemplate writes the template file, makeFill supplies fixed values, and
 * DetailTemplateFill::fill changes the opened sheet. The case table is checked on a copy that was
 * saved and opened again. Two further tests look at row heights and at the text of a PDF made from
 * the filled sheet.
 */
#include "workspace/DetailTemplateFill.h"
#include "PdfText.h"
#include "TestOutput.h"
#include "platform/office/SpreadsheetPdf.h"
#include "platform/office/XlsxDescription.h"
#include "platform/office/XlsxTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A cell address or range with its text, used for template input and for expected output alike.
struct Cell
{
    const char* ref;
    const char* text;
};

// "B12" as row 12, column 2.
std::pair<int, int> place(const char* ref)
{
    // Only one capital column letter is understood: B12 gives row 12 and column 2, while the rest
    // of AA1 would be A1, which toInt turns into row 0.
    const QString r = QString::fromLatin1(ref);
    return {r.mid(1).toInt(), r[0].unicode() - 'A' + 1};
}

// A one-sheet template with these cells and merged ranges ("A2:B2" = text), made by the generator.
QString makeTemplate(const QString& path, const std::vector<Cell>& cells,
                     const std::vector<Cell>& merges = {})
{
    QJsonArray c, m;
    for (const Cell& cell : cells)
        c.append(QJsonObject{{"ref", cell.ref}, {"text", QString::fromUtf8(cell.text)}, {"style", "box"}});
    for (const Cell& merge : merges)
        m.append(
            QJsonObject{{"range", merge.ref}, {"text", QString::fromUtf8(merge.text)}, {"style", "box"}});
    // All cells share one bordered, wrapping style and columns A to F one width, so the cases
    // differ only in their texts and merged ranges.
    const QJsonObject description{
        {"sheet", "Detail"},
        {"styles", QJsonObject{{"box", QJsonObject{{"border", 1}, {"wrap", true}}}}},
        {"columns", QJsonArray{QJsonObject{{"from", "A"}, {"to", "F"}, {"width", 14}}}},
        {"cells", c},
        {"merges", m}};
    // The path is handed back so that the call can stand directly inside XlsxTemplate::open.
    XlsxDescription::write(QJsonDocument(description).toJson(), path);
    return path;
}

DetailTemplateFill makeFill(int lineCount)
{
    DetailTemplateFill fill;
    // The values are picked to be awkward: a formula look-alike, a zip code with a leading zero, a
    // date, an address of three lines, and a text that itself contains a field in brackets.
    fill.setHeaderFields({{"AC_code", "1002"},
                          {"CCU_Town", "Berlin"},
                          {"CCU_tel", "=1+1"},
                          {"CCU_zip", "01234"},
                          {"ACT_dueDate", "05/03/2024"},
                          {"CCU_Addr1", "Street 1\nFloor 2\nBack door"},
                          {"CCU_Desc", "Typed [CCU_tel] and []"},
                          {"CCU_saflag", "X"}});
    std::vector<QStringList> lines;
    for (int k = 0; k < lineCount; ++k)
        lines.push_back({QStringLiteral("C%1").arg(k), QStringLiteral("Desc %1").arg(k),
                         QString::number(k + 1), QString::number(10 * (k + 1))});
    // The names must stand in the same order as the values pushed into each line above.
    fill.setLines({"SD_Code", "SD_Desc", "ASD_qty", "SD_Qty"}, lines);
    return fill;
}

struct FillCase
{
    // Also becomes the name of the test, so two cases must not differ only in blanks or
    // punctuation.
    const char* name;
    std::vector<Cell> cells;
    std::vector<Cell> merges;
    // Number of lines handed to makeFill, not rows of the template.
    int lines;
    // Cells as the filled sheet shows them; "" for an empty cell.
    std::vector<Cell> expected;
};

// A plain line field overwrites downwards: three lines from B2 fill B2 to B4 and leave B5. A
// marker such as _xE in B2 spans columns B to E and inserts rows there: three lines need two more
// rows, so B3 moves to B5 while A and F stay in place. _xB in E2 points left of its own column, so
// nothing is inserted and E3 is overwritten. With no lines at all, line fields keep their template
// text.
const std::vector<FillCase> kCases = {
    {"a field in the last used row is filled",
     {{"A1", "Head"}, {"B3", "[CCU_Town]"}},
     {},
     3,
     {{"B3", "Berlin"}, {"A1", "Head"}}},
    {"a line cell fills the cells below it, line by line",
     {{"B2", "[_SD_Desc]"}, {"B3", "old"}, {"B4", "old"}, {"B5", "kept"}},
     {},
     3,
     {{"B2", "Desc 0"}, {"B3", "Desc 1"}, {"B4", "Desc 2"}, {"B5", "kept"}}},
    {"a table row grows by inserted rows and pushes only its columns down",
     {{"A2", "left"},
      {"B2", "[_xESD_Code]"},
      {"C2", "[_SD_Desc]"},
      {"D2", "[_ASD_qty]"},
      {"E2", "[_SD_Qty]"},
      {"F2", "right"},
      {"B3", "under"},
      {"E3", "[CCU_Town]"},
      {"F3", "f3"}},
     {},
     3,
     {{"A2", "left"},
      {"F2", "right"},
      {"F3", "f3"},
      {"B2", "C0"},
      {"C2", "Desc 0"},
      {"D2", "1"},
      {"E2", "10"},
      {"B3", "C1"},
      {"C3", "Desc 1"},
      {"D3", "2"},
      {"E3", "20"},
      {"B4", "C2"},
      {"C4", "Desc 2"},
      {"D4", "3"},
      {"E4", "30"},
      {"B5", "under"},
      {"E5", "Berlin"}}},
    {"a marker followed by its field fills like the field inside the marker",
     {{"B2", "[_xE][SD_Code]"}, {"C2", "[_SD_Desc]"}},
     {},
     3,
     {{"B2", "C0"}, {"B3", "C1"}, {"B4", "C2"}, {"C4", "Desc 2"}}},
    {"a field inside the marker's brackets keeps brackets around the value",
     {{"B2", "[_xE[SD_Code]]"}},
     {},
     2,
     {{"B2", "[C0]"}, {"B3", "[C1]"}}},
    {"a span letter left of its own column gives no span",
     {{"E2", "[_xBSD_Code]"}, {"E3", "old"}, {"E5", "kept"}},
     {},
     2,
     {{"E2", "C0"}, {"E3", "C1"}, {"E5", "kept"}}},
    {"field names match without regard to case",
     {{"A1", "[ccu_town]"}, {"A2", "[CCU_TOWN]"}},
     {},
     0,
     {{"A1", "Berlin"}, {"A2", "Berlin"}}},
    {"an unknown field stays with its brackets",
     {{"A1", "[NoSuchField]"}, {"A2", "[CCU_Town] [NoSuch]"}},
     {},
     0,
     {{"A1", "[NoSuchField]"}, {"A2", "Berlin [NoSuch]"}}},
    {"a text that does not begin with a bracket is left alone",
     {{"A1", "Town: [CCU_Town]"}},
     {},
     0,
     {{"A1", "Town: [CCU_Town]"}}},
    {"without lines the line cells keep their template text",
     {{"A1", "[_SD_Desc]"}, {"B1", "[_xDSD_Code]"}},
     {},
     0,
     {{"A1", "[_SD_Desc]"}, {"B1", "[_xDSD_Code]"}}},
    {"values that look like formulas, numbers or dates stay texts",
     {{"A1", "[CCU_tel]"}, {"A2", "[CCU_zip]"}, {"A3", "[ACT_dueDate]"}},
     {},
     0,
     {{"A1", "=1+1"}, {"A2", "01234"}, {"A3", "05/03/2024"}}},
    {"a filled value is never read for fields again",
     {{"A1", "[CCU_Desc] [CCU_saflag]"}},
     {},
     0,
     {{"A1", "Typed [CCU_tel] and [] X"}}},
    {"the other markers write their lines downwards",
     {{"A1", "[<SD_Code]"}, {"B1", "[^SD_Desc]"}, {"C1", "[>ASD_qty]"}},
     {},
     2,
     {{"A1", "C0"}, {"A2", "C1"}, {"B2", "Desc 1"}, {"C2", "2"}}},
};

class DetailTemplateFillTest : public ::testing::TestWithParam<FillCase>
{
protected:
    // Each case runs on its own fixture object and so gets its own folder, which is removed with
    // it; the fixed file names below cannot collide.
    QTemporaryDir folder;
};

TEST_P(DetailTemplateFillTest, TheFilledSheetReadsBackAsTheUserExpects)
{
    const FillCase& c = GetParam();
    ASSERT_TRUE(folder.isValid());
    XlsxTemplate sheet = XlsxTemplate::open(makeTemplate(folder.filePath("t.xlsx"), c.cells, c.merges));
    makeFill(c.lines).fill(sheet);
    const QString copy = folder.filePath("filled.xlsx");
    sheet.save(copy);
    // Reading from the saved copy shows that the values reached the file and not just the sheet in
    // memory.
    const XlsxTemplate back = XlsxTemplate::open(copy);
    for (const Cell& e : c.expected) {
        const auto [row, column] = place(e.ref);
        EXPECT_EQ(back.text(row, column).toStdString(), e.text) << e.ref;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DetailTemplateFillTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             std::string name;
                             // googletest accepts only letters, digits and underscores in these
                             // names, so each other character becomes an underscore. The cast is
                             // needed because isalnum is undefined for a negative char.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(DetailTemplateFill, AMergedHeaderCellGrowsByItsLines)
{
    QTemporaryDir folder;
    XlsxTemplate sheet = XlsxTemplate::open(
        makeTemplate(folder.filePath("t.xlsx"), {{"A3", "[CCU_Addr1]"}}, {{"A1:C1", "[CCU_Addr1]"}}));
    // Has to be read before the fill, which changes the height of this row.
    const double before = sheet.rowHeight(1);
    makeFill(0).fill(sheet);
    // The address has three lines, so the merged row ends up three times as high. Row 3 holds the
    // same field unmerged and is compared with the height row 1 had, as both rows start out equal.
    EXPECT_DOUBLE_EQ(sheet.rowHeight(1), 3 * before);
    EXPECT_DOUBLE_EQ(sheet.rowHeight(3), before) << "a cell that is not merged keeps its row";
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Street 1\nFloor 2\nBack door"));
}

// The spreadsheet program lays the filled sheet out: what it prints is read back from the PDF.
TEST(DetailTemplateFill, TheFilledSheetPrintsThroughTheSpreadsheetProgram)
{
    // Stops here with a hint on the setup when the program is not installed, as nothing below
    // could work without it.
    ASSERT_FALSE(SpreadsheetPdf::program().isEmpty())
        << "scripts/setup installs " << SpreadsheetPdf::PackageName;
    QTemporaryDir folder;
    // Row 4 is the table row, spanning A to D. Three lines take rows 4 to 6 and push the town from
    // row 5 to row 7.
    XlsxTemplate sheet = XlsxTemplate::open(makeTemplate(folder.filePath("t.xlsx"),
                                                         {{"A1", "Action"},
                                                          {"B1", "[AC_code]"},
                                                          {"A2", "Phone"},
                                                          {"B2", "[CCU_tel]"},
                                                          {"A4", "[_xDSD_Code]"},
                                                          {"B4", "[_SD_Desc]"},
                                                          {"C4", "[_ASD_qty]"},
                                                          {"D4", "[_SD_Qty]"},
                                                          {"A5", "Town"},
                                                          {"B5", "[CCU_Town]"}},
                                                         {{"A3:D3", "[CCU_Addr1]"}}));
    makeFill(3).fill(sheet);
    const QString copy = folder.filePath("filled.xlsx");
    const QString pdf = folder.filePath("filled.pdf");
    // The converter works on the file, so the filled sheet must be saved first.
    sheet.save(copy);
    SpreadsheetPdf::convert(copy, pdf);
    const QString text = pdfPageText(pdf, 1);
    for (const char* shown : {"1002", "=1+1", "Floor 2", "Desc 0", "Desc 2", "30", "Berlin"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " not in:\n" << text.toStdString();
    // A remaining bracket with an underscore would be a line field that was not replaced.
    EXPECT_FALSE(text.contains(QLatin1String("[_"))) << text.toStdString();
    // Lines in order, the town under the table.
    EXPECT_LT(text.indexOf("Desc 0"), text.indexOf("Desc 1"));
    // indexOf gives -1 for a text that is not there, which would pass as the smaller side; the
    // loop above already reports a missing Desc 2.
    EXPECT_LT(text.indexOf("Desc 2"), text.indexOf("Berlin"));
    // Leaves a picture of the page in the test output for a look by eye.
    EXPECT_TRUE(pdfToPng(pdf, testOutputFile(QStringLiteral("detail-fill"))));
}

} // namespace
