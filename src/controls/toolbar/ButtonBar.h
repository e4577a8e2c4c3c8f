#pragma once

#include "controls/toolbar/ButtonBarButton.h"

#include <QWidget>
#include <vector>

class ImageList;

// The bar of picture buttons inside the toolbar control, standing in for the common-controls
// toolbar: buttons side by side from the bar's start, each the size the bound image list's
// pictures give, with no gap, so slot k begins k button widths from the start.
class ButtonBar : public QWidget
{
    Q_OBJECT

public:
    enum Alignment
    {
        AlignNone = 0,
        AlignTop = 1,
        AlignBottom = 2,
        AlignLeft = 3,
        AlignRight = 4
    };

    explicit ButtonBar(QWidget* parent = nullptr);

    // An ordinary button showing picture imageKey of the bound list. Raises KelError when a
    // button has the key already or the list has no such picture; nothing is added then.
    ButtonBarButton* addButton(const QString& key, const QString& caption, const QString& imageKey);
    ButtonBarButton* addPlaceholder();
    void clear();
    int count() const { return int(m_buttons.size()); }
    ButtonBarButton* button(int index) const;
    ButtonBarButton* buttonByKey(const QString& key) const;
    const std::vector<ButtonBarButton*>& buttons() const { return m_buttons; }

    void setImageList(const ImageList* list);
    const ImageList* imageList() const { return m_images; }

    // One button's size in twips, from the pictures of the bound list.
    double ButtonWidth() const;
    double ButtonHeight() const;

    int Align() const { return m_align; }
    void setAlign(int align);

    // Painting off and on again; turning it on repaints at once.
    void setPainting(bool on);

    QSize sizeHint() const override;

signals:
    void ButtonClick(ButtonBarButton* button);
    // Mouse buttons and shift keys as the classic masks (1 left, 2 right, 4 middle; 1 shift,
    // 2 control, 4 alt), the place in the bar's twips.
    void MouseMove(int button, int shift, float x, float y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize buttonSize() const;
    bool vertical() const { return m_align == AlignLeft || m_align == AlignRight; }
    void place(ButtonBarButton* button, int index) const;
    void relayout();
    void reportMove(const QMouseEvent* event, const QPoint& barPoint);

    std::vector<ButtonBarButton*> m_buttons;
    const ImageList* m_images = nullptr;
    int m_align = AlignTop;
    bool m_captions = false;
};
