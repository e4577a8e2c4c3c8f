/*
 * Shows the toolbar with the catalogue definition read from the test database, once for each of
 * three languages, and saves a picture of each. The definition is fetched, parsed under key 088
 * and displayed; pending events then run before the picture is taken. A test also fails if the
 * language is not kept or the picture helper returns any entries.
 */
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "ToolbarFixture.h"
#include "platform/ui/Twips.h"

namespace {

class ToolbarScreenShot : public ToolbarFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    QString catalogueDefinition()
    {
        const int cursor = database.db().OpenSQL(
            QStringLiteral("SELECT Toolbar_Info FROM Toolbars_Users WHERE User_Code=0 AND App_Id=1"));
        // Not ASSERT_GT, which cannot be used in a function that returns a value.
        EXPECT_GT(cursor, 0);
        const QString text =
            database.db().GetFields(cursor, Value(QStringLiteral("Toolbar_info"))).toString();
        database.db().Close(cursor);
        return text;
    }

    TestDatabase database;
};

// For review in each language: the catalogue's list face, whose language button and enabled
// buttons follow the language shown.
TEST_P(ToolbarScreenShot, TheCatalogueInEachLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    bar->resize(Twips::toPixelsX(10275), Twips::toPixelsY(690));
    bar->setLanguage(language);
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(catalogueDefinition(), QStringLiteral("088")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    QApplication::processEvents();
    EXPECT_EQ(bar->Language(), language);
    const QStringList cut =
        saveScreenShot(bar.get(), QStringLiteral("toolbar_catalogue_%1.png").arg(language));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolbarScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
