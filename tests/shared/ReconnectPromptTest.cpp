/*
 * Drives the password dialog with simulated keys and clicks, first directly and then through the
 * installed prompt. ask() blocks while its dialog is open, so the answer has to be arranged
 * beforehand by a timer that fires inside the dialog's event loop. The installed asker is shared
 * by the process, so the test that sets it also removes it.
 */
#include "shared/ReconnectPrompt.h"
#include "TestOutput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A note marks a retry: without one the attempt is 1, with one it is 2.
ReconnectPrompt::Request request(const QString& note = QString())
{
    return ReconnectPrompt::Request{QStringLiteral("pg:db.example.com,5432"), QStringLiteral("qel_prod"),
                                    QStringLiteral("hkeller"), note, note.isEmpty() ? 1 : 2};
}

// Answers the next password dialog that opens modally, as the user would.
void answerNextPrompt(const QString& typed, bool ok, QString* shownUser = nullptr)
{
    // On the heap, because this function returns before the dialog opens; the timer deletes itself
    // once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Captured by copy for the same reason. The caller's shownUser must live until the dialog is
    // answered.
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<PasswordPromptDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the click, so that no later tick answers another dialog.
        timer->stop();
        timer->deleteLater();
        if (shownUser)
            *shownUser = dialog->txt_User->text();
        QTest::keyClicks(dialog->txt_Password, typed);
        QTest::mouseClick(ok ? dialog->btn_OK : dialog->btn_Cancel, Qt::LeftButton);
    });
    timer->start();
}

TEST(ReconnectPrompt, TheDialogShowsWhereItConnectsAndTakesThePassword)
{
    PasswordPromptDialog dialog(request(QStringLiteral("Login failed for user 'hkeller'.")));
    // Shown without blocking; the note's visibility below depends on it.
    dialog.show();
    EXPECT_EQ(dialog.txt_Server->text(), QStringLiteral("pg:db.example.com,5432"));
    EXPECT_EQ(dialog.txt_Database->text(), QStringLiteral("qel_prod"));
    EXPECT_EQ(dialog.txt_User->text(), QStringLiteral("hkeller"));
    EXPECT_TRUE(dialog.txt_Server->isReadOnly() && dialog.txt_Database->isReadOnly() &&
                dialog.txt_User->isReadOnly());
    EXPECT_EQ(dialog.txt_Password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.lbl_Note->isVisible());
    QTest::keyClicks(dialog.txt_Password, QStringLiteral("s3cret"));
    dialog.grab().save(testOutputFile(QStringLiteral("reconnect_prompt.png")));
    QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), QStringLiteral("s3cret"));
}

TEST(ReconnectPrompt, TheInstalledPromptAsksTheUser)
{
    QWidget window;
    window.show();
    EXPECT_FALSE(ReconnectPrompt::ask(request()).has_value()) << "nobody to ask";
    ReconnectPrompt::install(&window);
    EXPECT_TRUE(ReconnectPrompt::installed());

    QString shownUser;
    answerNextPrompt(QStringLiteral("s3cret"), true, &shownUser);
    EXPECT_EQ(ReconnectPrompt::ask(request()), std::optional<QString>(QStringLiteral("s3cret")));
    EXPECT_EQ(shownUser, QStringLiteral("hkeller"));

    // The typed text must be dropped on cancel.
    answerNextPrompt(QStringLiteral("typed"), false);
    EXPECT_FALSE(ReconnectPrompt::ask(request()).has_value()) << "cancel gives up";

    // Window is about to go, so the asker must not outlive this test.
    ReconnectPrompt::setAsker({});
    EXPECT_FALSE(ReconnectPrompt::installed());
}

} // namespace
