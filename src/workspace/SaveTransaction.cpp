#include "workspace/SaveTransaction.h"

#include "workspace/qel.h"

SaveTransaction::SaveTransaction(qel& workspace, KelDb& db) : m_workspace(workspace), m_db(db) {}

SaveTransaction::~SaveTransaction()
{
    rollback();
}

bool SaveTransaction::begin()
{
    m_open = m_workspace.Jex_BeginTransaction(m_db, QString());
    return m_open;
}

bool SaveTransaction::commit()
{
    if (m_workspace.Jex_CommitTransaction(m_db, QString()))
        m_open = false;
    return !m_open;
}

void SaveTransaction::rollback()
{
    if (m_open)
        rollbackAfterError();
}

void SaveTransaction::rollbackAfterError()
{
    // The statement's answer changes nothing: whatever was begun is undone or was never there.
    m_workspace.Jex_RollBackTransaction(m_db, QString());
    m_open = false;
}
