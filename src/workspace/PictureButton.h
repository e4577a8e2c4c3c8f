#pragma once

#include <QLabel>

// A picture that acts as a button: white, without a border, its picture in the middle; a left
// click raises Click.
class PictureButton : public QLabel
{
    Q_OBJECT

public:
    PictureButton(const QString& picture, const QString& toolTip, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
