/*
 * Checks message boxes both with scripted answers and with the real dialog. A live script supplies
 * the return codes in turn and keeps what each box would have shown, with the combined flags split
 * into button set and icon. For the real dialog, a timer callback presses a button while the call
 * is blocked, and the returned code is compared with the classic number.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFacts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBox, ScriptRecordsEveryBoxAndAnswersInTurn)
{
    ProgramFacts::setTitle(QStringLiteral("qelmgr"));
    // Two answers are queued for three boxes. The third asks for Yes, No and Cancel with the third
    // button as default, so it returns Cancel, which is 2.
    MessageBox::Script script({MessageBox::vbNo, MessageBox::vbRetry});
    EXPECT_EQ(MessageBox::show(QStringLiteral("first"), MessageBox::vbYesNo + MessageBox::vbQuestion), 7);
    EXPECT_EQ(MessageBox::show(QStringLiteral("second"),
                               MessageBox::vbAbortRetryIgnore + MessageBox::vbCritical,
                               QStringLiteral("Own title")),
              4);
    // With the queue used up the default button answers.
    EXPECT_EQ(
        MessageBox::show(QStringLiteral("third"), MessageBox::vbYesNoCancel + MessageBox::vbDefaultButton3),
        2);

    // Fatal on a wrong count, since the entries are read by index below.
    ASSERT_EQ(script.shown().size(), 3u);
    const MessageBox::Shown& first = script.shown()[0];
    EXPECT_EQ(first.text, QStringLiteral("first"));
    // The call passed the sum of button set and icon; the record holds them apart, so each can be
    // compared without masking.
    EXPECT_EQ(first.buttons, MessageBox::vbYesNo);
    EXPECT_EQ(first.icon, MessageBox::vbQuestion);
    // The first call gave no title, so the program's title set above is used. The second call's
    // own title takes precedence.
    EXPECT_EQ(first.title, QStringLiteral("qelmgr"));
    EXPECT_EQ(script.shown()[1].icon, MessageBox::vbCritical);
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Own title"));
    ProgramFacts::reset();
}

TEST(MessageBox, NestedScriptAnswersWhileItLives)
{
    // Cancel stays queued while the inner script answers Yes, which is 6. Once the inner block
    // ends, the outer script returns its 2 and has recorded just its own box.
    MessageBox::Script outer({MessageBox::vbCancel});
    {
        MessageBox::Script inner({MessageBox::vbYes});
        EXPECT_EQ(MessageBox::show(QStringLiteral("inner"), MessageBox::vbYesNo), 6);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    EXPECT_EQ(MessageBox::show(QStringLiteral("outer"), MessageBox::vbOKCancel), 2);
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("outer")});
}

// One press on the real box: the flags passed to the call, the Qt button to click and the number
// the call must return.
struct ButtonCase
{
    int flags;
    QMessageBox::StandardButton press;
    int expected;
};

// The real box, pressed by a timer: every button of every set gives its classic code.
TEST(MessageBox, RealBoxAnswersTheClassicCodes)
{
    const ButtonCase cases[] = {
        {MessageBox::vbOKOnly, QMessageBox::Ok, 1},
        {MessageBox::vbOKCancel, QMessageBox::Ok, 1},
        {MessageBox::vbOKCancel, QMessageBox::Cancel, 2},
        {MessageBox::vbAbortRetryIgnore, QMessageBox::Abort, 3},
        {MessageBox::vbAbortRetryIgnore, QMessageBox::Retry, 4},
        {MessageBox::vbAbortRetryIgnore, QMessageBox::Ignore, 5},
        {MessageBox::vbYesNoCancel, QMessageBox::Yes, 6},
        {MessageBox::vbYesNoCancel, QMessageBox::No, 7},
        {MessageBox::vbYesNoCancel, QMessageBox::Cancel, 2},
        {MessageBox::vbYesNo + MessageBox::vbExclamation, QMessageBox::No, 7},
        {MessageBox::vbRetryCancel + MessageBox::vbInformation, QMessageBox::Retry, 4},
    };
    for (const ButtonCase& c : cases) {
        QString seenTitle;
        // Queued ahead of the blocking call, so that it runs in the box's event loop. Clicking the
        // button closes the box and lets show return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenTitle = box->windowTitle();
            box->button(c.press)->click();
        });
        EXPECT_EQ(MessageBox::show(QStringLiteral("pick"), c.flags, QStringLiteral("T")), c.expected)
            << "flags " << c.flags;
        EXPECT_EQ(seenTitle, QStringLiteral("T"));
    }
}

} // namespace
