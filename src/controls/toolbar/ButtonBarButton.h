#pragma once

#include <QString>
#include <QToolButton>

// One button of the button bar: an ordinary push button with a key, a picture and a tooltip, or
// a placeholder that only keeps its slot and never reports a click.
class ButtonBarButton : public QToolButton
{
    Q_OBJECT

public:
    enum Style
    {
        Ordinary = 0,
        Placeholder = 4
    };

    explicit ButtonBarButton(Style style, QWidget* parent = nullptr);

    Style ButtonStyle() const { return m_style; }
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString ImageKey() const { return m_imageKey; }
    void setImageKey(const QString& key) { m_imageKey = key; }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& tip) { setToolTip(tip); }
    QString Description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

    // Position and size on the bar, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

private:
    Style m_style;
    QString m_key;
    QString m_imageKey;
    QString m_description;
};
