#pragma once

#include <QLabel>

// A one-line label that draws its caption in a smaller size of its font when the caption is
// wider than the label, so that a translated caption is never cut; its Font stays as set.
class FitLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The font the caption is drawn in: the label's own, or the largest smaller size that fits.
    QFont drawingFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
