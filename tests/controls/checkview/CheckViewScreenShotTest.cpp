/*
 * Runs one picture test per language code: the markets of document 1001 are loaded, their captions
 * are read through a database cursor, and the edit list and the view list are shown and grabbed in
 * turn, then saved side by side in one PNG.
 */
#include "CheckViewFixture.h"
#include "ScreenShot.h"
#include "TestOutput.h"

namespace {

class CheckViewScreenShot : public CheckViewTest, public ::testing::WithParamInterface<const char*>
{
};

// For review in each language: the catalogue's market lists with the captions its screen texts
// give (the demo's row "cvw_markets" of the screen "Vob_Sample"), the edit list beside the view.
TEST_P(CheckViewScreenShot, MarketListsWithTheirTranslatedCaptions)
{
    const char* language = GetParam();
    ASSERT_TRUE(setUpMarkets(1001, language));
    const int cursor =
        db().OpenSQL(QStringLiteral("exec Screen_Csts 'Vob_Sample','%1'").arg(QLatin1String(language)));
    // Find, GetFields and Close all work on this cursor number, so the test stops here unless it
    // is positive.
    ASSERT_GT(cursor, 0);
    ASSERT_GE(db().Find(cursor, Value("FIELD_NAME"), Value("cvw_markets"), 0, 1), 0);
    const QString captions = db().GetFields(cursor, QStringLiteral("LOCAL_TEXT")).toString();
    db().Close(cursor);
    ASSERT_TRUE(view->LoadConstants(1, captions, 1));
    EXPECT_FALSE(captions.contains(QLatin1Char('#')));

    view->setComboVisible(true);
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    view->AutoSize();
    QApplication::processEvents();
    // Only the list now on screen can be measured, so this runs once before the switch to "Main"
    // and once after it.
    QStringList cut = cutTexts(view.get());
    const QImage edit = view->grab().toImage();
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Main")));
    QApplication::processEvents();
    cut += cutTexts(view.get());
    const QImage shown = view->grab().toImage();
    const QImage both = sideBySide(edit, shown);
    ASSERT_TRUE(both.save(testOutputFile(QStringLiteral("checkview_%1.png").arg(QLatin1String(language)))));
    // Checked after the save, so the picture is there to look at even when a text was cut.
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

// The code also becomes the test's name and part of the file name, so the three runs do not
// overwrite each other's picture.
INSTANTIATE_TEST_SUITE_P(Languages, CheckViewScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
