/*
 * Shows rows of texts with a mark each and turns mouse and keyboard input into signals, leaving a
 * mark alone until setRowMark is called. m_checkboxes is the shared switch: it decides whether
 * rows show a box, whether checkBoxRect finds one and whether the space bar asks for a toggle. A
 * press on a box is remembered in m_pressedBox, and the release asks for a toggle only over that
 * same box. Keys pass through hostKey first, so listeners can alter or swallow them before the
 * tree acts on them.
 */
#include "controls/checkview/CheckListView.h"

#include "controls/checkview/CheckListRow.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <utility>

CheckListView::CheckListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setColumnCount(0);
}

void CheckListView::setCheckboxes(bool on)
{
    m_checkboxes = on;
    for (int i = 0; i < rowCount(); ++i)
        row(i)->showBox(on);
}

void CheckListView::clearRows()
{
    // clear() deletes the rows, so the remembered one must be forgotten first.
    m_pressedBox = nullptr;
    clear();
}

void CheckListView::clearColumns()
{
    setColumnCount(0);
    setHeaderLabels({});
}

void CheckListView::addColumn(const QString& caption, double widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    const int pixels = Twips::toPixelsX(widthTwips);
    // A hidden column still keeps its index, so the texts of the columns after it do not shift.
    setColumnHidden(column, pixels <= 0);
    if (pixels > 0)
        setColumnWidth(column, pixels);
}

CheckListRow* CheckListView::addRow(std::shared_ptr<KelItemInfo> item, const QStringList& texts, bool mark,
                                    bool gray)
{
    auto* row = new CheckListRow(std::move(item));
    for (int i = 0; i < texts.size(); ++i)
        row->setText(i, texts.at(i));
    if (gray) {
        const QColor grayText = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        // Runs to the larger of the two counts: 2 texts in 5 columns colour 5 cells, so a text set
        // later in an empty cell is gray too.
        for (int i = 0; i < std::max<int>(int(texts.size()), columnCount()); ++i)
            row->setForeground(i, grayText);
    }
    // Set before the row joins the tree, so the tree emits no itemChanged for it.
    row->setMark(mark, m_checkboxes);
    addTopLevelItem(row);
    return row;
}

CheckListRow* CheckListView::row(int index) const
{
    // The cast holds only while top-level items are made as CheckListRow, as addRow does. An index
    // out of range gives null.
    return static_cast<CheckListRow*>(topLevelItem(index));
}

void CheckListView::setRowMark(CheckListRow* row, bool mark)
{
    if (row)
        row->setMark(mark, m_checkboxes);
}

void CheckListView::autoSizeColumns()
{
    for (int i = 0; i < columnCount(); ++i) {
        if (isColumnHidden(i))
            continue;
        const int before = columnWidth(i);
        if (before <= 0)
            continue;
        // This may also shrink the column, hence the check after it: a column of 120 whose content
        // needs 80 goes back to 120, while one that needs 200 stays at 200.
        resizeColumnToContents(i);
        if (columnWidth(i) < before)
            setColumnWidth(i, before);
    }
}

QRect CheckListView::checkBoxRect(const CheckListRow* row) const
{
    if (!m_checkboxes || !row)
        return {};
    const QModelIndex index = indexFromItem(row, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    // The style lays out a box only when the option says there is one; without HasCheckIndicator
    // the rectangle would come back empty and no click could hit it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = row->checkState(0);
    option.text = row->text(0);
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

CheckListRow* CheckListView::rowWithBoxAt(const QPoint& pos) const
{
    auto* row = static_cast<CheckListRow*>(itemAt(pos));
    return row && checkBoxRect(row).contains(pos) ? row : nullptr;
}

void CheckListView::mousePressEvent(QMouseEvent* event)
{
    // Looked up before the base class runs, since its handling may scroll the list or call
    // handlers that move the rows.
    m_pressedBox = event->button() == Qt::LeftButton ? rowWithBoxAt(event->position().toPoint()) : nullptr;
    QTreeWidget::mousePressEvent(event);
}

void CheckListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Emptied by the release of any button, so one press leads to one toggle at most.
    CheckListRow* pressed = std::exchange(m_pressedBox, nullptr);
    CheckListRow* released =
        event->button() == Qt::LeftButton ? rowWithBoxAt(event->position().toPoint()) : nullptr;
    QTreeWidget::mouseReleaseEvent(event);
    // Goes out for every release, whatever the button and also beside the rows, and before
    // rowToggled.
    emit viewClicked();
    // The handlers above may have rebuilt the rows; a row still under the pointer is a live one.
    if (pressed && pressed == released && released == rowWithBoxAt(event->position().toPoint()))
        emit rowToggled(released, !released->mark());
}

void CheckListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // The second press of a double click on a box counts as a press on it, as the first did.
    m_pressedBox = event->button() == Qt::LeftButton ? rowWithBoxAt(event->position().toPoint()) : nullptr;
    emit viewDoubleClicked();
}

// Offers the key to listeners by reference, first as a code and then, for a press that carries
// text, as a character. A 0 left in either one ends the handling with null. A key without a code
// skips the first step but can still reach keyPress.
std::unique_ptr<QKeyEvent> CheckListView::hostKey(QKeyEvent* event, bool press)
{
    const short original = short(InputCodes::keyCode(event->key(), event->modifiers()));
    short code = original;
    short shift = short(InputCodes::shiftState(event->modifiers()));
    const short originalShift = shift;
    if (code != 0) {
        if (press)
            emit keyDown(code, shift);
        else
            emit keyUp(code, shift);
        if (code == 0)
            return nullptr;
    }
    QString text = event->text();
    if (press && !text.isEmpty()) {
        short ascii = short(text.at(0).unicode());
        const short before = ascii;
        emit keyPress(ascii);
        if (ascii == 0)
            return nullptr;
        // Only the first character is offered, so the text is replaced only after a change; longer
        // text otherwise passes whole. The cast through ushort restores characters above 0x7FFF,
        // which are negative as a short.
        if (ascii != before)
            text = QString(QChar(ushort(ascii)));
    }
    // Key and modifiers that listeners left alone are taken from the event itself; only changed
    // ones go through the InputCodes conversion.
    const int key = code == original ? event->key() : InputCodes::qtKey(code);
    const Qt::KeyboardModifiers modifiers =
        shift == originalShift ? event->modifiers() : InputCodes::modifiers(shift);
    return std::make_unique<QKeyEvent>(event->type(), key, modifiers, text, event->isAutoRepeat());
}

void CheckListView::keyPressEvent(QKeyEvent* event)
{
    const std::unique_ptr<QKeyEvent> key = hostKey(event, true);
    // Accepted even when swallowed, so the key does not travel on to the parent widget; the base
    // class sees only the copy.
    event->accept();
    if (!key)
        return;
    auto* current = static_cast<CheckListRow*>(currentItem());
    // Tests the key as listeners left it, so another key turned into a space toggles too, and a
    // space they changed does not.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && m_checkboxes && current) {
        emit rowToggled(current, !current->mark());
        return;
    }
    QTreeWidget::keyPressEvent(key.get());
}

void CheckListView::keyReleaseEvent(QKeyEvent* event)
{
    const std::unique_ptr<QKeyEvent> key = hostKey(event, false);
    event->accept();
    if (key)
        QTreeWidget::keyReleaseEvent(key.get());
}
