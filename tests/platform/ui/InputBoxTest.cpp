/*
 * Checks text prompts in two ways: answered by a script object, and through the real modal dialog.
 * While a script is alive, asking takes its next queued answer and records the prompt, title and
 * default for later checks, so no window has to be operated. The last test creates no script, so
 * it queues a timer callback that drives the dialog from inside the blocking call.
 */
#include "platform/ui/InputBox.h"
#include "platform/ui/ProgramFacts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(InputBox, ScriptRecordsEveryBoxAndAnswersInTurnThenCancels)
{
    // The title is program-wide state, so the test resets it at the end rather than leave it to
    // later tests.
    ProgramFacts::setTitle(QStringLiteral("qelmgr"));
    // Two answers serve three questions: "7", then an empty text, then nothing left in the queue.
    InputBox::Script script({QStringLiteral("7"), QString()});
    EXPECT_EQ(InputBox::ask(QStringLiteral("Qty"), QStringLiteral("Edit value"), QStringLiteral("1")),
              QStringLiteral("7"));
    EXPECT_EQ(InputBox::ask(QStringLiteral("Flag"), QString(), QStringLiteral("H")), QString());
    // The queue used up answers as a Cancel.
    EXPECT_EQ(InputBox::ask(QStringLiteral("Comment")), QString());
    EXPECT_EQ(script.pending(), 0);

    // A fatal check, because the lines below index into the list. The third box is recorded too,
    // although no queued answer was left for it.
    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.prompts(), (QStringList{"Qty", "Flag", "Comment"}));
    EXPECT_EQ(script.asked()[0].title, QStringLiteral("Edit value"));
    EXPECT_EQ(script.asked()[0].defaultAnswer, QStringLiteral("1"));
    // Without a title the box carries the program's.
    EXPECT_EQ(script.asked()[1].title, QStringLiteral("qelmgr"));
    ProgramFacts::reset();
}

TEST(InputBox, NestedScriptAnswersWhileItLives)
{
    InputBox::Script outer({QStringLiteral("outer")});
    {
        // The inner script takes over until its block ends. Question "a" neither uses up the outer
        // answer nor appears in the outer record.
        InputBox::Script inner({QStringLiteral("inner")});
        EXPECT_EQ(InputBox::ask(QStringLiteral("a")), QStringLiteral("inner"));
    }
    EXPECT_EQ(InputBox::ask(QStringLiteral("b")), QStringLiteral("outer"));
    EXPECT_EQ(outer.prompts(), QStringList{QStringLiteral("b")});
}

// The real box: its prompt, title and default; OK gives the text as typed, Cancel and Escape the
// empty text.
TEST(InputBox, RealBoxGivesTheTextOnOkAndEmptyTextOtherwise)
{
    struct Case
    {
        const char* name;
        const char* typed; // nullptr: the default is left as it is
        bool ok;
        bool escape;
        const char* expected;
    };
    // Both "9" rows expect an empty result, which shows that typed text is dropped when the box is
    // not accepted.
    const Case cases[] = {
        {"ok with the default", nullptr, true, false, "12"},
        {"ok with a typed text", "it's 5", true, false, "it's 5"},
        {"ok with the field emptied", "", true, false, ""},
        {"cancel", "9", false, false, ""},
        {"escape", "9", false, true, ""},
    };
    for (const Case& c : cases) {
        QString label, title, shownDefault;
        // The callback must be queued before the call to ask, which blocks until the box closes.
        // The dialog's own event loop then runs it, and the captured locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << c.name;
            label = dialog->labelText();
            title = dialog->windowTitle();
            shownDefault = dialog->textValue();
            auto* field = dialog->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            // An empty typed text differs from nullptr: the field is still cleared, and no keys
            // follow. Without the deletion, typing could add to the default "12".
            if (c.typed) {
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, QString::fromUtf8(c.typed));
            }
            if (c.escape)
                QTest::keyClick(field, Qt::Key_Escape);
            else if (c.ok)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(InputBox::ask(QStringLiteral("Qty"), QStringLiteral("Edit value"), QStringLiteral("12")),
                  QString::fromUtf8(c.expected))
            << c.name;
        EXPECT_EQ(label, QStringLiteral("Qty")) << c.name;
        EXPECT_EQ(title, QStringLiteral("Edit value")) << c.name;
        EXPECT_EQ(shownDefault, QStringLiteral("12")) << c.name;
    }
}

} // namespace
