#pragma once

#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"

#include <QString>
#include <QWidget>

// The members a container gives every control it holds: position and size in the container's
// twips, visibility, the index of an element of a control array made at run time, and the free
// text of its Tag (the one ControlType reads, so screen translation finds it). A control takes
// them by deriving from ContainerMembers<itself> beside QWidget.
template <class Control> class ContainerMembers
{
public:
    float Left() const { return float(Twips::fromPixelsX(widget()->x())); }
    void setLeft(float twips) { widget()->move(Twips::toPixelsX(twips), widget()->y()); }
    float Top() const { return float(Twips::fromPixelsY(widget()->y())); }
    void setTop(float twips) { widget()->move(widget()->x(), Twips::toPixelsY(twips)); }
    float Width() const { return float(Twips::fromPixelsX(widget()->width())); }
    void setWidth(float twips) { widget()->resize(Twips::toPixelsX(twips), widget()->height()); }
    float Height() const { return float(Twips::fromPixelsY(widget()->height())); }
    void setHeight(float twips) { widget()->resize(widget()->width(), Twips::toPixelsY(twips)); }
    void Move(float& left, float& top, float& width, float& height)
    {
        widget()->setGeometry(Twips::toPixels(left, top, width, height));
    }
    bool Visible() const { return !widget()->isHidden(); }

    // The element's index in its control array; -1 for a control that is no element of one.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    QString Tag() const { return ControlType::tag(widget()); }
    void setTag(const QString& tag) { ControlType::setTag(widget(), tag); }

private:
    QWidget* widget() { return static_cast<Control*>(this); }
    const QWidget* widget() const { return static_cast<const Control*>(this); }

    int m_index = -1;
};
