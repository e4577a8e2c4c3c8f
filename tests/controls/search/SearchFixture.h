#pragma once

#include "TestDatabase.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/SrchTxtForm.h"
#include "controls/toolbar/ButtonBar.h"
#include "controls/toolbar/ButtonBarButton.h"
#include "controls/toolbar/IconLibrary.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Uses the icon library the build made (or another bundle) for as long as it lives.
class IconLibraryScope
{
public:
    explicit IconLibraryScope(const QString& path = QStringLiteral(KEL_TEST_ICON_LIBRARY))
        : m_previous(IconLibrary::defaultPath())
    {
        IconLibrary::setDefaultPath(path);
    }
    ~IconLibraryScope() { IconLibrary::setDefaultPath(m_previous); }
    IconLibraryScope(const IconLibraryScope&) = delete;
    IconLibraryScope& operator=(const IconLibraryScope&) = delete;

private:
    QString m_previous;
};

// Answers the modal windows a test opens, one step per window in the order they come up: a step
// gets the window and must end it. A window no step is left for is a test failure and is closed,
// so that a test never hangs on a window nobody answers.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    void then(Step step) { m_steps.push_back(std::move(step)); }
    // Steps not run yet.
    int pending() const { return int(m_steps.size()); }
    // Class names of the windows met, in order.
    const QStringList& seen() const { return m_seen; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled)
            return;
        m_handled = modal;
        m_seen << QString::fromLatin1(modal->metaObject()->className());
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            modal->hide();
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_handled;
    QStringList m_seen;
};

// The pop-up's inner parts as a user reaches them.
struct PopupParts
{
    SrchTxtForm* form = nullptr;

    QWidget* listView() const { return form->grdlst->Grid->viewport(); }

    ButtonBarButton* button(const char* role) const
    {
        return form->toolbar->toolbar->buttonByKey(QStringLiteral("_") + QString::fromLatin1(role));
    }

    // Centre of a data line's first shown column, where mouse events arrive; line -1 is the heading.
    QPoint linePoint(int dataRow) const
    {
        FlexGrid* g = form->grdlst->Grid;
        const int surfaceRow = dataRow + 1;
        int col = 0;
        while (col + 1 < g->cols() && g->colWidth(col) <= 0)
            ++col;
        const int x = Twips::toPixelsX(g->colPos(col) + g->colWidth(col) / 2);
        const int y = Twips::toPixelsY(g->rowPos(surfaceRow) + g->rowHeight(surfaceRow) / 2);
        return QPoint(x, y);
    }

    void clickLine(int dataRow) const
    {
        QTest::mouseClick(listView(), Qt::LeftButton, Qt::NoModifier, linePoint(dataRow));
    }
    // As a user double-clicks: the first press makes the line current (QTest's double click on a
    // widget sends the double-click event alone).
    void doubleClickLine(int dataRow) const
    {
        clickLine(dataRow);
        QTest::mouseDClick(listView(), Qt::LeftButton, Qt::NoModifier, linePoint(dataRow));
    }
    void press(const char* role) const
    {
        ButtonBarButton* b = button(role);
        ASSERT_NE(b, nullptr) << role;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void escape() const { QTest::keyClick(form->grdlst->Grid, Qt::Key_Escape); }
};
