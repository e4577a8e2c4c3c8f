#pragma once

#include "TestDatabase.h"
#include "WorkspaceProbe.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "workspace/TabStrip.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A workspace on a fresh demo database (with the statements a test adds), boxes answered from a
// script, the program end observed, and what the workspace did recorded: its log-out events and
// the level requests of its tree. The tester logs in as "tester", who has no row of his own in
// the demo's configuration unless a test gives him one.
class WorkspaceFixture : public ::testing::Test
{
protected:
    void makeDatabase(const QStringList& extraSql = {})
    {
        TestDatabase::Options options;
        options.extraSql = extraSql;
        m_database = std::make_unique<TestDatabase>(options);
        ASSERT_TRUE(m_database->isReady());
    }

    // The host's steps before Load_Q_Com; the workspace is shown, as the host shows it.
    qel& makeWorkspace(const QString& user = QStringLiteral("tester"), bool qelMode = true,
                       const QString& language = QStringLiteral("E"))
    {
        m_workspace = std::make_unique<qel>();
        m_workspace->resize(1300, 733);
        QObject::connect(m_workspace.get(), &qel::LoggedOut, m_workspace.get(), [this] { ++m_loggedOut; });
        QObject::connect(m_workspace->tw(), &KelTreeView::TreeNodesLoad, m_workspace.get(),
                         [this](int&, NodeInfoPtr, int, Value& request, NodeInfoPtr) {
                             m_treeRequests << request.toText();
                         });
        m_workspace->setDB(&db());
        m_workspace->setLanguage(language);
        m_workspace->setUse_by_QEL(Value(qelMode ? "True" : "False"));
        m_workspace->setUser_info(user);
        m_workspace->setConnectionNames(m_database->server(), m_database->database());
        m_workspace->show();
        QApplication::processEvents();
        return *m_workspace;
    }

    bool load(const QString& user = QStringLiteral("tester"), bool qelMode = true)
    {
        qel& workspace = makeWorkspace(user, qelMode);
        return workspace.Load_Q_Com();
    }

    KelDb& db() { return m_database->db(); }
    qel& workspace() { return *m_workspace; }
    WorkspaceProbe probe() { return WorkspaceProbe(*m_workspace); }

    void sql(const QString& statement)
    {
        ASSERT_TRUE(db().ExecuteSQL(statement))
            << statement.toStdString() << ": " << db().LastErrorMessage().toStdString();
    }

    // The workspace log, oldest line first.
    QStringList logLines()
    {
        QStringList lines;
        const int cursor =
            db().OpenSQL(QStringLiteral("SELECT log_txt, application FROM zlog ORDER BY log_code"));
        for (; cursor > 0 && !db().Eof(cursor); db().Next(cursor))
            lines << db().GetFields(cursor, QStringLiteral("log_txt")).toText();
        db().Close(cursor);
        return lines;
    }

    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= m_workspace->Main_tab()->count(); ++i)
            keys << m_workspace->Main_tab()->key(i);
        return keys;
    }

    QStringList gridColumn(const char* column) const
    {
        QStringList values;
        KelGrid* grid = m_workspace->grd_detail();
        for (int row = 0; row < grid->Rows(); ++row)
            values << grid->Data(row, Value(column)).toText();
        return values;
    }

    std::vector<int> gridColours() const
    {
        std::vector<int> colours;
        KelGrid* grid = m_workspace->grd_detail();
        for (int row = 0; row < grid->Rows(); ++row)
            colours.push_back(grid->LineColor(row));
        return colours;
    }

    std::unique_ptr<TestDatabase> m_database;
    MessageBox::Script m_boxes;
    ProgramEnd::Observer m_end;
    std::unique_ptr<qel> m_workspace;
    int m_loggedOut = 0;
    QStringList m_treeRequests;
};
