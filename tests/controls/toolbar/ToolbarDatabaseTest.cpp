/*
 * Runs the toolbar against definitions stored in a test database. They arrive by two routes: a
 * test reads the text with its own query and hands it to SetToolbarInfoStringParameters, or
 * SetDBParameters lets the control fetch it by user, application and key. For the second route the
 * control uses either a database object lent by the host through setKelDb or a connection of its
 * own made from the connect string. The tests also pin down which side closes a connection, and
 * save pictures of the finished bars.
 */
#include "CaseLabel.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "TestOutput.h"
#include "ToolbarFixture.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace {

class ToolbarDatabase : public ToolbarFixture
{
protected:
    // The catalogue reads its definition itself: user 0, application 1.
    QString catalogueDefinition()
    {
        const int cursor = database.db().OpenSQL(
            QStringLiteral("SELECT Toolbar_Info FROM Toolbars_Users WHERE User_Code=0 AND App_Id=1"));
        // The checks here do not stop the helper: the ASSERT macros return without a value, so
        // they cannot be used in a function that returns a string.
        EXPECT_GT(cursor, 0);
        const QString text =
            database.db().GetFields(cursor, Value(QStringLiteral("Toolbar_info"))).toString();
        // The cursor is closed only after the field has been copied into the string.
        database.db().Close(cursor);
        return text;
    }

    // The shipment list takes row 3002 of the procedure's rows.
    QString shipmentListDefinition()
    {
        const int cursor = database.db().OpenSQL(QStringLiteral("exec Toolbar_sel 'DC Load Plan'"));
        EXPECT_GT(cursor, 0);
        // The procedure gives several rows, so the cursor has to be moved to the right one before
        // the field is read. A result of 0 or more means that the row was found.
        EXPECT_GE(database.db().Find(cursor, Value(QStringLiteral("Id")), Value(3002)), 0);
        const QString text = database.db().GetFields(cursor, Value(QStringLiteral("info"))).toString();
        database.db().Close(cursor);
        return text;
    }

    // Roles in the order of the records, without gaps for empty slots. Hidden buttons count too,
    // because their records stay in the list.
    QString roles() const
    {
        QString text;
        for (const auto& record : bar->mo_Buttons()->Items())
            text += record->Role();
        return text;
    }

    // Pending events are handled first so that layout and painting are up to date in the picture.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void saveScreenshot(const QString& name)
    {
        QApplication::processEvents();
        const QString path = testOutputFile(name);
        ASSERT_TRUE(bar->grab().save(path));
        RecordProperty("screenshot", path.toStdString());
    }

    // Being a member of the fixture, it is made afresh for each test, so a test may disconnect it
    // without touching the next one.
    TestDatabase database;
};

// layout lists icons by slot, roles what those icons report; the two need not use the same
// letters.
struct CatalogueFace
{
    const char* label;
    const char* face;
    const char* layout;
    const char* roles;
};

class CatalogueFaces : public ToolbarDatabase, public ::testing::WithParamInterface<CatalogueFace>
{
};

// Key 088 selects the catalogue's entry, which has three faces. The face count is asserted first,
// so a changed definition shows up there and not as a puzzling layout.
TEST_P(CatalogueFaces, OfferTheRolesOfTheCatalogue)
{
    ASSERT_TRUE(database.isReady());
    bar->setLanguage(QStringLiteral("E"));
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(catalogueDefinition(), QStringLiteral("088")));
    ASSERT_EQ(bar->Faces()->count(), 3);
    ASSERT_TRUE(bar->DisplayFace(QString::fromUtf8(GetParam().face)));
    EXPECT_EQ(layout(), QString::fromUtf8(GetParam().layout));
    EXPECT_EQ(roles(), QString::fromUtf8(GetParam().roles));
}

// Reading layout against roles gives the pairs: on the list face icon Q reports L and icon X
// reports Q, and on the editing face S reports H and U reports I. A host therefore has to address
// buttons by role, not by icon letter.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueFaces,
                         ::testing::Values(CatalogueFace{"list", "0", "AED.R.Q.X", "AEDRLQ"},
                                           CatalogueFace{"editing", "1", "SUT", "HIT"},
                                           CatalogueFace{"viewing", "2", "T", "T"}),
                         CaseLabel());

