/*
 * Runs the update, translation, delete and add of a sample against a test database and checks the
 * statements sent, the rows stored and the list shown afterwards. A test opens the catalogue,
 * chooses a row, enters a state through UpdateUI, changes the detail and calls a save through the
 * stock probe. The save's answer steers what follows: a code means go back to the list with
 * Item_ExitToGrid, an empty string means stay in the detail, and a database error is thrown. A
 * second connection plays another user, and the fault seam records requests or makes a chosen one
 * fail.
 */
#include "CatalogueFixture.h"
#include "VobSampleStockProbe.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelCombobox.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/ui/InputBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The stock manager of department 1 (user 2) updates sample 1002 (8 in stock, token 1).
class CatalogueSave : public CatalogueFixture
{
protected:
    // The database has to exist before the second connection can be opened on it.
    void SetUp() override
    {
        makeDatabase();
        ASSERT_TRUE(m_database->connect(m_other));
    }
    // Brings the catalogue to the point where Item_Update can be called. The order matters: the
    // list must be filled before the row can be found, and the row chosen before the update state
    // opens its detail.
    void openForUpdate()
    {
        ASSERT_TRUE(open(2, QStringLiteral("HKELLER"), QStringLiteral("E")));
        probe().FillSampleGrid(1);
        const int row = rowOf(1002);
        ASSERT_GE(row, 0);
        chooseRow(row);
        probe().UpdateUI(QStringLiteral("SampleDoc.Upd"));
    }
    // The edit a user makes: a new description and 10 more in stock.
    void edit()
    {
        probe().sampleText()->setText(QStringLiteral("Tile, it's new"));
        // The script has to be in place before the click, because the button's handler asks for
        // the amount. With 10 as the answer the quantity goes from 8 to 18, on the screen only;
        // nothing is stored until the save.
        InputBox::Script input({QStringLiteral("10")});
        QTest::mouseClick(VobSampleStockProbe(sample()).adjust(1), Qt::LeftButton);
        QApplication::processEvents();
    }
    VobSampleStockProbe saves() { return VobSampleStockProbe(sample()); }

    // What the save may change, as one text.
    QStringList stored()
    {
        // In order: the texts by language, the sample's token and drop flag ("2/" is token 2, not
        // dropped), each department's quantity and token ("8/1"), the number of stock movements,
        // and the markets. The sorting lets two snapshots be compared as whole lists.
        return column(QStringLiteral("SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1002 ORDER BY Language_Code")) +
               column(QStringLiteral("SELECT CAST(iConcurrency AS TEXT) || '/' || drop_flag FROM Vob_SampleDoc "
                                     "WHERE SD_code = 1002")) +
               column(QStringLiteral("SELECT CAST(SD_Qty AS TEXT) || '/' || CAST(iConcurrency AS TEXT) FROM "
                                     "Vob_SampleDoc_Department WHERE SD_code = 1002 ORDER BY SDP_Code")) +
               column(QStringLiteral("SELECT CAST(COUNT(*) AS TEXT) FROM Vob_SampleDoc_Transaction WHERE SD_code = 1002")) +
               column(QStringLiteral("SELECT LMK_code FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = 1002 "
                                     "ORDER BY LMK_code"));
    }
    // Runs a statement as the other user, outside the transaction of the save under test.
    void other(const QString& statement)
    {
        ASSERT_TRUE(m_other.ExecuteSQL(statement)) << m_other.LastErrorMessage().toStdString();
    }

    KelDb m_other;
};

