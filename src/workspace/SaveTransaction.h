#pragma once

class KelDb;
class qel;

// The one transaction of a workspace save, through the workspace's own statements ("BEGIN TRAN ",
// "COMMIT TRAN ", "ROLLBACK TRAN " with the workspace's empty name). A transaction that was begun
// and neither committed nor rolled back is rolled back when the guard goes, on every path, a
// raised error included; a save whose commit fails stays open until then.
class SaveTransaction
{
public:
    SaveTransaction(qel& workspace, KelDb& db);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // True when the begin statement succeeded; the save may then write.
    bool begin();
    // True when the commit statement succeeded; on false the transaction is still open.
    bool commit();
    // Ends an open transaction; a guard with none sends nothing.
    void rollback();
    // The rollback of an error path, sent whether or not a transaction is open: with none the
    // statement fails (3903), which is taken as done, so the error being handled is the one that
    // is reported.
    void rollbackAfterError();

    bool open() const { return m_open; }

private:
    qel& m_workspace;
    KelDb& m_db;
    bool m_open = false;
};