// The button is found by its icon key _Q, but its role is L. The language list beside it holds the
// three languages the definition offers.
TEST_F(ToolbarDatabase, CatalogueLanguageButtonReportsL)
{
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(catalogueDefinition(), QStringLiteral("088")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(bar->LanguageIconKey(), QStringLiteral("_Q"));
    EXPECT_EQ(bar->mo_Buttons()->ItemByKey(QStringLiteral("_Q"))->Role(), QStringLiteral("L"));
    EXPECT_EQ(bar->mo_imgcboLanguage->count(), 3);
}

TEST_F(ToolbarDatabase, ShipmentListRowGivesItsOwnKeyAndRoles)
{
    const QString definition = shipmentListDefinition();
    // The first three characters of the text are its key, so the test takes the key from the row
    // itself.
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(definition, definition.left(3)));
    EXPECT_EQ(bar->ToolbarKey(), QStringLiteral("302"));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("ANBDM.PRW.X"));
    EXPECT_EQ(roles(), QStringLiteral("AsBCEDFGT"));
    // The list hides the buttons the user has no right to.
    bar->setButtonVisible(QStringLiteral("C"), false);
    bar->setButtonVisible(QStringLiteral("E"), false);
    EXPECT_EQ(layout(), QStringLiteral("ANB...PRW.X"));
}

// With a connected object from the host the control reads through that object and opens nothing,
// so OwnConnection() stays false.
TEST_F(ToolbarDatabase, SetDBParametersReadsTheDefinitionOfUserAndApplication)
{
    bar->setKelDb(&database.db());
    ASSERT_TRUE(bar->IsConnected());
    ASSERT_TRUE(bar->SetDBParameters(0, QStringLiteral("Sample Catalogue"), QStringLiteral("088")));
    EXPECT_EQ(bar->ToolbarKey(), QStringLiteral("088"));
    EXPECT_EQ(bar->UserCode(), 0);
    EXPECT_EQ(bar->ApplicationName(), QStringLiteral("Sample Catalogue"));
    ASSERT_NE(bar->Faces(), nullptr);
    EXPECT_EQ(bar->Faces()->count(), 3);
    EXPECT_FALSE(bar->OwnConnection());
}

struct MissingCase
{
    const char* label;
    int user;
    const char* application;
};

class DefinitionNotFound : public ToolbarDatabase, public ::testing::WithParamInterface<MissingCase>
{
};

// A definition that is not found gives false and leaves the control as new, with the default key
// 001 and no faces, although 088 was asked for.
TEST_P(DefinitionNotFound, LeavesTheKeyAsItWas)
{
    bar->setKelDb(&database.db());
    EXPECT_FALSE(bar->SetDBParameters(qint16(GetParam().user), QString::fromUtf8(GetParam().application),
                                      QStringLiteral("088")));
    EXPECT_EQ(bar->ToolbarKey(), QStringLiteral("001"));
    EXPECT_EQ(bar->Faces(), nullptr);
    // The name went into the statement as a literal: the query ran and found nothing.
    EXPECT_EQ(database.db().LastErrorCode(), 0);
}

// The last name tests the quoting. If its first quote ended the literal, the rest would become the
// condition 'a'='a' and could match a row.
INSTANTIATE_TEST_SUITE_P(Cases, DefinitionNotFound,
                         ::testing::Values(MissingCase{"other_user", 7, "Sample Catalogue"},
                                           MissingCase{"unknown_application", 0, "Nothing"},
                                           MissingCase{"name_with_a_quote", 0, "Sample' OR 'a'='a"}),
                         CaseLabel());

// Setting the connect string does not connect yet; SetDBParameters does so when it needs the data.
// Since the control made this database object itself, releasing the control drops it, and KelDb()
// is null afterwards.
TEST_F(ToolbarDatabase, OwnConnectionFromTheConnectString)
{
    const QString separator = QStringLiteral("®©");
    bar->setConnectString(
        QStringList({database.server(), database.database(), TestDatabase::user(), TestDatabase::password()})
            .join(separator));
    EXPECT_FALSE(bar->IsConnected());
    ASSERT_TRUE(bar->SetDBParameters(0, QStringLiteral("DC Load Plan"), QStringLiteral("302")));
    EXPECT_TRUE(bar->OwnConnection());
    EXPECT_TRUE(bar->IsConnected());
    ASSERT_NE(bar->KelDb(), nullptr);
    EXPECT_EQ(bar->KelDb()->LoginName(), TestDatabase::user());
    EXPECT_TRUE(bar->DisplayFace(QStringLiteral("0")));

    EXPECT_TRUE(bar->Unload_Q_Com());
    EXPECT_EQ(bar->KelDb(), nullptr);
    EXPECT_FALSE(bar->OwnConnection());
}

