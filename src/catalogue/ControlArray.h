#pragma once

#include "controls/grid/ContainerMembers.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

// A control array: controls of one kind known by an index, of which element 0 stands at design
// time and the others are made from it at run time (Load). Every element reports to the handlers
// the array was given, which learn the element's index, so one handler serves all the rows.
// Indexes run from 0 to 32767.
template <class T> class ControlArray
{
public:
    static constexpr int MaxIndex = 32767;
    // The error of an index outside the array's range and of an element made twice.
    static constexpr int NoSuchElement = 340;
    static constexpr int AlreadyLoaded = 360;

    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    // Takes a control made at design time as element `index`.
    T* adopt(int index, T* element)
    {
        setIndex(element, index);
        m_elements[index] = element;
        for (const auto& connect : m_handlers)
            connect(element, index);
        return element;
    }

    // Element `index` made from element 0: the same container, place, size, font, Tag and
    // caption, hidden until the caller shows it; the array's handlers are connected to it.
    T* Load(int index)
    {
        if (index < 0 || index > MaxIndex)
            throw KelError(NoSuchElement,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(index), m_name);
        if (m_elements.count(index))
            throw KelError(AlreadyLoaded, QStringLiteral("Object already loaded"), m_name);
        T* model = (*this)(0);
        if (!model)
            throw KelError(NoSuchElement, QStringLiteral("Control array element '0' doesn't exist"), m_name);
        auto* element = new T(model->parentWidget());
        element->setObjectName(QStringLiteral("%1(%2)").arg(m_name).arg(index));
        element->setGeometry(model->geometry());
        element->setFont(model->font());
        element->setEnabled(model->isEnabled());
        element->setToolTip(model->toolTip());
        ControlType::setTag(element, ControlType::tag(model));
        if constexpr (std::is_base_of_v<QAbstractButton, T>)
            element->setText(model->text());
        if constexpr (std::is_base_of_v<QLineEdit, T>) {
            element->setMaxLength(model->maxLength());
            element->setReadOnly(model->isReadOnly());
        }
        element->hide();
        return adopt(index, element);
    }

    // The element of that index, nullptr when there is none.
    T* operator()(int index) const
    {
        const auto found = m_elements.find(index);
        return found == m_elements.end() ? nullptr : found->second.data();
    }

    // The elements' indexes in ascending order, element 0 included.
    std::vector<int> indexes() const
    {
        std::vector<int> list;
        for (const auto& [index, element] : m_elements) {
            if (element)
                list.push_back(index);
        }
        return list;
    }

    // Connects `signal` of every element, those made later too, to the shared handler.
    template <class Signal> void onEach(Signal signal, std::function<void(int)> handler)
    {
        auto connect = [signal, handler](T* element, int index) {
            QObject::connect(element, signal, element, [handler, index] { handler(index); });
        };
        for (const auto& [index, element] : m_elements) {
            if (element)
                connect(element, index);
        }
        m_handlers.push_back(connect);
    }

    QString name() const { return m_name; }

    // The index an element carries, -1 for a control that is no element of an array.
    static int indexOf(const QObject* control)
    {
        const QVariant index = control ? control->property(IndexProperty) : QVariant();
        return index.isValid() ? index.toInt() : -1;
    }

private:
    static constexpr const char* IndexProperty = "Index";

    static void setIndex(T* element, int index)
    {
        element->setProperty(IndexProperty, index);
        if constexpr (std::is_base_of_v<ContainerMembers<T>, T>)
            element->setIndex(index);
    }

    QString m_name;
    std::map<int, QPointer<T>> m_elements;
    std::vector<std::function<void(T*, int)>> m_handlers;
};
