#include "../shipments/ComboPick.h"
#include "CatalogueFixture.h"
#include "ScreenShot.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/toolbar/ButtonBar.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/ui/MousePointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The catalogue driven through its toolbar's buttons as the user clicks them.
class CatalogueToolbar : public CatalogueFixture
{
protected:
    // The test's own login may see the French market, as a translator's login does.
    void SetUp() override
    {
        makeDatabase();
        sql(QStringLiteral(
            "INSERT INTO Security_Identity_LMK (Login_Name, LMK_code) VALUES (sUser_sName(), 'FR')"));
    }

    ToolbarControl* bar() { return probe().toolbar(); }
    QWidget* button(const QString& role)
    {
        for (const auto& record : bar()->mo_Buttons()->Items()) {
            if (record->Role() == role)
                return bar()->toolbar->buttonByKey(record->Key());
        }
        return nullptr;
    }
    void click(const QString& role)
    {
        QWidget* b = button(role);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled())
            << "no button " << role.toStdString() << " in " << probe().state().toStdString() << " offering "
            << offered().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(MousePointer::current(), MousePointer::Default) << role.toStdString();
    }
    // The roles the user can click now, in toolbar order.
    QString offered()
    {
        QString roles;
        for (const auto& record : bar()->mo_Buttons()->Items()) {
            QWidget* b = bar()->toolbar->buttonByKey(record->Key());
            if (b && b->isVisible() && b->isEnabled())
                roles += record->Role();
        }
        return roles;
    }
    // The language list of the language button, the letter chosen with the keys.
    void pickLanguage(const QString& letter)
    {
        click(QStringLiteral("L"));
        QComboBox* list = bar()->mo_imgcboLanguage;
        ASSERT_TRUE(list->isVisible());
        int target = -1;
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemData(i).toString().mid(1, 1) == letter)
                target = i;
        }
        ASSERT_GE(target, 0) << letter.toStdString();
        for (int i = list->currentIndex(); i < target; ++i)
            QTest::keyClick(list->view(), Qt::Key_Down);
        for (int i = list->currentIndex(); i > target; --i)
            QTest::keyClick(list->view(), Qt::Key_Up);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QApplication::processEvents();
    }
    bool waitsForReload() { return probe().grid()->reload_grid->isVisible() && probe().grid()->Rows() == 0; }
    void openAdministrator() { ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E"))); }
};

// Each state's face offers its roles, and each role leads where the user expects.
TEST_F(CatalogueToolbar, EveryRoleInEveryState)
{
    openAdministrator();
    EXPECT_EQ(offered(), QStringLiteral("AEDRLQ"));
    // Edit and delete need a row: with the list still behind its picture they do nothing.
    click(QStringLiteral("E"));
    click(QStringLiteral("D"));
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
    EXPECT_TRUE(m_boxes.shown().empty());

    struct Case
    {
        const char* start; // how the state is reached from the list: a role, or "V" to view
        const char* role;
        const char* state;
        const char* face;
    };
    const Case cases[] = {
        {"V", "T", "SampleDoc.Main", "0"}, {"A", "I", "SampleDoc.Add", "1"},
        {"A", "T", "SampleDoc.Main", "0"}, {"E", "I", "SampleDoc.Upd", "1"},
        {"E", "T", "SampleDoc.Main", "0"}, {"D", "I", "SampleDoc.Del", "1"},
        {"D", "T", "SampleDoc.Main", "0"}, {"R", "R", "SampleDoc.Main", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + c.role);
        if (bar()->CurrentFace() != QLatin1String("0"))
            click(QStringLiteral("T"));
        click(QStringLiteral("R"));
        ASSERT_GT(probe().grid()->Rows(), 0);
        chooseRow(rowOf(1003));
        if (QLatin1String(c.start) == QLatin1String("V")) {
            EXPECT_EQ(offered(), QStringLiteral("T"));
        } else {
            click(QStringLiteral("T"));
            if (QLatin1String(c.start) != QLatin1String("R")) {
                click(QLatin1String(c.start));
                EXPECT_EQ(offered(), QStringLiteral("HIT"));
            }
        }
        probe().sampleText()->setText(QStringLiteral("typed, not saved"));
        click(QLatin1String(c.role));
        EXPECT_EQ(probe().state(), QLatin1String(c.state));
        EXPECT_EQ(bar()->CurrentFace(), QLatin1String(c.face));
        if (QLatin1String(c.role) == QLatin1String("I")) {
            // Undo shows the held record again, or a blank detail when adding.
            const QString stored =
                column(
                    QStringLiteral(
                        "SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1003 AND Language_Code = 'E'"))
                    .value(0);
            EXPECT_EQ(probe().sampleText()->text(),
                      QLatin1String(c.start) == QLatin1String("A") ? QString() : stored);
        }
        if (QLatin1String(c.role) == QLatin1String("T"))
            EXPECT_EQ(probe().recordCursor(), 0);
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    }
    // Nothing of the typing reached the database.
    EXPECT_TRUE(
        column(QStringLiteral("SELECT SD_code FROM Vob_E_SampleDoc WHERE SD_desc = 'typed, not saved'"))
            .isEmpty());
}