// Server and database without a user are not enough: no connection is tried with half the data,
// and the call returns false.
TEST_F(ToolbarDatabase, OwnConnectionNeedsServerDatabaseAndUser)
{
    bar->setConnectString(QStringList({database.server(), database.database()}).join(QStringLiteral("®©")));
    EXPECT_FALSE(bar->SetDBParameters(0, QStringLiteral("DC Load Plan"), QStringLiteral("302")));
    EXPECT_FALSE(bar->IsConnected());
    EXPECT_EQ(bar->Faces(), nullptr);
}

// A host's own database object is left connected when the toolbar is released.
TEST_F(ToolbarDatabase, ReleaseLeavesTheHostsConnection)
{
    bar->setKelDb(&database.db());
    ASSERT_TRUE(bar->SetDBParameters(0, QStringLiteral("Sample Catalogue"), QStringLiteral("088")));
    ASSERT_TRUE(bar->Unload_Q_Com());
    EXPECT_TRUE(database.db().IsConnected());
}

// A host's object that is not connected yet stays the host's: the toolbar neither connects it nor,
// once the host has connected it, closes it at its release.
TEST_F(ToolbarDatabase, AHostsObjectNotConnectedYetStaysTheHosts)
{
    // The object is disconnected before it is handed over, so that the control meets an object it
    // did not make and that is not yet open.
    database.db().Disconnect();
    bar->setKelDb(&database.db());
    EXPECT_FALSE(bar->SetDBParameters(0, QStringLiteral("Sample Catalogue"), QStringLiteral("088")));
    EXPECT_FALSE(bar->OwnConnection());
    EXPECT_EQ(bar->KelDb(), &database.db());
    ASSERT_TRUE(database.db().Connect(database.server(), database.database(), TestDatabase::user(),
                                      TestDatabase::password(), QStringLiteral("host")));
    // The failed first call has not used up key 088, so the same call succeeds once the host has
    // connected.
    ASSERT_TRUE(bar->SetDBParameters(0, QStringLiteral("Sample Catalogue"), QStringLiteral("088")));
    ASSERT_TRUE(bar->Unload_Q_Com());
    EXPECT_TRUE(database.db().IsConnected());
}

TEST_F(ToolbarDatabase, ScreenshotsOfTheCatalogueAndShipmentListToolbars)
{
    bar->resize(Twips::toPixelsX(10275), Twips::toPixelsY(690));
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(catalogueDefinition(), QStringLiteral("088")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    saveScreenshot(QStringLiteral("toolbar_catalogue.png"));

    // This second control is not the one from the fixture, so the test itself has to load, size
    // and show it.
    auto list = std::make_unique<ToolbarControl>();
    list->resize(Twips::toPixelsX(12000), Twips::toPixelsY(690));
    list->setLanguage(QStringLiteral("D"));
    ASSERT_TRUE(list->Load_Q_Com());
    const QString definition = shipmentListDefinition();
    ASSERT_TRUE(list->SetToolbarInfoStringParameters(definition, definition.left(3)));
    ASSERT_TRUE(list->DisplayFace(QStringLiteral("0")));
    list->show();
    QApplication::processEvents();
    const QString path = testOutputFile(QStringLiteral("toolbar_shipment_list.png"));
    ASSERT_TRUE(list->grab().save(path));
    // The D set before Load_Q_Com does not last: the finished bar reports E.
    EXPECT_EQ(list->Language(), QStringLiteral("E"));
}

class ToolbarScreenShot : public ToolbarDatabase, public ::testing::WithParamInterface<const char*>
{
};

// For review in each language: the catalogue's list face, whose language button and enabled
// buttons follow the language shown.
TEST_P(ToolbarScreenShot, TheCatalogueInEachLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    bar->resize(Twips::toPixelsX(10275), Twips::toPixelsY(690));
    // The language is set before the definition is read, so the master language does not take its
    // place and the face is built in the language under test.
    bar->setLanguage(language);
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(catalogueDefinition(), QStringLiteral("088")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    QApplication::processEvents();
    EXPECT_EQ(bar->Language(), language);
    // An empty list is the expected result; otherwise its entries are joined into the failure
    // message.
    const QStringList cut =
        saveScreenShot(bar.get(), QStringLiteral("toolbar_catalogue_%1.png").arg(language));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

// The parameter is a plain string without a label, so the letter itself becomes the end of the
// test name.
INSTANTIATE_TEST_SUITE_P(Languages, ToolbarScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