TEST_F(CatalogueSave, UpdateWritesTheRecordMarketsAndStockInOneNamedTransaction)
{
    openForUpdate();
    edit();
    // Recording starts after the load and the edit, so the list holds the save's own requests and
    // BEGIN can be expected first.
    db().faultSeam().keepRequests(true);
    EXPECT_EQ(saves().Item_Update(), QStringLiteral("1002"));
    const QStringList statements = db().faultSeam().requests();
    db().faultSeam().keepRequests(false);
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(statements.first(), QStringLiteral("BEGIN TRAN UpdateItem"));
    EXPECT_EQ(statements.last(), QStringLiteral("COMMIT TRAN UpdateItem"));
    // The filter counts the matches: the sample must be updated exactly once, not merely at least
    // once.
    EXPECT_TRUE(statements.filter(QStringLiteral("EXEC Vob_SampleDoc_upd2 1002, 'E', ")).size() == 1);
    EXPECT_TRUE(statements.filter(QStringLiteral("'Tile, it''s new'")).size() == 1) << "quotes doubled";
    EXPECT_TRUE(statements.contains(QStringLiteral("EXEC Vob_E_SampleDoc_upd2 1002, 'E'")));
    EXPECT_TRUE(statements.contains(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins NULL,1002,1, 10, 18,2")))
        << statements.join(QLatin1Char('\n')).toStdString();
    const QStringList after = stored();
    EXPECT_TRUE(after.contains(QStringLiteral("Tile, it's new")));
    // The save raises both tokens from 1 to 2, the sample's here and the stock row's in "18/2"
    // below.
    EXPECT_TRUE(after.contains(QStringLiteral("2/")));
    EXPECT_TRUE(after.contains(QStringLiteral("18/2")));
}

// A failure at any statement of the save leaves the database as it was and reports the error.
TEST_F(CatalogueSave, AFailureAtEveryStatementOfTheUpdateChangesNothing)
{
    openForUpdate();
    // Taken before the edit, though the edit would not alter it. The same snapshot serves the
    // later rounds, because makeDatabase builds the same data again.
    const QStringList before = stored();
    edit();
    db().faultSeam().keepRequests(true);
    // This first run succeeds and serves to learn the sequence of requests; the loop then fails
    // them one at a time.
    EXPECT_EQ(saves().Item_Update(), QStringLiteral("1002"));
    const QStringList statements = db().faultSeam().requests();
    db().faultSeam().keepRequests(false);
    const int begin = int(statements.indexOf(QStringLiteral("BEGIN TRAN UpdateItem")));
    const int commit = int(statements.indexOf(QStringLiteral("COMMIT TRAN UpdateItem")));
    ASSERT_GE(begin, 0);
    ASSERT_GT(commit, begin);

    // Both ends are included, so a failing BEGIN and a failing COMMIT are tried as well.
    for (int n = begin; n <= commit; ++n) {
        SCOPED_TRACE(statements[n].toStdString());
        // The sample goes before its database is replaced, and each round starts from fresh data,
        // since the first run has already changed the old one.
        m_sample.reset();
        makeDatabase();
        openForUpdate();
        edit();
        // The save's requests come in the same order as in the first run.
        db().faultSeam().failRequest(n, 50000);
        EXPECT_ANY_THROW(saves().Item_Update());
        // The fault is taken off before the database is read for the comparison.
        db().faultSeam().clear();
        EXPECT_EQ(stored(), before);
    }
}

// Another user saved the sample first: the save rolls back, shows the record as it now stands,
// and the next save goes through with the new token.
TEST_F(CatalogueSave, AStaleTokenTakesTheConflictRoad)
{
    openForUpdate();
    edit();
    other(QStringLiteral("UPDATE Vob_SampleDoc SET iConcurrency = 5 WHERE SD_code = 1002"));
    other(QStringLiteral("UPDATE Vob_E_SampleDoc SET SD_desc = 'Their tile' WHERE SD_code = 1002 AND Language_Code = 'E'"));
    // Forgets earlier message boxes, so that the list below holds just what the save shows.
    m_boxes.clear();
    // The empty answer tells the caller that nothing was saved and the detail stays open, here
    // still in the update state with the other user's text in place of the typed one.
    EXPECT_EQ(saves().Item_Update(), QString());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Record was updated by another user. Try again, please.")});
    EXPECT_EQ(probe().sampleText()->text(), QStringLiteral("Their tile"));
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Upd"));
    EXPECT_TRUE(stored().contains(QStringLiteral("8/1"))) << "no stock written";

    probe().sampleText()->setText(QStringLiteral("Mine after all"));
    EXPECT_EQ(saves().Item_Update(), QStringLiteral("1002"));
    // The conflict re-read token 5, so the second save matches and raises it to 6. Had the old
    // token been kept, this save would have met the same conflict again.
    EXPECT_TRUE(stored().contains(QStringLiteral("6/")));
}

// The stock row changed under the user: the whole save rolls back and the record is re-read.
TEST_F(CatalogueSave, AStaleStockRowRollsTheWholeSaveBack)
{
    openForUpdate();
    const QStringList before = stored();
    edit();
    // The sample's own token still matches here; only the stock row of department 1 has moved on.
    other(QStringLiteral("UPDATE Vob_SampleDoc_Department SET iConcurrency = 7 WHERE SD_code = 1002 AND SDP_Code = 1"));
    m_boxes.clear();
    EXPECT_EQ(saves().Item_Update(), QString());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Record was updated by another user. Try again, please.")});
    // The one difference allowed is the other user's own, 8/1 to 8/7. The description, the
    // sample's token, the movements and the markets must be as they were, which shows that the
    // parts of the save already valid were undone too.
    QStringList expected = before;
    expected.replaceInStrings(QStringLiteral("8/1"), QStringLiteral("8/7"));
    EXPECT_EQ(stored(), expected);
}

TEST_F(CatalogueSave, DeleteDropsTheSampleOrReReadsItWhenChanged)
{
    openForUpdate();
    probe().UpdateUI(QStringLiteral("SampleDoc.Del"));
    // Answering No ends the delete with an empty code and leaves the drop flag unticked.
    m_boxes.answer(MessageBox::vbNo);
    EXPECT_EQ(saves().Item_Delete(), QString());
    EXPECT_FALSE(probe().dropFlag()->isChecked());

    // Now the answer is Yes but the token is stale, so the delete is refused and the record read
    // again with token 3.
    other(QStringLiteral("UPDATE Vob_SampleDoc SET iConcurrency = 3 WHERE SD_code = 1002"));
    m_boxes.clear();
    m_boxes.answer(MessageBox::vbYes);
    EXPECT_EQ(saves().Item_Delete(), QString());
    EXPECT_FALSE(probe().dropFlag()->isChecked());
    EXPECT_TRUE(stored().contains(QStringLiteral("3/")));

    m_boxes.answer(MessageBox::vbYes);
    // With the re-read token the delete goes through. The sample is not removed: it gets the drop
    // flag X and its token goes from 3 to 4.
    EXPECT_EQ(saves().Item_Delete(), QStringLiteral("1002"));
    EXPECT_TRUE(stored().contains(QStringLiteral("4/X")));
}

// After the save the list's row shows the detail's values; a translation keeps the English text.
TEST_F(CatalogueSave, TheListRowFollowsTheSave)
{
    openForUpdate();
    edit();
    const QString code = saves().Item_Update();
    ASSERT_EQ(code, QStringLiteral("1002"));
    // The save itself leaves the detail open; this call, given the saved code, returns to the list
    // and brings its row up to date.
    saves().Item_ExitToGrid(code);
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
    EXPECT_EQ(probe().recordCursor(), 0);
    const int row = rowOf(1002);
    ASSERT_GE(row, 0);
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESC")).toText(), QStringLiteral("Tile, it's new"));
    // The edit was made in English, so the column for the current language and the one for the
    // English text both change.
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESCE")).toText(), QStringLiteral("Tile, it's new"));
}

TEST_F(CatalogueSave, ATranslationLeavesTheEnglishTextAlone)
{
    openForUpdate();
    // Kept from before the translation, to compare with the list and the database afterwards.
    const QString english = probe().grid()->Data(rowOf(1002), Value("SDDESCE")).toText();
    // The language is set before the row is chosen and the state entered, so the detail works on
    // the D text and not the English one.
    probe().toolbar()->setLanguage(QStringLiteral("D"));
    chooseRow(rowOf(1002));
    probe().UpdateUI(QStringLiteral("SampleDoc.Tran"));
    probe().sampleText()->setText(QStringLiteral("Pan, nieuw"));
    const QString code = saves().Item_Translate();
    ASSERT_EQ(code, QStringLiteral("1002"));
    saves().Item_ExitToGrid(code);
    const int row = rowOf(1002);
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESCE")).toText(), english);
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESC")).toText(), QStringLiteral("Pan, nieuw"));
    // Sorted by language code, the new D text comes first, then the English and the third text,
    // both untouched.
    EXPECT_EQ(column(QStringLiteral("SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1002 ORDER BY Language_Code")),
              (QStringList{QStringLiteral("Pan, nieuw"), english, QStringLiteral("Tuile terre cuite, anthracite")}));
}

// Another user saved the translation first: the same road as the update's.
TEST_F(CatalogueSave, AStaleTokenOnATranslationReReadsAndTheNextSaveGoesThrough)
{
    openForUpdate();
    probe().toolbar()->setLanguage(QStringLiteral("D"));
    chooseRow(rowOf(1002));
    probe().UpdateUI(QStringLiteral("SampleDoc.Tran"));
    probe().sampleText()->setText(QStringLiteral("Pan, de mijne"));
    // The token belongs to the sample and not to its text, so the other user's translation shows
    // itself as a changed token on Vob_SampleDoc.
    other(QStringLiteral("UPDATE Vob_SampleDoc SET iConcurrency = 9 WHERE SD_code = 1002"));
    other(QStringLiteral("UPDATE Vob_E_SampleDoc SET SD_desc = 'Pan, de hunne' WHERE SD_code = 1002 AND Language_Code = 'D'"));
    m_boxes.clear();
    EXPECT_EQ(saves().Item_Translate(), QString());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Record was updated by another user. Try again, please.")});
    EXPECT_EQ(probe().sampleText()->text(), QStringLiteral("Pan, de hunne"));
    probe().sampleText()->setText(QStringLiteral("Pan, toch de mijne"));
    // Goes through only because the refused save has taken over token 9 along with the other text.
    EXPECT_EQ(saves().Item_Translate(), QStringLiteral("1002"));
    EXPECT_EQ(column(QStringLiteral("SELECT SD_desc FROM Vob_E_SampleDoc WHERE SD_code = 1002 AND Language_Code = 'D'")),
              QStringList{QStringLiteral("Pan, toch de mijne")});
}

// A save that finds its record gone goes back to the list with the row as the database holds it
// now, not with the detail's unsaved values; a sample that no longer exists leaves the list.
TEST_F(CatalogueSave, ARecordGoneLeavesTheListRowAsStored)
{
    struct Case
    {
        const char* name;
        const char* language;
        const char* state;
        // What the other user does between the opening of the detail and the save.
        std::vector<const char*> theirs;
        bool rowStays;
        const char* description; // the list's text in the language afterwards
        const char* dropFlag;
    };
    // The first case deletes the rows that refer to the sample before the sample itself, and its
    // list row must go. In the other two the sample remains without its text in the current
    // language, so the row stays with an empty description, and in the last one with the drop flag
    // X.
    const Case cases[] = {
        {"update of a removed sample", "E", "SampleDoc.Upd",
         {"DELETE FROM Vob_ActionSampleDoc WHERE SD_code = 1002",
          "DELETE FROM Vob_ActionType_SampleDoc WHERE SD_code = 1002",
          "DELETE FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = 1002",
          "DELETE FROM Vob_SampleDoc_Department WHERE SD_code = 1002",
          "DELETE FROM Vob_SampleDoc_Transaction WHERE SD_code = 1002",
          "DELETE FROM Vob_E_SampleDoc WHERE SD_code = 1002", "DELETE FROM Vob_SampleDoc WHERE SD_code = 1002"},
         false, "", ""},
        {"translation whose text was removed", "D", "SampleDoc.Tran",
         {"DELETE FROM Vob_E_SampleDoc WHERE SD_code = 1002 AND Language_Code = 'D'"}, true, "", ""},
        {"delete of a sample dropped and stripped of its text", "E", "SampleDoc.Del",
         {"UPDATE Vob_SampleDoc SET drop_flag = 'X', iConcurrency = iConcurrency + 1 WHERE SD_code = 1002",
          "DELETE FROM Vob_E_SampleDoc WHERE SD_code = 1002 AND Language_Code = 'E'"},
         true, "", "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample and the second connection both belong to the previous database, so they are
        // let go before it is built again, and the connection is opened anew.
        m_sample.reset();
        m_other.Disconnect();
        makeDatabase();
        ASSERT_TRUE(m_database->connect(m_other));
        openForUpdate();
        probe().toolbar()->setLanguage(QLatin1String(c.language));
        chooseRow(rowOf(1002));
        probe().UpdateUI(QLatin1String(c.state));
        // A text found nowhere in the data: if it turns up in the list, the row was filled from
        // the detail and not from the database.
        probe().sampleText()->setText(QStringLiteral("typed, not saved"));
        const int rows = probe().grid()->Rows();
        for (const char* statement : c.theirs)
            other(QLatin1String(statement));
        m_boxes.clear();
        // Meant for the question Item_Delete asks before it drops a sample.
        m_boxes.answer(MessageBox::vbYes);
        const QString code = QLatin1String(c.state) == QLatin1String("SampleDoc.Del") ? saves().Item_Delete()
                             : QLatin1String(c.state) == QLatin1String("SampleDoc.Tran") ? saves().Item_Translate()
                                                                                         : saves().Item_Update();
        // Nothing was saved, yet the code comes back and not an empty string: there is no record
        // left to show in the detail, so the caller must return to the list as after a save.
        ASSERT_EQ(code, QStringLiteral("1002"));
        saves().Item_ExitToGrid(code);
        EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
        EXPECT_EQ(probe().recordCursor(), 0);
        const int row = rowOf(1002);
        if (!c.rowStays) {
            // rowOf gives -1 for a code that is not in the list; the count below makes sure that
            // just this one row left.
            EXPECT_EQ(row, -1);
            EXPECT_EQ(probe().grid()->Rows(), rows - 1);
            continue;
        }
        ASSERT_GE(row, 0);
        EXPECT_EQ(probe().grid()->Data(row, Value("SDDESC")).toText(), QLatin1String(c.description));
        EXPECT_EQ(probe().grid()->Data(row, Value("DROPFLAG")).toText(), QLatin1String(c.dropFlag));
        EXPECT_NE(probe().grid()->Data(row, Value("SDDESCE")).toText(), QStringLiteral("typed, not saved"));
    }
}

// The administrator (no stock department) copies sample 1002 into a new one.
class CatalogueAdd : public CatalogueSave
{
protected:
    void openForAdd()
    {
        ASSERT_TRUE(open(1, QStringLiteral("DEMO"), QStringLiteral("E")));
        probe().FillSampleGrid(0);
        // The chosen row is the source of the copy, so it must be selected before the add state is
        // entered.
        chooseRow(rowOf(1002));
        probe().UpdateUI(QStringLiteral("SampleDoc.Add"));
        probe().sampleText()->setText(QStringLiteral("Copy of a tile"));
    }
    QStringList added()
    {
        // Codes above 1012 are those the tests add; the first is 1013, which gives "1013/Copy of a
        // tile".
        return column(QStringLiteral("SELECT CAST(D.SD_code AS TEXT) || '/' || T.SD_desc FROM Vob_SampleDoc D JOIN "
                                     "Vob_E_SampleDoc T ON T.SD_code = D.SD_code AND T.Language_Code = 'E' WHERE D.SD_code > 1012"));
    }
};

TEST_F(CatalogueAdd, AddTakesTheNextCodeAndWritesInItsTransaction)
{
    openForAdd();
    db().faultSeam().keepRequests(true);
    EXPECT_EQ(saves().Item_Add(), QStringLiteral("1013"));
    const QStringList statements = db().faultSeam().requests();
    db().faultSeam().keepRequests(false);
    // Looked for anywhere and not as the first request, because the new code is taken from its
    // counter before the transaction begins.
    EXPECT_TRUE(statements.contains(QStringLiteral("BEGIN TRAN InsertItem")));
    EXPECT_EQ(statements.last(), QStringLiteral("COMMIT TRAN InsertItem"));
    EXPECT_EQ(added(), QStringList{QStringLiteral("1013/Copy of a tile")});
    EXPECT_EQ(statements.filter(QStringLiteral("EXEC Vob_E_SampleDoc_ins2 1013, 1, 'Copy of a tile', ")).size(), 1)
        << statements.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CatalogueAdd, AddWithoutItsCounterBeginsNothing)
{
    // Removes the counter that new codes come from, before the catalogue is opened.
    sql(QStringLiteral("DELETE FROM Q_ID WHERE ID_Key = 'VOB_SD_CODE'"));
    openForAdd();
    db().faultSeam().keepRequests(true);
    try {
        saves().Item_Add();
        ADD_FAILURE() << "the add went through";
    } catch (const KelError& error) {
        EXPECT_EQ(error.number(), 2405);
        EXPECT_EQ(error.description(), QStringLiteral("VOB_SD_CODE must exist in Q_ID."));
    }
    // The error has to come before any transaction is opened, so there is nothing to roll back.
    EXPECT_TRUE(db().faultSeam().requests().filter(QStringLiteral("BEGIN TRAN")).isEmpty());
    db().faultSeam().keepRequests(false);
    EXPECT_TRUE(added().isEmpty());
}

// A failure at each statement of the add leaves no sample; the code taken stays unused.
TEST_F(CatalogueAdd, AFailureAtEveryStatementOfTheAddLeavesNoSample)
{
    openForAdd();
    db().faultSeam().keepRequests(true);
    ASSERT_EQ(saves().Item_Add(), QStringLiteral("1013"));
    const QStringList statements = db().faultSeam().requests();
    db().faultSeam().keepRequests(false);
    const int begin = int(statements.indexOf(QStringLiteral("BEGIN TRAN InsertItem")));
    const int commit = int(statements.indexOf(QStringLiteral("COMMIT TRAN InsertItem")));
    ASSERT_GE(begin, 0);
    // Starts at BEGIN, so the requests that take the code are not made to fail; they lie before it
    // in the list.
    for (int n = begin; n <= commit; ++n) {
        SCOPED_TRACE(statements[n].toStdString());
        m_sample.reset();
        makeDatabase();
        openForAdd();
        // Set right before the save, since n is a position in the requests of Item_Add, counted
        // from its first one.
        db().faultSeam().failRequest(n, 50000);
        try {
            saves().Item_Add();
            ADD_FAILURE() << "the add went through";
        } catch (const KelError& error) {
            // The market list rolls back on its own; the save still reports the list's error.
            if (statements[n].contains(QLatin1String("Logistic_Markets")))
                EXPECT_EQ(error.description(), QStringLiteral("List of markets cannot be saved."));
            else
                EXPECT_NE(error.number(), 3903);
        }
        db().faultSeam().clear();
        EXPECT_TRUE(added().isEmpty());
    }
}

// A new sample whose text holds a quote is stored as typed and joins the list as a new row.
TEST_F(CatalogueAdd, AnAddedSampleWithAQuoteJoinsTheList)
{
    openForAdd();
    probe().sampleText()->setText(QStringLiteral("Tim's ridge tile"));
    // Counted before the save, to show that the new sample adds one row and does not overwrite the
    // row it was copied from.
    const int rows = probe().grid()->Rows();
    const QString code = saves().Item_Add();
    ASSERT_EQ(code, QStringLiteral("1013"));
    saves().Item_ExitToGrid(code);
    // The quote is doubled in the SQL text only; the database and the list hold it once.
    EXPECT_EQ(added(), QStringList{QStringLiteral("1013/Tim's ridge tile")});
    EXPECT_EQ(probe().grid()->Rows(), rows + 1);
    const int row = rowOf(1013);
    ASSERT_GE(row, 0);
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESC")).toText(), QStringLiteral("Tim's ridge tile"));
    EXPECT_EQ(probe().grid()->Data(row, Value("SDDESCE")).toText(), QStringLiteral("Tim's ridge tile"));
    EXPECT_EQ(probe().grid()->Data(row, Value("DROPFLAG")).toText(), QString());
    EXPECT_EQ(probe().state(), QStringLiteral("SampleDoc.Main"));
}

} // namespace