TEST_F(CatalogueToolbar, SaveRolesSaveByStateAndReturnToTheList)
{
    openAdministrator();
    click(QStringLiteral("R"));
    // A refused check shows only its own message and keeps the state.
    click(QStringLiteral("A"));
    click(QStringLiteral("H"));
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Add"));
    EXPECT_EQ(m_boxes.shown().size(), 1u);
    m_boxes.clear();

    chooseRow(rowOf(1006));
    click(QStringLiteral("T"));
    click(QStringLiteral("E"));
    probe().sampleText()->setText(QStringLiteral("Ridge tile, red"));
    click(QStringLiteral("H"));
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main")) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(probe().grid()->Data(rowOf(1006), Value("SDDESC")).toText(), QStringLiteral("Ridge tile, red"));

    // Delete asks, drops the sample, and a second delete of the row is refused.
    click(QStringLiteral("D"));
    m_boxes.answer(MessageBox::vbYes);
    click(QStringLiteral("H"));
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
    EXPECT_EQ(probe().grid()->Data(rowOf(1006), Value("DROPFLAG")).toText(), QStringLiteral("X"));
    m_boxes.clear();
    click(QStringLiteral("D"));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Record is already deleted.")});
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));

    QSignalSpy logOut(&sample(), &VobSample::RowUpdated);
    click(QStringLiteral("Q"));
    EXPECT_EQ(logOut.count(), 1);
}

