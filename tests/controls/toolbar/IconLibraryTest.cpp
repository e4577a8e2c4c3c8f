/*
 * Reads icon bundles, first directly by id and then through a toolbar, and checks what each leaves
 * behind. On the toolbar's path, Load_Q_Com turns the bundle's strings into the icon and language
 * catalogues, collects the pictures under keys and finally hands the picture list to the inner
 * bar. The library's path has to be in place before that call, which loadedWith takes care of. The
 * later tests vary the bundle, with one that is complete, broken, replaced after loading or
 * absent, to show which of these results survive.
 */
#include "controls/toolbar/IconLibrary.h"
#include "ToolbarFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder macro has to be a string literal, because it is joined with "/" at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(KEL_TEST_FIXTURE_FOLDER "/") + QString::fromUtf8(name);
}

// A toolbar set up with the library at the path.
std::unique_ptr<ToolbarControl> loadedWith(const QString& path, bool* loaded = nullptr)
{
    // Has to exist before Load_Q_Com and ends with this function, so the returned bar works from
    // what it read during that one call.
    BuildIconLibrary library(path);
    auto bar = std::make_unique<ToolbarControl>();
    const bool ok = bar->Load_Q_Com();
    if (loaded)
        *loaded = ok;
    return bar;
}

// Icons are numbered from 101 and languages from 201, each without gaps up to the first empty
// string. Id 100 shows that an unknown id gives an empty string. Only the language id has a bitmap
// besides its icon.
TEST(IconLibrary, BuildBundleHoldsTheIconsAndLanguagesInIdOrder)
{
    IconLibrary library;
    ASSERT_TRUE(library.open(QStringLiteral(KEL_TEST_ICON_LIBRARY)));
    EXPECT_EQ(library.loadString(101),
              QStringLiteral("AA®Add®Toevoegen®Ajouter®Hinzufügen®Aggiungi®Añadir®"));
    EXPECT_EQ(library.loadString(201), QStringLiteral("E"));
    EXPECT_EQ(library.loadString(100), QString());
    EXPECT_EQ(library.loadIcon(101).size(), QSize(24, 24));
    EXPECT_FALSE(library.loadBitmap(201).isNull());
    EXPECT_TRUE(library.loadBitmap(101).isNull());
    // Every string of both runs has its picture.
    for (int first : {101, 201})
        for (int id = first; !library.loadString(id).isEmpty(); ++id)
            EXPECT_FALSE(library.loadIcon(id).isNull()) << id;
}

TEST(IconLibrary, MissingFileAndForeignFileDoNotOpen)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("Q_icons.rcc"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ this is no bundle");
    // Closed before the library opens it, so the buffered text is on disk and the file is refused
    // for its content, not for being empty.
    file.close();

    IconLibrary library;
    EXPECT_FALSE(library.open(dir.filePath(QStringLiteral("missing.rcc"))));
    EXPECT_FALSE(library.open(foreign));
    EXPECT_FALSE(library.isOpen());
    // Reading from a library that did not open gives empty results, so callers can test the result
    // instead of the state.
    EXPECT_EQ(library.loadString(101), QString());
    EXPECT_TRUE(library.loadIcon(101).isNull());
}

