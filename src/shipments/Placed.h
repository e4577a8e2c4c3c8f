#pragma once

#include "platform/ui/Twips.h"

#include <QLatin1String>
#include <QWidget>

namespace Shipments {

// A new control of the screen, named as the screen knows it, placed by its position and size in
// twips.
template <class T>
T* placed(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    Twips::place(widget, left, top, width, height);
    return widget;
}

} // namespace Shipments
