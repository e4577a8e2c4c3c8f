#include "controls/search/Q_SrchTxt.h"

#include "controls/search/SearchContract.h"
#include "controls/search/SrchTxtForm.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

namespace {

constexpr int TextHeight = 330;
constexpr int ButtonWidth = 315;
constexpr int ButtonHeight = 270;
// The button sits this far inside the box's top and right edges.
constexpr int ButtonInset = 35;

constexpr int MsgCustomer = 918;
constexpr int MsgContact = 919;
constexpr int MsgProject = 920;

const QString PrimaryContact = QStringLiteral("PrimContact");
const QString NoSearch = QStringLiteral("%%");

// Whether a key press gives a character, as the classic key-press notification reports one:
// printable characters, Backspace, Enter, Escape and Ctrl with a letter do; keys that give none
// (arrows, Tab, Delete, function keys) do not.
bool givesCharacter(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    if (modifiers.testFlag(Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0) != QChar(0x7F) && !text.at(0).isNull();
}

// The value of one entry of a taken line's name/value pairs. Split at every "®©", the pairs give
// name, value and an empty piece between two entries, so the value of entry n is piece 3n + 1,
// also when a value is empty (splitting at "®©®©" first would cut an empty value's entry apart).
QString entryValue(const QString& selectedItemFull, int entry)
{
    return selectedItemFull.split(QStringLiteral("®©")).value(3 * entry + 1);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

Q_SrchTxt::Q_SrchTxt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Q_SrchTxt"));
    ControlType::setTypeName(this, QStringLiteral("Q_SrchTxt"));

    txt_search = new QLineEdit(this);
    txt_search->setObjectName(QStringLiteral("txt_search"));
    QPalette palette = txt_search->palette();
    palette.setColor(QPalette::Base, Qt::white);
    txt_search->setPalette(palette);
    txt_search->resize(txt_search->width(), Twips::toPixelsY(TextHeight));
    txt_search->installEventFilter(this);
    // Edits that are no typed character (Delete, cut, paste, drops) also throw the pick away.
    connect(txt_search, &QLineEdit::textEdited, this, [this] {
        if (!m_locked)
            SearchContract::busy("txt_search_Change", [&] { DropPick(); });
    });

    // Made after the text box, so it lies on top of the box's right end.
    bt_search = new QPushButton(QStringLiteral("..."), this);
    bt_search->setObjectName(QStringLiteral("bt_search"));
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    bt_search->setFont(buttonFont);
    bt_search->setAutoDefault(false);
    bt_search->resize(Twips::toPixelsX(ButtonWidth), Twips::toPixelsY(ButtonHeight));
    connect(bt_search, &QPushButton::clicked, this, &Q_SrchTxt::bt_search_Click);

    resize(Twips::toPixelsX(4800), Twips::toPixelsY(1305));
}

Q_SrchTxt::~Q_SrchTxt() = default;

// ---- Properties ---------------------------------------------------------------------------------

void Q_SrchTxt::setKelDb(::KelDb* db)
{
    SearchContract::busy("KelDb", [&] {
        if (db)
            m_db = db;
    });
}

void Q_SrchTxt::setLanguage(const QString& language)
{
    SearchContract::busy("Language", [&] { m_language = language; });
}

void Q_SrchTxt::setCharset(short charset)
{
    m_charset = charset;
    txt_search->setProperty("FontCharset", int(charset));
}

void Q_SrchTxt::setText(const QString& text)
{
    m_text = text;
    txt_search->setText(text);
}

void Q_SrchTxt::setLocked(bool on)
{
    m_locked = on;
    txt_search->setReadOnly(on);
    bt_search->setEnabled(!on);
}

void Q_SrchTxt::setSearchEnabled(bool on)
{
    txt_search->setEnabled(on);
    bt_search->setEnabled(on);
}

// ---- Methods ------------------------------------------------------------------------------------

void Q_SrchTxt::Clear()
{
    SearchContract::busy("Clear", [&] {
        m_key1.clear();
        m_key2.clear();
        m_text.clear();
        m_typeSearch.clear();
        m_codeCustomer.clear();
        m_codeContact.clear();
        m_codeProject.clear();
        txt_search->clear();
    });
}

void Q_SrchTxt::SetFocus()
{
    SearchContract::busy("SetFocus", [&] { txt_search->setFocus(); });
}

void Q_SrchTxt::Load_Q_Com()
{
    SearchContract::busy("Load_Q_Com", [&] {
        m_customerRequired = false;
        m_contactRequired = false;
        m_projectRequired = false;
    });
}

void Q_SrchTxt::Unload_Q_Com()
{
    // Each search releases its own pop-up; nothing is left to release here.
    SearchContract::busy("Unload_Q_Com", [] {});
}

// ---- The search -----------------------------------------------------------------------------------

void Q_SrchTxt::bt_search_Click()
{
    // The host may still change the codes; the checks below read them afterwards.
    if (!SearchContract::guarded("OnClick", [&] { emit OnClick(); }))
        return;
    SearchContract::busy("bt_search_Click", [&] {
        if (m_codeCustomer.trimmed().isEmpty() && m_customerRequired)
            RefuseSearch(MsgCustomer, QStringLiteral("You must select a customer !"));
        else if (m_codeContact.trimmed().isEmpty() && m_contactRequired)
            RefuseSearch(MsgContact, QStringLiteral("You must select a contact !"));
        else if (m_codeProject.trimmed().isEmpty() && m_projectRequired)
            RefuseSearch(MsgProject, QStringLiteral("You must select a project !"));
        else if (m_codeCustomer != NoSearch)
            RunPopup();
    });
}

void Q_SrchTxt::RefuseSearch(int msgNumber, const QString& defaultText)
{
    txt_search->clear();
    Globals::ShowDbMsg(m_db, m_language, msgNumber, defaultText, QString(), MessageBox::vbOKOnly);
}

void Q_SrchTxt::RunPopup()
{
    // Without a parent: the pop-up comes up where the system places a new window, and no window
    // but this search owns it.
    auto form = std::make_unique<SrchTxtForm>();
    // Released however the search ends, before the form itself goes.
    const auto release = qScopeGuard([&] { form->Unload_Q_Com(); });

    form->setKelDb(m_db);
    form->setLanguage(m_language);
    form->setCodeCustomer(m_codeCustomer);
    form->setCodeContact(m_codeContact);
    form->setCodeProject(m_codeProject);
    // A primary contact is found among the contacts.
    form->setTypeSearch(m_typeSearch == PrimaryContact ? QStringLiteral("Contact") : m_typeSearch);
    form->setCharset(m_charset);
    form->Load_Q_Com();
    form->LoadGrid();

    Globals::MouseOn();
    form->exec();
    Globals::MouseOff();

    if (form->Key1().isEmpty())
        return;
    m_text = form->Text();
    m_key1 = form->Key1();
    m_key2 = form->Key2();
    if (m_typeSearch == PrimaryContact) {
        // The box shows the contact's title (the list's third column) before the last name.
        const QString title = entryValue(form->SelectedItemFull(), 2);
        txt_search->setText(withoutLeadingBlanks(title + QLatin1Char(' ') + m_text));
    } else {
        txt_search->setText(m_text);
    }
    emit ItemSelected();
}

// ---- Typing and layout ----------------------------------------------------------------------------

void Q_SrchTxt::DropPick()
{
    m_text.clear();
    m_key1.clear();
    m_key2.clear();
    emit Cleared();
    txt_search->clear();
}

bool Q_SrchTxt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt_search && event->type() == QEvent::KeyPress) {
        if (!givesCharacter(static_cast<QKeyEvent*>(event)) || m_locked)
            return false;
        // The character never reaches the box.
        SearchContract::busy("txt_search_KeyPress", [&] { DropPick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Q_SrchTxt::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SearchContract::busy("UserControl_Resize", [&] {
        txt_search->setGeometry(0, 0, width(), txt_search->height());
        bt_search->move(txt_search->width() - bt_search->width() - Twips::toPixelsX(ButtonInset),
                        Twips::toPixelsY(ButtonInset));
    });
}
