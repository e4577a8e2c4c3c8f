/*
 * Routes a request for a password to whoever can answer it and returns the text, or nothing when
 * no answer came. ask() tries the newest live Script first, then the registered Asker; both are
 * reached through function-local statics shared by the whole program. install() registers an Asker
 * that builds a PasswordPromptDialog for one request, runs it modally and takes the text before
 * the dialog is destroyed. An empty password is still an answer, distinct from std::nullopt.
 */
#include "shared/ReconnectPrompt.h"

#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

ReconnectPrompt::Asker& registeredAsker()
{
    static ReconnectPrompt::Asker asker;
    return asker;
}

ReconnectPrompt::Script*& currentScript()
{
    static ReconnectPrompt::Script* script = nullptr;
    return script;
}

// The parent passed to the constructor owns the widget, so callers need not delete it. The four
// measures are in twips, 1440 to the inch.
template <class T>
T* placed(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    Twips::place(widget, left, top, width, height);
    return widget;
}

QLineEdit* shownField(QWidget* parent, const char* name, double top, const QString& text)
{
    auto* field = placed<QLineEdit>(parent, name, 1440, top, 3240, 315);
    field->setText(text);
    field->setReadOnly(true);
    // Read-only alone would still let Tab stop here; without focus it goes past to the password
    // and the buttons.
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

void ReconnectPrompt::install(QWidget* parent)
{
    // The guarded pointer turns null if the window is destroyed first; a later prompt then opens
    // without a parent.
    QPointer<QWidget> owner(parent);
    setAsker([owner](const Request& request) -> std::optional<QString> {
        PasswordPromptDialog dialog(request, owner);
        // The hourglass of the failed request must not hide that the prompt waits for the user.
        const MousePointer::Kind noted = MousePointer::current();
        MousePointer::set(MousePointer::Default);
        const int result = dialog.exec();
        MousePointer::set(noted);
        if (result != QDialog::Accepted)
            return std::nullopt;
        return dialog.password();
    });
}

// An empty function takes the prompt away again, and ask() then gives nothing unless a Script
// lives.
void ReconnectPrompt::setAsker(Asker asker)
{
    registeredAsker() = std::move(asker);
}

bool ReconnectPrompt::installed()
{
    return currentScript() != nullptr || bool(registeredAsker());
}

std::optional<QString> ReconnectPrompt::ask(const Request& request)
{
    if (Script* script = currentScript())
        return script->take(request);
    if (registeredAsker())
        return registeredAsker()(request);
    return std::nullopt;
}

ReconnectPrompt::Script::Script() : m_previous(currentScript())
{
    currentScript() = this;
}

// Scripts must end in the reverse of their creation order, as local variables do. With B made
// while A lives, the end of B lets A answer again.
ReconnectPrompt::Script::~Script()
{
    currentScript() = m_previous;
}

// The action runs before the queue is looked at, so it may itself queue the answer to this
// request. With answer("x") and giveUp() queued, the first request gets "x", the second nothing,
// and a third nothing because the queue is empty.
std::optional<QString> ReconnectPrompt::Script::take(const Request& request)
{
    m_requests.push_back(request);
    if (m_action)
        m_action(request);
    if (m_answers.empty())
        return std::nullopt;
    const Answer answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    if (!answer.given)
        return std::nullopt;
    return answer.password;
}

PasswordPromptDialog::PasswordPromptDialog(const ReconnectPrompt::Request& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordPrompt"));
    setWindowTitle(ProgramFacts::title());
    setModal(true);
    setFixedSize(Twips::toPixelsX(4920), Twips::toPixelsY(3360));

    auto* intro = placed<QLabel>(this, "lbl_Intro", 120, 120, 4680, 480);
    intro->setWordWrap(true);
    intro->setText(
        QStringLiteral("The connection to the database was lost. Type your password to connect again."));
    placed<QLabel>(this, "lbl_Server", 120, 690, 1260, 255)->setText(QStringLiteral("Server"));
    txt_Server = shownField(this, "txt_Server", 660, request.server);
    placed<QLabel>(this, "lbl_Database", 120, 1080, 1260, 255)->setText(QStringLiteral("Database"));
    txt_Database = shownField(this, "txt_Database", 1050, request.database);
    placed<QLabel>(this, "lbl_User", 120, 1470, 1260, 255)->setText(QStringLiteral("Username"));
    txt_User = shownField(this, "txt_User", 1440, request.user);
    placed<QLabel>(this, "lbl_Password", 120, 1860, 1260, 255)->setText(QStringLiteral("Password"));
    txt_Password = placed<QLineEdit>(this, "txt_Password", 1440, 1830, 3240, 315);
    txt_Password->setEchoMode(QLineEdit::Password);
    lbl_Note = placed<QLabel>(this, "lbl_Note", 120, 2220, 4680, 480);
    lbl_Note->setWordWrap(true);
    lbl_Note->setStyleSheet(QStringLiteral("color: #a00000"));
    lbl_Note->setText(request.note);
    lbl_Note->setVisible(!request.note.isEmpty());
    btn_Cancel = placed<QPushButton>(this, "btn_Cancel", 2640, 2820, 1000, 360);
    btn_Cancel->setText(QStringLiteral("Cancel"));
    btn_OK = placed<QPushButton>(this, "btn_OK", 3720, 2820, 1000, 360);
    btn_OK->setText(QStringLiteral("OK"));
    btn_OK->setDefault(true);
    // accept() and reject() set the result that exec() returns in install(), where anything but
    // Accepted counts as giving up.
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    txt_Password->setFocus();
}

// The body runs before the base classes delete the child widgets, so the field still exists here.
PasswordPromptDialog::~PasswordPromptDialog()
{
    // The typed text goes with the dialog; nothing else holds it.
    txt_Password->clear();
}

QString PasswordPromptDialog::password() const
{
    return txt_Password->text();
}
