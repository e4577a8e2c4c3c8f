#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// How a screen gets the password again when it must reconnect the shared connection: no screen
// keeps a password, so the user is asked. The start-up window registers the one prompt of the
// run (install); tests answer it with a Script. Without either there is nobody to ask, and a
// reconnection cannot be made.
class ReconnectPrompt
{
public:
    struct Request
    {
        QString server;
        QString database;
        QString user;
        // Why the previous attempt failed; empty for the first.
        QString note;
        int attempt = 1;
    };
    // The typed password, or nothing when the user gave up.
    using Asker = std::function<std::optional<QString>(const Request&)>;

    // Registers the password dialog, shown over the parent window.
    static void install(QWidget* parent);
    static void setAsker(Asker asker);
    static bool installed();
    static std::optional<QString> ask(const Request& request);

    // While a Script lives it answers every prompt from its queue (then gives up) and records the
    // requests; scripts nest, the newest answers.
    class Script
    {
    public:
        Script();
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        void answer(const QString& password) { m_answers.push_back(Answer{true, password}); }
        void giveUp() { m_answers.push_back(Answer{false, QString()}); }
        // Runs before each answer, as the user's typing would happen while a prompt is open.
        void onAsk(std::function<void(const Request&)> action) { m_action = std::move(action); }
        const std::vector<Request>& requests() const { return m_requests; }

    private:
        friend class ReconnectPrompt;
        std::optional<QString> take(const Request& request);
        struct Answer
        {
            bool given = false;
            QString password;
        };
        std::vector<Answer> m_answers;
        std::vector<Request> m_requests;
        std::function<void(const Request&)> m_action;
        Script* m_previous = nullptr;
    };
};

// The password dialog: server, database and user shown as they are, the password typed.
class PasswordPromptDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordPromptDialog(const ReconnectPrompt::Request& request, QWidget* parent = nullptr);
    ~PasswordPromptDialog() override;

    QString password() const;
    QLineEdit* txt_Server = nullptr;
    QLineEdit* txt_Database = nullptr;
    QLineEdit* txt_User = nullptr;
    QLineEdit* txt_Password = nullptr;
    QLabel* lbl_Note = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;
};
