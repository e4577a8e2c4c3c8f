/*
 * Keeps text boxes by index and hides whether each is a QLineEdit or a QPlainTextEdit: the
 * accessors find the box through at, then try one cast after the other.
 */
#include "workspace/TextBoxArray.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void TextBoxArray::add(int index, QWidget* box)
{
    // An index added again replaces the earlier box. The boxes are not owned and must outlive
    // their use here.
    m_boxes[index] = box;
}

QWidget* TextBoxArray::at(int index) const
{
    const auto it = m_boxes.find(index);
    return it == m_boxes.end() ? nullptr : it->second;
}

QList<int> TextBoxArray::indices() const
{
    // The map is sorted, so the indices come out ascending whatever the order of adding.
    QList<int> list;
    for (const auto& [index, box] : m_boxes)
        list << index;
    return list;
}

QString TextBoxArray::text(int index) const
{
    QWidget* box = at(index);
    // A cast of a null pointer gives null, so an unknown index falls through to the empty text.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        return lines->toPlainText();
    return {};
}

void TextBoxArray::setText(int index, const QString& text)
{
    QWidget* box = at(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

void TextBoxArray::setLocked(int index, bool locked)
{
    QWidget* box = at(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(locked);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setReadOnly(locked);
}

bool TextBoxArray::locked(int index) const
{
    QWidget* box = at(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->isReadOnly();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        return lines->isReadOnly();
    return false;
}
