// ToolbarControl: construction, properties, the definition string and reading it from the database.
#include "controls/toolbar/ToolbarControl.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QComboBox>
#include <cmath>

namespace {
const QString DefaultToolbarKey = QStringLiteral("001");

// The minimum size as a 16-bit whole number: a number by the current locale, a half rounded to
// the even neighbour; nothing for any other text.
std::optional<qint16> toInt16(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    // NaN would slip through both range comparisons below, since each is false for it, and the
    // cast has no defined result then.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*number);
    // The range is tested on the rounded value: 32767.4 becomes 32767 and passes, 32767.5 becomes
    // 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}
} // namespace

ToolbarControl::ToolbarControl(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("ToolbarControl"));
    setFocusPolicy(Qt::StrongFocus);

    toolbar = new ButtonBar(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setGeometry(Twips::toPixels(0, 0, 12120, 690));
    connect(toolbar, &ButtonBar::ButtonClick, this, &ToolbarControl::toolbar_ButtonClick);
    connect(toolbar, &ButtonBar::MouseMove, this, [this](int button, int shift, float x, float y) {
        if (m_maintenanceMode && button == 1)
            emit MouseMove(button, shift, x, y);
    });

    mo_imgcboLanguage = new QComboBox(this);
    mo_imgcboLanguage->setObjectName(QStringLiteral("mo_imgcboLanguage"));
    mo_imgcboLanguage->setGeometry(Twips::toPixels(2160, 120, 615, 330));
    mo_imgcboLanguage->hide();
    // The filter is what hides the list again when it loses the focus.
    mo_imgcboLanguage->installEventFilter(this);
    // Qt sends activated for a choice of the user only, so preselecting the current language with
    // setCurrentIndex reports nothing.
    connect(mo_imgcboLanguage, &QComboBox::activated, this, &ToolbarControl::imgcboLanguage_Click);
}

ToolbarControl::~ToolbarControl() = default;

// ---- Properties ---------------------------------------------------------------------------------

bool ToolbarControl::Enabled() const
{
    // Asked relative to the control, so the answer is the bar's own state even while the control
    // or its window is disabled.
    return toolbar->isEnabledTo(this);
}

void ToolbarControl::setToolbarEnabled(bool on)
{
    toolbar->setEnabled(on);
}

void ToolbarControl::setKelDb(::KelDb* db)
{
    m_db = db;
    m_connected = db != nullptr;
}

bool ToolbarControl::IsConnected() const
{
    // The database object itself is asked each time; m_connected plays no part in the answer.
    if (!m_db)
        return false;
    return m_db->IsConnected();
}

void ToolbarControl::setConnectString(const QString& text)
{
    m_connection.setConnectString(text);
}

QStringList ToolbarControl::ConnectionParts() const
{
    return m_connection.parts();
}

const ToolbarDefinition::Faces* ToolbarControl::Faces() const
{
    if (m_toolbarKey.isEmpty())
        return nullptr;
    // The lookup folds the key just as ParseToolbarInfo does when it stores the faces. The pointer
    // returned leads into m_toolbars and ends when Unload_Q_Com empties that map.
    const auto found = m_toolbars.find(m_toolbarKey.toLower());
    return found == m_toolbars.end() ? nullptr : &found->second;
}

bool ToolbarControl::ButtonVisible(const QString& as_Role) const
{
    const auto record = m_buttons ? m_buttons->ItemByRole(as_Role) : nullptr;
    return record && record->Visible();
}

void ToolbarControl::setButtonVisible(const QString& as_Role, bool ab_Visible)
{
    // Remembered before the check below, so a setting made while no button has the role is not
    // lost.
    m_roleSettings[as_Role].visible = ab_Visible;
    if (!m_buttons || !m_buttons->ItemByRole(as_Role))
        return;
    // Every button of the role: a second button of a role the user has no right to must go too.
    for (const auto& record : m_buttons->Items())
        if (record->Role() == as_Role)
            record->setVisible(ab_Visible);
    // Visibility needs the whole bar rebuilt, whereas the enabled state and the tooltip are
    // changed on the existing buttons.
    BuildFace();
}

bool ToolbarControl::ButtonEnabled(const QString& as_Role) const
{
    const auto record = m_buttons ? m_buttons->ItemByRole(as_Role) : nullptr;
    if (!record)
        return false;
    // The answer comes from the button on the bar and not from the record: a button disabled by a
    // language rule answers false although the host enabled the role. A disabled bar does not
    // count, because the state is asked relative to it.
    const ButtonBarButton* button = toolbar->buttonByKey(record->Key());
    return button && button->isEnabledTo(toolbar);
}

void ToolbarControl::setButtonEnabled(const QString& as_Role, bool ab_Enabled)
{
    m_roleSettings[as_Role].enabled = ab_Enabled;
    if (!m_buttons)
        return;
    for (const auto& record : m_buttons->Items()) {
        if (record->Role() != as_Role)
            continue;
        record->setEnabled(ab_Enabled);
        // The record keeps the host's wish and the button gets the wish combined with the rule.
        // With ab_Enabled true and a rule against the button, the record says enabled and the
        // button stays disabled.
        if (ButtonBarButton* button = toolbar->buttonByKey(record->Key()))
            button->setEnabled(ab_Enabled && !ruleDisables(*record));
    }
}

QString ToolbarControl::ButtonTooltip(const QString& as_Role) const
{
    const auto record = m_buttons ? m_buttons->ItemByRole(as_Role) : nullptr;
    if (!record)
        return {};
    const ButtonBarButton* button = toolbar->buttonByKey(record->Key());
    return button ? button->ToolTipText() : QString();
}

void ToolbarControl::setButtonTooltip(const QString& as_Role, const QString& as_Text)
{
    m_roleSettings[as_Role].tooltip = as_Text;
    if (!m_buttons)
        return;
    for (const auto& record : m_buttons->Items()) {
        if (record->Role() != as_Role)
            continue;
        // Record and button are both changed, so the text shows at once without a rebuild and is
        // still there for the next one.
        record->setDescription(as_Text);
        if (ButtonBarButton* button = toolbar->buttonByKey(record->Key())) {
            button->setToolTipText(as_Text);
            button->setDescription(as_Text);
        }
    }
}

// Lays the remembered host settings over one record. Each part is optional: one the host never set
// leaves the record's own value alone, so setting only a tooltip does not touch visibility.
void ToolbarControl::applyRoleSettings(clsIconInfo& record) const
{
    const auto found = m_roleSettings.find(record.Role());
    if (found == m_roleSettings.end())
        return;
    const RoleSetting& setting = found->second;
    if (setting.visible)
        record.setVisible(*setting.visible);
    if (setting.enabled)
        record.setEnabled(*setting.enabled);
    if (setting.tooltip)
        record.setDescription(*setting.tooltip);
}

void ToolbarControl::setToolbarKey(const QString& as_ToolbarKey)
{
    m_toolbarKey = as_ToolbarKey.isEmpty() ? DefaultToolbarKey : as_ToolbarKey;
}

QString ToolbarControl::ButtonsString() const
{
    QString text;
    if (!m_buttons)
        return text;
    // Walking the slots puts the text in bar order, whatever order the collection has. A record at
    // position "b" with name "N" and role "S" adds "bNS"; an empty slot adds nothing, and as each
    // entry carries its position the gap is not lost.
    for (int slot = 0;; ++slot) {
        const QString position = positionOf(slot);
        if (position.isEmpty())
            break;
        if (const auto record = m_buttons->ItemPosition(position))
            text += position + record->Name() + record->Role();
    }
    return text;
}

void ToolbarControl::setButtonsString(const QString& as_ButtonsString)
{
    // At run time a stored layout only counts for a designer host.
    if (m_userMode && !m_maintenanceMode)
        return;
    // Load_Q_Com switches maintenance mode off, so the mode is saved here and restored after it.
    // The call also resets language, toolbar key and face to their defaults.
    const bool maintenance = m_maintenanceMode;
    Load_Q_Com();
    if (maintenance)
        m_maintenanceMode = true;
    if (m_userMode) {
        LoadButtons(as_ButtonsString);
        return;
    }
    // While a designer shows the control, the width it had before loading is put back; the height
    // is left as loading made it.
    const int keptWidth = width();
    LoadButtons(as_ButtonsString);
    resize(keptWidth, height());
}

// ---- Definition ---------------------------------------------------------------------------------

void ToolbarControl::ParseToolbarInfo(const QString& text)
{
    // The parser fills this object through a reference, so after an exception it still holds what
    // was read up to that point. That is why keepProgress runs on the failing path as well as on
    // the good one.
    ToolbarDefinition::Result result;
    // What the parse found before a failure stays, as the host may read it.
    auto keepProgress = [&] {
        if (!result.matched)
            return;
        m_currentToolbarInfo = result.info;
        if (!result.masterLanguage.isEmpty()) {
            m_masterLanguage = result.masterLanguage;
            // The master language only fills an empty language. After Load_Q_Com the language is
            // "E", so it stays "E" whatever master language is parsed.
            if (m_language.isEmpty())
                m_language = m_masterLanguage;
        }
    };
    try {
        ToolbarDefinition::parse(text, m_toolbarKey, result);
    } catch (...) {
        keepProgress();
        throw;
    }
    keepProgress();
    // A parse without a match raises nothing and leaves the state as it was; the callers then
    // still answer true.
    if (!result.matched)
        return;
    // Keys that differ only in case collide: once "ab1" is stored, parsing "AB1" raises the error.
    // By then keepProgress has already taken over the new info text and master language.
    const QString key = m_toolbarKey.toLower();
    if (m_toolbars.count(key))
        throw ToolbarDefinition::keyNotUnique();
    m_toolbars.emplace(key, std::move(result.faces));
}

bool ToolbarControl::SetToolbarInfoStringParameters(const QString& as_ToolbarInfoString,
                                                    const QString& as_ToolbarKey)
{
    try {
        // The key must be set first because the parse picks its entry by m_toolbarKey. It stays
        // set when the parse fails.
        setToolbarKey(as_ToolbarKey);
        ParseToolbarInfo(as_ToolbarInfoString);
        return true;
    } catch (...) {
        return false;
    }
}

bool ToolbarControl::DisplayFace(const QString& as_face)
{
    try {
        // Set before any check, so CurrentFace names the requested face even when the answer is
        // false.
        m_currentFace = as_face.isEmpty() ? QStringLiteral("0") : as_face;
        const ToolbarDefinition::Faces* faces = Faces();
        const ToolbarDefinition::FaceEntry* entry = faces ? faces->item(m_currentFace) : nullptr;
        if (!entry)
            return false;
        // A size that toInt16 refuses ends the call before the rules or the buttons are touched.
        const std::optional<qint16> minSize = toInt16((*entry)[ToolbarDefinition::MinSize]);
        if (!minSize)
            return false;
        m_faceMinSize = *minSize;

        // Rule parts a face does not give keep the values of the face shown before.
        const QString& rule = (*entry)[ToolbarDefinition::LanguageRule];
        if (!rule.isEmpty()) {
            // A rule starting with "K" gives "_K", the key form of the buttons. A click on the
            // button with this key opens the language list instead of raising Action.
            m_languageIconKey = QStringLiteral("_") + rule.left(1);
            const auto parsed = ToolbarDefinition::parseRule(rule);
            if (!parsed)
                return false;
            if (parsed->restricts) {
                m_restrictedIconLanguages = parsed->restrictedLanguages;
                m_restrictedIcon = parsed->restrictedIcon;
                m_masterOnlyIcons = parsed->masterOnlyIcons;
            }
        }
        // A face whose buttons could not be built (no icon library, a broken entry) is not shown.
        return LoadButtons((*entry)[ToolbarDefinition::Buttons]);
    } catch (...) {
        return false;
    }
}

// ---- Database -----------------------------------------------------------------------------------

bool ToolbarControl::SetDBParameters(qint16 ai_UserCode, const QString& as_ApplicationName,
                                     const QString& as_ToolbarKey)
{
    try {
        // OpenConnection answers false for a connection that is already open, so it may only be
        // asked after IsConnected. The error raised here ends in the catch below, and the host
        // just sees false.
        if (!IsConnected() && !OpenConnection())
            throw KelError(ToolbarDefinition::LanguagesError, QStringLiteral("Open connection failed."),
                           QStringLiteral("ToolbarControl::SetDBParameters"));
        // User code and application name must be in place before the read, which builds its
        // statement from these members.
        m_userCode = ai_UserCode;
        m_applicationName = as_ApplicationName;
        return ReadDefinitionFromDb(as_ToolbarKey);
    } catch (...) {
        return false;
    }
}

bool ToolbarControl::ReadDefinitionFromDb(const QString& as_ToolbarKey)
{
    const QString statement =
        QStringLiteral("SELECT Toolbars_Users.Toolbar_Info FROM Toolbars_Users INNER JOIN Applications "
                       "ON Toolbars_Users.App_Id = Applications.id WHERE Toolbars_Users.User_Code = ") +
        QString::number(m_userCode) + QStringLiteral(" AND Applications.app_name = ") +
        Globals::SQLString(m_applicationName, int(m_applicationName.size()));
    const int cursor = m_db->OpenSQL(statement, -1, true);
    // Zero means that no cursor was opened, so the guard that closes it is only set up after this
    // test.
    if (cursor == 0)
        return false;
    // From here the cursor is closed on every way out, including an exception from
    // ParseToolbarInfo.
    ScopeGuard closeCursor([&] { m_db->Close(cursor); });
    // A definition counts as found when at least one row holds it; the first row is read.
    if (m_db->RowCount(cursor) < 1)
        return false;
    // Must come before the parse, which looks for m_toolbarKey in the text.
    setToolbarKey(as_ToolbarKey);
    ParseToolbarInfo(m_db->GetFieldsAt(cursor, 0, Value(QStringLiteral("Toolbar_Info"))).toString());
    return true;
}

bool ToolbarControl::OpenConnection()
{
    if (IsConnected())
        return false;
    // Without a connection string there is nothing of our own to open, and the host's object is
    // never connected here: releasing the toolbar then never closes the shared connection.
    m_connected = m_connection.openOwn(m_db);
    return m_connected;
}

void ToolbarControl::CloseConnection()
{
    // The own mark is taken back only when closeOwn reports success; otherwise it is left standing
    // here.
    if (m_connection.closeOwn())
        m_connection.setOwn(false);
}
