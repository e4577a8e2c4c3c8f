#pragma once

#include "EditorFixture.h"
#include "QueryRows.h"
#include "platform/db/FaultInjectingEngine.h"
#include "workspace/PictureButton.h"

#include <QComboBox>
#include <QPlainTextEdit>

// The action editor's saves on a demo database: what the database holds of the actions and the
// stock, the requests a save sends, and the editor driven as a user drives it.
class SaveFixture : public EditorFixture
{
protected:
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }

    QStringList rows(const QString& query) { return queryRows(db(), query); }
    QString first(const QString& query) { return rows(query).value(0); }

    // Everything a save may change: the actions, memos, lines, stock rows and movements.
    QString stored()
    {
        const char* const queries[] = {
            "SELECT AC_code, CCU_VobKey, CNT_Code, AT_Code, as_code, ACT_raisedBy, ACT_raisedFor, Z_creator, "
            "z_last_upd_user, iConcurrency FROM Vob_Action ORDER BY AC_code",
            "SELECT MEM_Code, AC_code, MEM_Desc, MEM_Text FROM Vob_Memo ORDER BY MEM_Code",
            "SELECT AC_code, SD_code, ASD_qty, handorfullflag, ASD_comment, ASD_qty_sent FROM "
            "Vob_ActionSampleDoc "
            "ORDER BY AC_code, SD_code",
            "SELECT SD_code, SDP_Code, SD_Qty, iConcurrency FROM Vob_SampleDoc_Department ORDER BY SD_code, "
            "SDP_Code",
            "SELECT AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total FROM Vob_SampleDoc_Transaction ORDER BY "
            "Tran_Code"};
        QStringList all;
        for (const char* query : queries)
            all << rows(QString::fromLatin1(query)).join(QLatin1Char('\n'));
        return all.join(QStringLiteral("\n--\n"));
    }

    // The requests from now on.
    void record() { db().faultSeam().keepRequests(true); }
    QStringList requests() const { return m_database->db().faultSeam().requests(); }
    // The requests recorded up to the first commit, the commit included; all when none.
    QStringList untilCommit() const
    {
        QStringList sent = requests();
        const qsizetype commit = sent.indexOf(QStringLiteral("COMMIT TRAN "));
        return commit < 0 ? sent : sent.mid(0, commit + 1);
    }

    // A workspace of its own on the database as it is now, after one that logged out.
    void reopen(const QString& language = QStringLiteral("E"))
    {
        m_workspace.reset();
        m_boxes.clear();
        m_loggedOut = 0;
        makeWorkspace(QStringLiteral("tester"), true, language);
        ASSERT_TRUE(workspace().Load_Q_Com());
    }

    QPlainTextEdit* comment() { return static_cast<QPlainTextEdit*>(w().dt(19)); }
    void setComment(const QString& text) { comment()->setPlainText(text); }
    QColor commentColour() { return comment()->palette().color(QPalette::Base); }
    QColor windowColour() { return w().palette().color(QPalette::Base); }

    bool focused(QWidget* widget)
    {
        QWidget* focus = widget->window()->focusWidget();
        return focus && (focus == widget || widget->isAncestorOf(focus));
    }

    // A new action begun by the add picture, for a customer with the type the pick offers and the
    // lines given.
    void newAction(const QString& customer, const std::vector<int>& samples)
    {
        click(w().add());
        pickCustomer(customer);
        for (int sample : samples)
            addLine(sample, QStringLiteral("Sample %1").arg(sample), 50);
    }

    // The outstanding action shown and put into update mode by its picture.
    void updateAction(const QString& region, const QString& country, const QString& action)
    {
        showAction(region, country, action);
        click(w().upd());
        ASSERT_EQ(w().editorMode(), qel::EditorMode::Update) << m_boxes.texts().join('|').toStdString();
    }
    void chooseStatus(int code)
    {
        QComboBox* status = w().cb_status();
        status->setCurrentIndex(status->findData(QStringLiteral("\u00AE\u00A9%1").arg(code)));
    }
    // The quantity sent of a line as the input box takes it.
    void typeSent(int row, const QString& sent)
    {
        inputs.answer(sent);
        ASSERT_TRUE(probe().EditDetailCell(row, QStringLiteral("ASD_qty_sent")));
    }
    int rowOf(const QString& code) { return int(lineColumn(0).indexOf(code)); }
};