TEST(IconLibrary, LoadQComReadsTheCataloguesAndPictures)
{
    const auto bar = loadedWith(QStringLiteral(KEL_TEST_ICON_LIBRARY));
    ASSERT_NE(bar->mo_Icons(), nullptr);
    EXPECT_EQ(bar->mo_Icons()->Items().size(), 16u);
    const auto language = bar->mo_Icons()->ItemByKey(QStringLiteral("_Q"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Role(), QStringLiteral("L"));
    EXPECT_EQ(language->Code(), 110);
    EXPECT_EQ(language->Position(), QString());
    // The closing character is gone; part i is the text of the i-th language.
    EXPECT_EQ(language->Description(), QStringLiteral("®Language®Taal®Langue®Sprache®Lingua®Idioma"));
    // The leading ® makes part 0 empty, so Language is part 1, Taal part 2 and Langue part 3. That
    // matches the third letter, F, in "EDFGIS".
    EXPECT_EQ(language->DescriptionFromPosition(3), QStringLiteral("Langue"));

    EXPECT_EQ(bar->IconLanguages(), QStringLiteral("EDFGIS"));
    EXPECT_EQ(bar->mo_Languages()->Items().size(), 6u);
    EXPECT_EQ(bar->mo_Languages()->Items().front()->Code(), 201);
    EXPECT_EQ(bar->LanguageComboWidth(), 840);
    EXPECT_TRUE(bar->mo_ilsIcon.contains(QStringLiteral("_X")));
    EXPECT_TRUE(bar->mo_ilsIcon.contains(QStringLiteral("LS")));
    EXPECT_TRUE(bar->mo_ilsIconLanguage.contains(QStringLiteral("_S")));
    // The language pictures share this list with the icons under keys such as LS, hence 16 and 6.
    EXPECT_EQ(bar->mo_ilsIcon.count(), 16 + 6);
    // Compares addresses: the inner bar uses the control's own list, so that list has to live as
    // long as the bar draws from it.
    EXPECT_EQ(bar->toolbar->imageList(), &bar->mo_ilsIcon);
}

TEST(IconLibrary, LanguageTextWidensTheListAndTheIconStandsInForAMissingListPicture)
{
    bool loaded = false;
    const auto bar = loadedWith(fixture("complete.rcc"), &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(bar->LanguageComboWidth(), 1900);
    EXPECT_EQ(bar->mo_Languages()->ItemByKey(QStringLiteral("_E"))->Description(), QStringLiteral("English"));
    // Trailing blanks go before the closing character is taken off.
    EXPECT_EQ(bar->mo_Icons()->ItemByKey(QStringLiteral("_H"))->Description(),
              QStringLiteral("®OK®D'accord"));
    // F has no list picture of its own and gets its icon instead, so the images are equal. E has
    // one, which shows in the different size. The pixmaps are converted because QPixmap has no
    // comparison of its own.
    EXPECT_EQ(bar->mo_ilsIconLanguage.picture(QStringLiteral("_F")).toImage(),
              bar->mo_ilsIcon.picture(QStringLiteral("LF")).toImage());
    EXPECT_NE(bar->mo_ilsIconLanguage.picture(QStringLiteral("_E")).size(),
              bar->mo_ilsIcon.picture(QStringLiteral("LE")).size());
}

TEST(IconLibrary, IconWithoutPictureStopsTheReadingAndLeavesTheBarWithoutPictures)
{
    const auto bar = loadedWith(fixture("broken.rcc"));
    // Load_Q_Com does not look at the library's result; what was read stays.
    ASSERT_NE(bar->mo_Icons(), nullptr);
    // Two entries but one picture: the second icon was already in the catalogue when its picture
    // failed. The inner bar gets its picture list only after a complete reading, so it has none
    // here.
    EXPECT_EQ(bar->mo_Icons()->Items().size(), 2u);
    EXPECT_EQ(bar->IconLanguages(), QStringLiteral("E"));
    EXPECT_EQ(bar->mo_ilsIcon.count(), 1);
    EXPECT_EQ(bar->toolbar->imageList(), nullptr);
    EXPECT_EQ(bar->Language(), QStringLiteral("E"));
}

TEST(IconLibrary, SecondLoadKeepsTheCataloguesRead)
{
    auto bar = loadedWith(QStringLiteral(KEL_TEST_ICON_LIBRARY));
    const clsIconInfoCollection* icons = bar->mo_Icons();
    BuildIconLibrary library(fixture("complete.rcc"));
    EXPECT_TRUE(bar->Load_Q_Com());
    // The same pointer means that the catalogue was not rebuilt, although another bundle was in
    // place for the second call. That call still reports success.
    EXPECT_EQ(bar->mo_Icons(), icons);
    EXPECT_EQ(bar->mo_Icons()->Items().size(), 16u);
}

// Without its icon library the bar shows only the placeholders before its first button, and
// DisplayFace says the face was not shown; the settings still work.
TEST(IconLibrary, BarWithoutTheLibraryShowsNoButton)
{
    QTemporaryDir dir;
    bool loaded = true;
    auto bar = loadedWith(dir.filePath(QStringLiteral("Q_icons.rcc")), &loaded);
    // A missing library does not count as a failed load; it shows in the null catalogue.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(bar->mo_Icons(), nullptr);
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001EE®0100®®CHHDIILTT"), QStringLiteral("001")));
    EXPECT_FALSE(bar->DisplayFace(QStringLiteral("0")));
    ASSERT_EQ(bar->toolbar->count(), 2);
    for (const ButtonBarButton* button : bar->toolbar->buttons())
        EXPECT_EQ(button->ButtonStyle(), ButtonBarButton::Placeholder);
    // The buttons are the text after the last ® of the settings, and they are kept although none
    // could be shown.
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("CHHDIILTT"));
    // A failed display must still release its hold on redrawing; otherwise the bar would stay
    // frozen.
    EXPECT_EQ(bar->RedrawCounter(), 0);
    EXPECT_TRUE(bar->toolbar->updatesEnabled());

    // Attached before the change, to show that hiding a button from code does not emit Action.
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    bar->setButtonVisible(QStringLiteral("H"), false);
    EXPECT_FALSE(bar->ButtonVisible(QStringLiteral("H")));
    EXPECT_EQ(actions.count(), 0);
}

} // namespace
