/*
 * Shows links as list entries and acts as both source and target of drags. Key and tag travel in
 * item data roles, and a drag out of the list carries the key as UTF-8 beside the visible text. A
 * drop from elsewhere changes no entry here: it is passed on as a signal, and the receiver decides
 * what to add through addEntry.
 */
#include "shipments/LinkList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

LinkList::LinkList(QWidget* parent) : QListWidget(parent)
{
    // One line per link, under its small picture: the list is two lines high. Entries stay where
    // the list puts them; a static list would also refuse every drop, so dragging and dropping
    // are switched on after it.
    setViewMode(QListView::ListMode);
    setMovement(QListView::Static);
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    viewport()->setAcceptDrops(true);
    // Copy rather than move, because the view removes the dragged entry from its source after a
    // move.
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QListWidgetItem* LinkList::addEntry(const QString& key, const QString& text, const QIcon& icon,
                                    const QString& toolTip, const QString& tag)
{
    auto* item = new QListWidgetItem(icon, text);
    item->setData(KeyRole, key);
    item->setData(TagRole, tag);
    item->setToolTip(toolTip);
    addItem(item);
    return item;
}

QListWidgetItem* LinkList::findKey(const QString& key) const
{
    // With duplicate keys the topmost entry is found.
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(KeyRole).toString() == key)
            return item(row);
    }
    return nullptr;
}

QStringList LinkList::mimeTypes() const
{
    return {KeyFormat, QStringLiteral("text/plain")};
}

QMimeData* LinkList::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(KeyFormat, items.first()->data(KeyRole).toString().toUtf8());
    data->setText(items.first()->text());
    return data;
}

void LinkList::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted without a look at the formats; the base class would refuse data that is not among
    // mimeTypes().
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LinkList::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LinkList::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base class is not called, so the view inserts nothing itself. The data belongs to the
    // drag, so receivers must read it during the signal and not keep the pointer.
    if (event->source() == this)
        return;
    emit OLEDragDrop(event->mimeData());
}
