#pragma once

#include <QListWidget>

// The list of a cost line's links: an entry per link, with the link's key and its tag (what the
// removal hands to the database, or the cached copy's path) beside its text. Dragging an entry
// carries its key (KeyFormat) and its text; whatever is dropped on the list from elsewhere is
// handed to the panel.
class LinkList : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;
    static inline const QString KeyFormat = QStringLiteral("application/x-kel-link-key");

    explicit LinkList(QWidget* parent = nullptr);

    QListWidgetItem* addEntry(const QString& key, const QString& text, const QIcon& icon,
                              const QString& toolTip, const QString& tag);
    // The entry with that key, or none.
    QListWidgetItem* findKey(const QString& key) const;

signals:
    // Something was dropped on the list; entries dragged within the list itself do not count.
    void OLEDragDrop(const QMimeData* data);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