// The language button's pick renews the list in that language and sets add, edit and delete by
// the user's rights.
TEST_F(CatalogueToolbar, TheLanguagePickDecidesTheListLanguageAndTheRights)
{
    struct Case
    {
        int user;
        const char* login;
        const char* screen;
        const char* language;
        const char* offered;
    };
    const Case cases[] = {
        {1, "DEMO", "E", "D", "ERLQ"},      {1, "DEMO", "E", "E", "AEDRLQ"},
        {11, "LVERMEER", "D", "F", "ERLQ"}, {11, "LVERMEER", "D", "E", "RLQ"},
        {2, "HKELLER", "D", "E", "ERLQ"},   {2, "HKELLER", "D", "F", "RLQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.language);
        ASSERT_TRUE(open(c.user, QLatin1String(c.login), QLatin1String(c.screen)));
        if (QLatin1String(c.language) == QLatin1String("E"))
            pickLanguage(QStringLiteral("D"));
        pickLanguage(QLatin1String(c.language));
        EXPECT_EQ(bar()->Language(), QLatin1String(c.language));
        EXPECT_TRUE(waitsForReload());
        QString roles = offered();
        EXPECT_EQ(roles, QString::fromLatin1(c.offered));
        // The screen language stays; the list comes in the picked one.
        EXPECT_EQ(sample().Language_Code(), QLatin1String(c.user == 1 ? "E" : c.screen));
        reloadList();
        ASSERT_GT(probe().grid()->Rows(), 0);
        const int row = 0;
        EXPECT_EQ(
            probe().grid()->Data(row, Value("SDDESC")).toText(),
            column(QStringLiteral(
                       "SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = %1 AND Language_Code = '%2'")
                       .arg(probe().grid()->Data(row, Value("SDCODE")).toText(), QLatin1String(c.language)))
                .value(0));
        if (roles.contains(QLatin1Char('E'))) {
            // Edit opens the update in English and the translation in any other language.
            chooseRow(row);
            click(QStringLiteral("T"));
            click(QStringLiteral("E"));
            EXPECT_EQ(probe().state(), QLatin1String(c.language) == QLatin1String("E")
                                           ? QStringLiteral("SampleDoc.Upd")
                                           : QStringLiteral("SampleDoc.Tran"));
            click(QStringLiteral("T"));
        }
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    }
}

// A filter choice only shows the reload picture; "R" fetches the rows at once.
TEST_F(CatalogueToolbar, FiltersWaitForTheReloadAndRefreshLoadsAtOnce)
{
    openAdministrator();
    click(QStringLiteral("R"));
    EXPECT_FALSE(probe().grid()->reload_grid->isVisible());
    const int all = probe().grid()->Rows();
    ASSERT_GT(all, 0);

    pickComboEntry(probe().marketFilter(), QStringLiteral("FR"));
    EXPECT_TRUE(waitsForReload());
    click(QStringLiteral("R"));
    const int french = probe().grid()->Rows();
    EXPECT_GT(french, 0);
    EXPECT_LT(french, all);

    // The dropped filter brings the dropped sample; delete refuses it.
    pickComboEntry(probe().droppedFilter(), QStringLiteral("3"));
    EXPECT_TRUE(waitsForReload());
    pickComboEntry(probe().marketFilter(), QString());
    reloadList();
    EXPECT_EQ(probe().grid()->Rows(), all + 1);
    chooseRow(rowOf(1010));
    click(QStringLiteral("T"));
    click(QStringLiteral("D"));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Record is already deleted.")});

    // The type reloads the categories of that type and keeps the category when it is there.
    pickComboEntry(probe().typeFilter(), QStringLiteral("1"));
    EXPECT_EQ(probe().categoryFilter()->Request(), QStringLiteral("EXEC Vob_SampleDocCategory_lst 1,'E'"));
    EXPECT_TRUE(probe().categoryFilter()->Loaded());
    EXPECT_TRUE(waitsForReload());
    pickComboEntry(probe().categoryFilter(), QStringLiteral("12"));
    click(QStringLiteral("R"));
    for (int row = 0; row < probe().grid()->Rows(); ++row)
        EXPECT_TRUE(QList<int>({1003, 1010}).contains(probe().grid()->Data(row, Value("SDCODE")).toInt()))
            << row;
    pickComboEntry(probe().typeFilter(), QString());
    EXPECT_EQ(probe().categoryFilter()->Request(), QStringLiteral("EXEC Vob_SampleDocCategory_lst NULL,'E'"));
    EXPECT_EQ(probe().categoryFilter()->SelectedItem()
                  ? probe().categoryFilter()->SelectedItem()->Key().toText()
                  : QString(),
              QStringLiteral("12"));
    EXPECT_EQ(m_boxes.shown().size(), 1u);
}

TEST_F(CatalogueToolbar, FilterKeysGoIntoStatementsAsDigitsOrNull)
{
    const std::pair<long, const char*> cases[] = {
        {0, "NULL"}, {7, "7"}, {-12, "-12"}, {2147483647, "2147483647"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(VobSampleProbe::GetDBItemValue(value), QLatin1String(text));
}

// The group of the detail empties the category list and leaves its load to the user, except while
// the program fills the detail itself.
TEST_F(CatalogueToolbar, TheGroupPreparesTheCategoriesOfTheDetail)
{
    openAdministrator();
    click(QStringLiteral("R"));
    chooseRow(rowOf(1006));
    click(QStringLiteral("T"));
    click(QStringLiteral("E"));
    // The record's category survived the program's own choice of the group.
    ASSERT_TRUE(probe().category()->SelectedItem());
    EXPECT_EQ(probe().category()->SelectedItem()->Key().toInt(), 31);
    click(QStringLiteral("T"));
    click(QStringLiteral("A"));
    pickComboEntry(probe().group(), QStringLiteral("2"));
    EXPECT_EQ(probe().category()->Count(), 0);
    EXPECT_FALSE(probe().category()->Loaded());
    EXPECT_EQ(probe().category()->Request(), QStringLiteral("EXEC Vob_SampleDocCategory_lst 2,'E'"));
    pickComboEntry(probe().category(), QStringLiteral("21"));
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// A record's currency that the list no longer offers is added and chosen; one it offers is chosen.
TEST_F(CatalogueToolbar, AMissingCurrencyIsAddedToItsList)
{
    makeDatabase({QStringLiteral("INSERT INTO Currencies (CURR_Code, CURR_Name, CURR_InUse, CURR_DC_InUse, "
                                 "CURR_DC_Default) VALUES ('SEK', 'Swedish krona', 0, 0, 0)"),
                  QStringLiteral("UPDATE Vob_SampleDoc SET SD_CURR_Code = 'SEK' WHERE SD_code = 1007")});
    openAdministrator();
    click(QStringLiteral("R"));
    chooseRow(rowOf(1006));
    const int offered = probe().currency()->Count();
    ASSERT_TRUE(probe().currency()->SelectedItem());
    EXPECT_EQ(probe().currency()->SelectedItem()->Key().toText(), QStringLiteral("EUR"));
    click(QStringLiteral("T"));
    chooseRow(rowOf(1007));
    ASSERT_TRUE(probe().currency()->SelectedItem());
    EXPECT_EQ(probe().currency()->SelectedItem()->Key().toText(), QStringLiteral("SEK"));
    EXPECT_EQ(probe().currency()->Text(), QStringLiteral("Swedish krona"));
    EXPECT_EQ(probe().currency()->Count(), offered + 1);
    for (int i = 1; i < probe().currency()->Count(); ++i)
        EXPECT_NE(probe().currency()->ComboItems(i)->Key().toText(), QStringLiteral("SEK")) << i;
}

// The faces in each language as the user sees them, for review.
TEST_F(CatalogueToolbar, TheFacesInEachLanguage)
{
    ASSERT_TRUE(open(11, QStringLiteral("LVERMEER"), QStringLiteral("D")));
    const QStringList languages{QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("F")};
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        pickLanguage(language);
        reloadList();
        EXPECT_TRUE(saveScreenShot(&sample(), QStringLiteral("catalogue_toolbar_list_%1.png").arg(language))
                        .isEmpty());
        ASSERT_GT(probe().grid()->Rows(), 0);
        chooseRow(0);
        EXPECT_TRUE(saveScreenShot(&sample(), QStringLiteral("catalogue_toolbar_view_%1.png").arg(language))
                        .isEmpty());
        click(QStringLiteral("T"));
        if (language != QLatin1String("E")) {
            click(QStringLiteral("E"));
            EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Tran"));
            EXPECT_TRUE(
                saveScreenShot(&sample(), QStringLiteral("catalogue_toolbar_edit_%1.png").arg(language))
                    .isEmpty());
            click(QStringLiteral("T"));
        }
    }
}

} // namespace
