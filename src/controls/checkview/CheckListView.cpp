#include "controls/checkview/CheckListView.h"

#include "controls/checkview/CheckListRow.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <array>
#include <utility>

namespace {

// The classic virtual-key numbers of the keys that are no letter, digit or function key.
constexpr std::array<std::pair<int, short>, 21> NamedKeys{
    {{Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
     {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Escape, 27},
     {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
     {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
     {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},   {Qt::Key_Plus, 107},
     {Qt::Key_Minus, 109}}};

short virtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + (key - Qt::Key_F1));
    for (const auto& [qtKey, code] : NamedKeys) {
        if (qtKey == key)
            return code;
    }
    return 0;
}

int qtKey(short code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code;
    if (code >= 112 && code <= 135)
        return Qt::Key_F1 + (code - 112);
    for (const auto& [key, vk] : NamedKeys) {
        if (vk == code)
            return key;
    }
    return Qt::Key_unknown;
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    short shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

Qt::KeyboardModifiers modifiersOf(short shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & 1)
        modifiers |= Qt::ShiftModifier;
    if (shift & 2)
        modifiers |= Qt::ControlModifier;
    if (shift & 4)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace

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
        for (int i = 0; i < std::max<int>(int(texts.size()), columnCount()); ++i)
            row->setForeground(i, grayText);
    }
    row->setMark(mark, m_checkboxes);
    addTopLevelItem(row);
    return row;
}

CheckListRow* CheckListView::row(int index) const
{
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
    m_pressedBox = event->button() == Qt::LeftButton ? rowWithBoxAt(event->position().toPoint()) : nullptr;
    QTreeWidget::mousePressEvent(event);
}

void CheckListView::mouseReleaseEvent(QMouseEvent* event)
{
    CheckListRow* pressed = std::exchange(m_pressedBox, nullptr);
    CheckListRow* released =
        event->button() == Qt::LeftButton ? rowWithBoxAt(event->position().toPoint()) : nullptr;
    QTreeWidget::mouseReleaseEvent(event);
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

std::unique_ptr<QKeyEvent> CheckListView::hostKey(QKeyEvent* event, bool press)
{
    const short original = virtualKey(event->key());
    short code = original;
    short shift = shiftState(event->modifiers());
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
        if (ascii != before)
            text = QString(QChar(ushort(ascii)));
    }
    const int key = code == original ? event->key() : qtKey(code);
    const Qt::KeyboardModifiers modifiers = shift == originalShift ? event->modifiers() : modifiersOf(shift);
    return std::make_unique<QKeyEvent>(event->type(), key, modifiers, text, event->isAutoRepeat());
}

void CheckListView::keyPressEvent(QKeyEvent* event)
{
    const std::unique_ptr<QKeyEvent> key = hostKey(event, true);
    event->accept();
    if (!key)
        return;
    auto* current = static_cast<CheckListRow*>(currentItem());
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
