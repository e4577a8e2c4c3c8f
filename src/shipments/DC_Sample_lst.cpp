#include "shipments/DC_Sample_lst.h"

#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"

DC_Sample_lst::DC_Sample_lst(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("DC_Sample_lst"));
}

DC_Sample_lst::~DC_Sample_lst() = default;

void DC_Sample_lst::SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                                       const QString& as_Password, const QString& as_App)
{
    m_reconnect = QStringList{as_Server, as_Db, as_User, as_Password, as_App};
}

QStringList DC_Sample_lst::ReconnectParams() const
{
    return m_reconnect;
}

void DC_Sample_lst::GridRequests(const QString& as_gridRequest, const QString& as_detailRequest,
                                 const QString& as_summaryRequest)
{
    m_gridRequests = QStringList{as_gridRequest, as_detailRequest, as_summaryRequest};
}

QStringList DC_Sample_lst::GridRequestTexts() const
{
    return m_gridRequests;
}

void DC_Sample_lst::Move(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
}

void DC_Sample_lst::MoveX(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
}

void DC_Sample_lst::Load_Q_Com()
{
    if (mb_Initialized)
        return;
    mb_Initialized = true;
}

void DC_Sample_lst::InitControl()
{
    mb_Prepared = true;
}

void DC_Sample_lst::Unload_Q_Com()
{
    mb_Initialized = false;
    mo_db = nullptr;
}
