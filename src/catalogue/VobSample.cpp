#include "catalogue/VobSample.h"

#include "platform/db/KelDb.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"

VobSample::VobSample(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("VobSample"));
}

VobSample::~VobSample() = default;

float VobSample::Left() const
{
    return float(Twips::fromPixelsX(x()));
}

float VobSample::Top() const
{
    return float(Twips::fromPixelsY(y()));
}

float VobSample::Width() const
{
    return float(Twips::fromPixelsX(width()));
}

float VobSample::Height() const
{
    return float(Twips::fromPixelsY(height()));
}

void VobSample::Move(float left, float top, float width, float height)
{
    Twips::place(this, left, top, width, height);
}

bool VobSample::Load_Q_Com()
{
    if (!mo_db || !mo_db->IsConnected() || ml_Ucode == 0)
        return false;
    mb_Initialized = true;
    return true;
}

bool VobSample::Unload_Q_Com()
{
    mo_db = nullptr;
    return true;
}
