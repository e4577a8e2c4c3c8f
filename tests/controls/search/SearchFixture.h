#pragma once

#include "TestDatabase.h"
#include "controls/grid/FilterDlg.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/Q_SrchTxt.h"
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
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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

// The window that came up as the type asked for; anything else is a failure and is closed.
template <typename T> inline T* as(QWidget* window)
{
    T* typed = qobject_cast<T*>(window);
    if (!typed) {
        ADD_FAILURE() << "expected a " << T::staticMetaObject.className() << ", got "
                      << window->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        window->hide();
    }
    return typed;
}

// Answers the filter dialog with a text and an operator code, by OK; an empty operator answers
// Cancel.
inline ModalScript::Step filterAnswer(const QString& text, const QString& op)
{
    return [=](QWidget* window) {
        FilterDlg* dialog = as<FilterDlg>(window);
        if (!dialog)
            return;
        if (op.isEmpty()) {
            QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
            return;
        }
        dialog->cbo_operator->SearchItem(Value(op));
        dialog->txt_filter->clear();
        QTest::keyClicks(dialog->txt_filter, text);
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    };
}

// Runs the user's part in the pop-up; a pop-up the part left open is a failure and is left.
inline ModalScript::Step inPopup(std::function<void(const PopupParts&)> part)
{
    return [part = std::move(part)](QWidget* window) {
        SrchTxtForm* form = as<SrchTxtForm>(window);
        if (!form)
            return;
        // Keys reach only the active window, as they reach a user's.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        const PopupParts parts{form};
        part(parts);
        if (form->isVisible()) {
            ADD_FAILURE() << "the pop-up was left open";
            form->reject();
        }
    };
}

// The action editor's two boxes in a window, `box` for the customer and `contact`, set up as it
// sets them up: the shared database object and the language, nothing else. Message boxes are
// answered by a script, modal windows by `modals`.
class SearchBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isReady());
        Twips::setDpiOverride(96);
        window = std::make_unique<QWidget>();
        window->resize(640, 200);
        contact = new Q_SrchTxt(window.get());
        contact->setObjectName(QStringLiteral("srch_contact"));
        Twips::place(contact, 1800, 885, 3225, 345);
        box = new Q_SrchTxt(window.get());
        box->setObjectName(QStringLiteral("srch_Customer"));
        Twips::place(box, 1800, 1230, 3225, 345);
        for (Q_SrchTxt* b : {box, contact}) {
            b->setKelDb(&database.db());
            b->setLanguage(QStringLiteral("E"));
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        Twips::setDpiOverride(0);
        EXPECT_EQ(modals.pending(), 0) << "windows the test expected did not come up";
    }

    void press() { QTest::mouseClick(box->bt_search, Qt::LeftButton); }

    // A box holding a pick, as the editor shows a stored action's customer.
    void holdPick()
    {
        box->setTypeSearch(QStringLiteral("Customer"));
        box->setKey1(QStringLiteral("NL-0001"));
        box->setText(QStringLiteral("Bouwmarkt De Vries"));
    }

    // The editor's answer to OnClick: part of the name or key in the filter dialog, prefilled from
    // the last condition; fewer than three characters (Cancel included) mean no search.
    void askForPatternOnClick()
    {
        QObject::connect(box, &Q_SrchTxt::OnClick, [this] {
            FilterDlg dialog;
            dialog.setKelDb(&database.db());
            dialog.setLanguage_Code(QStringLiteral("E"));
            dialog.setU_Code(1);
            QString value = box->CodeCustomer();
            value.remove(QLatin1Char('%'));
            QString condition = box->CodeCustomer();
            if (!value.isEmpty())
                condition.replace(value, QStringLiteral("$val$"), Qt::CaseInsensitive);
            dialog.setFilterValue(value);
            dialog.setSQLCondition(condition);
            dialog.Load_Q_Com();
            dialog.exec();
            if (dialog.FilterValue().size() < 3)
                box->setCodeCustomer(QStringLiteral("%%"));
            else
                box->setCodeCustomer(dialog.SQLCondition().replace(
                    QStringLiteral("$val$"), dialog.FilterValue(), Qt::CaseInsensitive));
        });
    }

    // A new action: both boxes cleared and typed, a customer required for either search, the
    // customer asked for in the filter dialog and the chosen customer's key handed to the contacts.
    void newAction()
    {
        for (Q_SrchTxt* b : {box, contact}) {
            b->Clear();
            b->setCodeCustomerRequired(true);
        }
        box->setTypeSearch(QStringLiteral("Customer"));
        contact->setTypeSearch(QStringLiteral("Contact"));
        askForPatternOnClick();
        QObject::connect(box, &Q_SrchTxt::ItemSelected, [this] {
            if (box->Key1() != contact->CodeCustomer())
                contact->setCodeCustomer(box->Key1());
        });
    }

    IconLibraryScope icons;
    TestDatabase database;
    MessageBox::Script boxes;
    ModalScript modals;
    std::unique_ptr<QWidget> window;
    Q_SrchTxt* box = nullptr;
    Q_SrchTxt* contact = nullptr;
};

// A pop-up made, set up and loaded in the order the search box uses, then shown on its own.
class PopupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isReady());
        Twips::setDpiOverride(96);
    }

    void TearDown() override
    {
        form.reset();
        Twips::setDpiOverride(0);
    }

    void open(const QString& type, const QString& customer = QString(), const QString& contact = QString(),
              const QString& project = QString(), const QString& language = QStringLiteral("E"))
    {
        form = std::make_unique<SrchTxtForm>();
        form->setKelDb(db);
        form->setLanguage(language);
        form->setCodeCustomer(customer);
        form->setCodeContact(contact);
        form->setCodeProject(project);
        form->setTypeSearch(type);
        form->setCharset(0);
        form->Load_Q_Com();
        form->LoadGrid();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Lines standing in the list as a load leaves them: none of them current.
    void place(const std::vector<ValueList>& lines)
    {
        for (const ValueList& line : lines)
            ASSERT_TRUE(form->grdlst->AddLine(Value(line)));
        form->grdlst->DeselectRow();
        ASSERT_EQ(form->grdlst->Row(), -1);
    }

    PopupParts parts() const { return PopupParts{form.get()}; }

    IconLibraryScope icons;
    TestDatabase database;
    KelDb* db = &database.db();
    MessageBox::Script boxes;
    std::unique_ptr<SrchTxtForm> form;
};

// The values of one column of the list, line by line.
inline QStringList column(const KelGrid* grid, int col)
{
    QStringList values;
    for (int r = 0; r < grid->Rows(); ++r)
        values << grid->Data(r, Value(col)).toString();
    return values;
}
