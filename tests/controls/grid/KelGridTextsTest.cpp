/*
 * Loads the grid's texts with LoadConstants and reads them back with GetConstants. The last
 * argument picks the kind: 0 for the title and its alignment, 1 for column titles, 2 for message
 * texts and 3 for print widths. The first tells where the text comes from: 1 for packed parts
 * given directly, 0 for a query that returns them. Column titles and widths go by position, so the
 * columns must be set first. The kinds differ in how they take short, empty or bad input, and the
 * cases here fix those differences.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

#include <QLabel>
#include <cstring>

namespace {

class TextGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_TRUE(
            grid->SetColumns(defs({colDef({"A", "900", "0", "", "a"}), colDef({"B", "900", "0", "", "b"}),
                                   colDef({"C", "900", "0", "", "c"})})));
    }

    QStringList titles() const
    {
        QStringList t;
        for (int c = 0; c < grid->Cols(); ++c)
            t << grid->Columns(Value(c))->Title();
        return t;
    }
};

TEST_F(TextGrid, TitleAndItsAlignment)
{
    // The alignment word is read without regard to case, as the lower-case word here and the
    // upper-case ones below show.
    EXPECT_TRUE(grid->LoadConstants(1, packed({"Samples", "center"}), 0));
    EXPECT_EQ(grid->Title(), QStringLiteral("Samples"));
    EXPECT_TRUE(grid->lbl_Title->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(grid->LoadConstants(1, packed({"Right", "RIGHT"}), 0));
    EXPECT_TRUE(grid->lbl_Title->alignment() & Qt::AlignRight);
    EXPECT_TRUE(grid->LoadConstants(1, packed({"Left", "LEFT", "ignored"}), 0));
    EXPECT_TRUE(grid->lbl_Title->alignment() & Qt::AlignLeft);
    // A title without an alignment part is refused whole, so the title loaded before it stays.
    EXPECT_FALSE(grid->LoadConstants(1, QStringLiteral("No alignment"), 0));
    EXPECT_EQ(grid->Title(), QStringLiteral("Left"));
    // The parts come back in the other order: loaded as title and alignment, read as alignment and
    // title.
    EXPECT_EQ(grid->GetConstants(0), packed({"LEFT", "Left"}));
}

// A number of columns, the packed titles to load on them, whether the load is accepted and the
// titles found afterwards.
struct TitlesCase
{
    const char* label;
    int columns;
    QString text;
    bool applied;
    QStringList expected;
};

class ColumnTitles : public GridFixture, public ::testing::WithParamInterface<TitlesCase>
{
};

TEST_P(ColumnTitles, NeedOnePartPerColumn)
{
    ValueList columns;
    // The columns share the name X, so they can be told apart by index only.
    for (int c = 0; c < GetParam().columns; ++c)
        columns.push_back(Value(colDef({"X", "900", "0", "", "old"})));
    ASSERT_TRUE(grid->SetColumns(Value(columns)));
    EXPECT_EQ(grid->LoadConstants(1, GetParam().text, 1), GetParam().applied);
    QStringList t;
    for (int c = 0; c < grid->Cols(); ++c)
        t << grid->Columns(Value(c))->Title();
    EXPECT_EQ(t, GetParam().expected);
}

// Titles are taken all or not at all: two parts for three columns change nothing, not even the
// first two. Parts beyond the last column are dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Parts, ColumnTitles,
    ::testing::Values(TitlesCase{"too_few_parts", 3, packed({"x", "y"}), false, {"old", "old", "old"}},
                      TitlesCase{"one_per_column", 2, packed({"x", "y"}), true, {"x", "y"}},
                      TitlesCase{"more_parts_than_columns", 1, packed({"x", "y"}), true, {"x"}}),
    CaseLabel());

TEST_F(TextGrid, ColumnTitlesReadBackWithoutALeadingSeparator)
{
    ASSERT_TRUE(grid->LoadConstants(1, packed({"", "B", "C"}), 1));
    // The empty first title leaves no trace: three columns give two parts, so a part's place no
    // longer tells its column.
    EXPECT_EQ(grid->GetConstants(1), packed({"B", "C"}));
}

TEST_F(TextGrid, MessageTextsReplaceOnlyTheFilledParts)
{
    EXPECT_EQ(grid->GetConstants(2), QString());
    // Five empty parts come first because the place is the message number: number 5 gets the new
    // text, while number 0 is empty and keeps its built-in one.
    ASSERT_TRUE(grid->LoadConstants(1, packed({"", "", "", "", "", "Export from the request."}), 2));
    EXPECT_EQ(grid->ShowGridMessage(0, QStringLiteral("#built-in 0"), MessageBox::vbOKOnly),
              MessageBox::vbOK);
    EXPECT_EQ(grid->ShowGridMessage(5, QStringLiteral("#built-in 5"), MessageBox::vbOKOnly),
              MessageBox::vbOK);
    EXPECT_EQ(boxes.texts(), (QStringList{"#built-in 0", "Export from the request."}));
    // Unlike the column titles, leading empty parts are kept here, since without them the message
    // numbers would shift.
    EXPECT_EQ(grid->GetConstants(2), packed({"", "", "", "", "", "Export from the request."}));
}

TEST_F(TextGrid, PrintWidthsStopAtTheFirstThatIsNoNumber)
{
    // False does not mean that nothing changed: 1200.4 is already stored as 1200 when the second
    // part turns out to be no number.
    EXPECT_FALSE(grid->LoadConstants(1, packed({"1200.4", "wide", "900"}), 3));
    EXPECT_EQ(grid->Columns(Value(0))->PrintWidth, 1200);
    EXPECT_EQ(grid->Columns(Value(1))->PrintWidth, 0);
    EXPECT_TRUE(grid->LoadConstants(1, packed({"1", "2", "3"}), 3));
    EXPECT_EQ(grid->Columns(Value(2))->PrintWidth, 3);
}

TEST_F(TextGrid, UnknownTypes)
{
    EXPECT_FALSE(grid->LoadConstants(1, packed({"a", "b"}), 4));
    EXPECT_EQ(grid->GetConstants(4), QString());
    // Kind 3 can be loaded, yet it reads back as an empty text here, just like the unknown kind 4.
    EXPECT_EQ(grid->GetConstants(3), QString());
}

// The texts a screen reads for its user's language: the title, the column titles and the grid's
// own messages, which then replace the built-in ones.
struct LanguageCase
{
    const char* label;
    const char* language;
    const char* title;
    const char* firstColumn;
    const char* limitMessage;
};

class TranslatedGrid : public DataGrid, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    static QString text(const char* field, const char* language)
    {
        // The messages belong to the grid itself and are filed under KelGrid, the other fields
        // under the demo screen. strcmp compares the characters; comparing the pointers would not
        // be reliable.
        return QStringLiteral("EXEC Screen_Csts_Field '%1', '%2', '%3'")
            .arg(QString::fromLatin1(std::strcmp(field, "Messages") == 0 ? "KelGrid" : "GridDemo"),
                 QString::fromLatin1(language), QString::fromLatin1(field));
    }
};

TEST_P(TranslatedGrid, TakesTheTextsOfTheLanguage)
{
    const LanguageCase& c = GetParam();
    Value columns = shipmentColumns();
    // The stored titles need a part for this extra column too, or the load of kind 1 below would
    // be refused for having too few.
    columns.append(Value(colDef({"LINES", "600", "0", "Line_Count", "Lines", "INT"})));
    ASSERT_TRUE(grid->SetColumns(columns));
    ASSERT_TRUE(grid->LoadConstants(0, text("grd_shipments", c.language), 1));
    ASSERT_TRUE(grid->LoadConstants(0, text("Messages", c.language), 2));
    // A host adds the alignment to the title it read.
    const Value title = grid->GetFirstValue(text("grd_shipments_Title", c.language));
    ASSERT_TRUE(
        grid->LoadConstants(1, title.toString() + ColumnDefinition::Separator + QStringLiteral("LEFT"), 0));

    // The expected texts hold accented letters as several bytes, so they are decoded as UTF-8;
    // reading them as Latin-1 would split each é in two.
    EXPECT_EQ(grid->Title(), QString::fromUtf8(c.title));
    EXPECT_EQ(grid->Columns(Value(0))->Title(), QString::fromUtf8(c.firstColumn));
    // Ten shipments against a limit of three rows make the grid show its limit message, which
    // proves that the loaded text is the one used.
    grid->setMaxRows(3);
    ASSERT_TRUE(grid->Load(shipments(1, 10), true));
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.limitMessage)});
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedGrid,
    ::testing::Values(LanguageCase{"english", "E", "Sample shipments", "Shipment",
                                   "The grid holds the most rows it can show."},
                      LanguageCase{"dutch", "D", "Monsterzendingen", "Zending",
                                   "Het raster bevat het grootste aantal rijen dat het kan tonen."},
                      LanguageCase{"french", "F", "Expéditions d'échantillons", "Expédition",
                                   "La grille contient le nombre maximal de lignes qu'elle peut afficher."}),
    CaseLabel());

TEST_F(DataGrid, QueriesWithoutAText)
{
    ASSERT_TRUE(grid->SetColumns(shipmentColumns()));
    EXPECT_FALSE(grid->LoadConstants(0, QStringLiteral("SELECT NULL AS t"), 2)) << "a null text";
    EXPECT_FALSE(grid->LoadConstants(0, QStringLiteral("EXEC Screen_Csts_Field 'GridDemo', 'X', 'none'"), 1));
    // A text is put in first, so that the empty result afterwards shows a real clearing and not a
    // grid that never had one.
    ASSERT_TRUE(grid->LoadConstants(1, QStringLiteral("replaced"), 2));
    // The same query without a row fails for column titles but succeeds for messages, where it
    // means going back to the built-in texts.
    EXPECT_TRUE(grid->LoadConstants(0, QStringLiteral("EXEC Screen_Csts_Field 'GridDemo', 'X', 'none'"), 2))
        << "no row clears the message texts";
    EXPECT_EQ(grid->GetConstants(2), QString());
    // A query that fails gives false and no box, so telling the user is left to the caller.
    EXPECT_FALSE(grid->LoadConstants(0, QStringLiteral("SELECT nothing FROM nowhere"), 1));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GridFixture, TextQueryWithoutAConnectionShowsTheOpenMessage)
{
    // A missing connection, by contrast, is reported by the grid itself, and the caller gets an
    // empty value.
    EXPECT_TRUE(grid->GetFirstValue(QStringLiteral("SELECT 1")).isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("#Open connection failed.")});
}

} // namespace
