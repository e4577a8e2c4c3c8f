#pragma once

#include <QTreeWidget>
#include <memory>

class CheckListRow;
class KelItemInfo;

// The list under the check view: report view with one column per visible field, a check box per
// row when asked, gray rows and a Tag per row. A click on a row's box, or the space bar on the
// current row, does not change the mark: it asks for the other mark through rowToggled, and the
// check view decides. Keys are reported as the classic key codes; a host that sets the code to 0
// swallows the key, another code is handled as that key.
class CheckListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CheckListView(QWidget* parent = nullptr);

    bool checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);

    void clearRows();
    void clearColumns();
    // A column of that caption and width in twips; width 0 hides it.
    void addColumn(const QString& caption, double widthTwips);
    CheckListRow* addRow(std::shared_ptr<KelItemInfo> item, const QStringList& texts, bool mark, bool gray);
    int rowCount() const { return topLevelItemCount(); }
    CheckListRow* row(int index) const;
    void setRowMark(CheckListRow* row, bool mark);
    // Each shown column grows to its content and header, never narrower than it was.
    void autoSizeColumns();
    // Where a row's check box is, in viewport pixels; empty without check boxes.
    QRect checkBoxRect(const CheckListRow* row) const;

signals:
    void rowToggled(CheckListRow* row, bool mark);
    void viewClicked();
    void viewDoubleClicked();
    void keyDown(short& keyCode, short& shift);
    void keyPress(short& keyAscii);
    void keyUp(short& keyCode, short& shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    CheckListRow* rowWithBoxAt(const QPoint& pos) const;
    // The key event as the host left it: none when swallowed.
    std::unique_ptr<QKeyEvent> hostKey(QKeyEvent* event, bool press);

    bool m_checkboxes = false;
    CheckListRow* m_pressedBox = nullptr;
};
