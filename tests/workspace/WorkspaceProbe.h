/*
 * Forwards calls one for one to a qel and reads or writes a few of its fields, so a test can drive
 * the workspace's inner steps one at a time. It adds no checks or state of its own: whatever a
 * call needs beforehand, such as a loaded workspace, the test must arrange. The setters store
 * straight into the fields.
 */
#pragma once

#include "workspace/qel.h"

// The workspace's own tools, reached by its tests.
class WorkspaceProbe
{
public:
    explicit WorkspaceProbe(qel& workspace) : w(workspace) {}

    QString Get_Q_Config(const QString& key) { return w.Get_Q_Config(key); }
    void LogError(const QString& text, bool logOut, bool show) { w.LogError(text, logOut, show); }
    QString Jex_MsgText(KelDb& db, const QString& language, short number, const QString& text)
    {
        return w.Jex_MsgText(db, language, number, text);
    }
    void LockScreen(bool lock) { w.LockScreen(lock); }
    // Reads the lock's count itself, so a test can check that each LockScreen(true) was matched by
    // a LockScreen(false).
    int lockCount() const { return w.m_lock.count(); }
    int pointerDepth() const { return w.m_pointer.depth(); }
    QString GetText(const Value& key) { return w.GetText(key); }
    bool ChangeCharSet(const QString& code) { return w.ChangeCharSet(code); }
    int GetTabIndex(TabStrip* tabs, const QString& key) { return w.GetTabIndex(tabs, key); }
    int textCursor() const { return w.ml_TextCursor; }
    void setCompletedCount(int count) { w.ml_CompletedCount = count; }
    void setQelName(const QString& name) { w.ms_QelName = name; }
    void LogOut() { w.LogOut(); }

    // The action editor.
    void ApplyEditorMode(qel::EditorMode mode) { w.ApplyEditorMode(mode); }
    void LoadDetail(const QString& key) { w.LoadDetail(key); }
    void add_init() { w.add_init(); }
    void Raz_Detail() { w.Raz_Detail(); }
    void srch_Customer_ItemSelected() { w.srch_Customer_ItemSelected(); }
    bool EditDetailCell(int row, const QString& column) { return w.EditDetailCell(row, column); }
    int GetStockDepartment(int userCode) { return w.GetStockDepartment(userCode); }
    void RefreshCKV_StockSample(int department) { w.RefreshCKV_StockSample(department); }
    void setUCode(int code) { w.ml_UCode = code; }
    // The pictures' handlers, for states in which a picture is hidden.
    void upd_Click() { w.upd_Click(); }
    void del_Click() { w.del_Click(); }

private:
    // Not owned: the workspace must outlive the probe. WorkspaceFixture makes a new probe at each
    // use, so none is left pointing at a workspace that was replaced.
    qel& w;
};
