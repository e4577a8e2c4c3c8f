#pragma once

#include <QList>
#include <QString>
#include <map>

class QWidget;

// A control array of text boxes by index, as the action editor's dt array is: one-line boxes and
// the multi-line comment alike, each read and written through one text accessor. Indices that
// were never added do not exist: their text is empty and a write changes nothing.
class TextBoxArray
{
public:
    // A one-line box or a multi-line one (QLineEdit or QPlainTextEdit).
    void add(int index, QWidget* box);
    QWidget* at(int index) const;
    bool exists(int index) const { return m_boxes.count(index) != 0; }
    QList<int> indices() const;

    QString text(int index) const;
    void setText(int index, const QString& text);
    // A locked box shows its text and takes no typing.
    void setLocked(int index, bool locked);
    bool locked(int index) const;

private:
    std::map<int, QWidget*> m_boxes;
};
