#pragma once

#include "TestHelpers.h"
#include "controls/calendar/DateClock.h"
#include "controls/calendar/Q_calocx.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A calendar on a shown host window beside a second entry field that takes the focus away, on
// a day-first machine (British English) where today is Thursday 14 May 2026. Message boxes are
// answered by a script; the events the host received are kept in order. The language is "E".
class CalendarFixture : public ::testing::Test
{
protected:
    explicit CalendarFixture(QLocale::Language language = QLocale::English,
                             QLocale::Territory territory = QLocale::UnitedKingdom)
        : locale(language, territory)
    {
    }

    void SetUp() override
    {
        Twips::setDpiOverride(96);
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        cal = new Q_calocx(host.get());
        Twips::place(cal, 300, 2400, 1830, 350);
        other = new QLineEdit(host.get());
        Twips::place(other, 300, 300, 1500, 315);
        QObject::connect(cal, &Q_calocx::datechangee, host.get(), [this] { events << "datechangee"; });
        QObject::connect(cal, &Q_calocx::inoutcontainer, host.get(), [this](quint8 in_out) {
            events << QStringLiteral("inoutcontainer %1").arg(in_out);
        });
        // As the shipment list does: the move is added to the calendar's top.
        QObject::connect(cal, &Q_calocx::changeposition, host.get(), [this](int move) {
            events << QStringLiteral("changeposition %1").arg(move);
            heightAtMove = cal->height();
            cal->move(cal->x(), cal->y() + Twips::toPixelsY(move));
        });
        cal->setLanguage(QStringLiteral("E"));
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    void TearDown() override
    {
        host.reset();
        Twips::setDpiOverride(0);
    }

    double heightTwips() const { return Twips::fromPixelsY(cal->height()); }
    bool isOpen() const { return heightTwips() >= 1500; }

    static void click(QWidget* part)
    {
        QTest::mouseClick(part, Qt::LeftButton, Qt::NoModifier, part->rect().center());
    }

    void open()
    {
        ASSERT_FALSE(isOpen());
        click(cal->cde_select);
        ASSERT_TRUE(isOpen());
    }

    // Types into the entry box as a user does: focus, all text replaced, then Enter.
    void typeAndEnter(const QString& text)
    {
        cal->date_choisie->setFocus();
        cal->date_choisie->selectAll();
        QTest::keyClick(cal->date_choisie, Qt::Key_Delete);
        QTest::keyClicks(cal->date_choisie, text);
        QTest::keyClick(cal->date_choisie, Qt::Key_Return);
    }

    // Moves the focus out of the calendar, as a click on another field does.
    void leave() { other->setFocus(Qt::MouseFocusReason); }

    QString cellText(int k) const { return cal->cal[size_t(k)] ? cal->cal[size_t(k)]->text() : QString(); }
    QColor cellBack(int k) const { return cal->cal[size_t(k)]->palette().color(QPalette::Window); }
    QColor cellFore(int k) const { return cal->cal[size_t(k)]->palette().color(QPalette::WindowText); }
    int markedCells() const;

    LocaleScope locale;
    DateClock::Fixed clock{QDate(2026, 5, 14)};
    MessageBox::Script boxes;
    std::unique_ptr<QWidget> host;
    Q_calocx* cal = nullptr;
    QLineEdit* other = nullptr;
    QStringList events;
    int heightAtMove = 0;
};

inline const QString kRefusal = QStringLiteral("Date entered %1 is invalid. Try again");
inline const QColor kWhite(255, 255, 255);
inline const QColor kCyan(0, 255, 255);
inline const QColor kDarkBlue(0, 0, 192);
inline const QColor kGrey(128, 128, 128);

inline int CalendarFixture::markedCells() const
{
    int count = 0;
    for (int k = 1; k <= 42; ++k)
        count += cellBack(k) == kCyan ? 1 : 0;
    return count;
}
