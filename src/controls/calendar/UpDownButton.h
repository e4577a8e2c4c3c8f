#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons stacked in one small control, the upper half counting up and the lower
// half counting down; it keeps no value of its own.
class UpDownButton : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownButton(QWidget* parent = nullptr);

    QToolButton* up() const { return m_up; }
    QToolButton* down() const { return m_down; }

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
