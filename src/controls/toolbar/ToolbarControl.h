#pragma once

#include "controls/toolbar/ButtonBar.h"
#include "controls/toolbar/ImageList.h"
#include "controls/toolbar/ToolbarDefinition.h"
#include "controls/toolbar/clsIconInfoCollection.h"
#include "shared/ControlConnection.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class KelDb;
class QComboBox;
class QMenu;

// A bar of picture buttons built from a toolbar-definition string. The host hands over the
// string, picks the entry by its three-character toolbar key and shows one face of it; each
// button is known to the host by its one-letter role, which the Action event reports together
// with the bar's language. Icons, default roles and tooltips per language come from the icon
// library, read once by Load_Q_Com. Failures never show a message: they answer false, empty or
// none.
//
// Role settings the host makes (ButtonVisible, ButtonEnabled, ButtonTooltip) hold for every
// button of that role and are kept across DisplayFace, so rights applied once stay applied.
// The language rules of a face only ever disable a button for the language shown; they never
// overwrite the host's enabled setting.
class ToolbarControl : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarControl(QWidget* parent = nullptr);
    ~ToolbarControl() override;

    // Inner controls, named as the control knows them.
    ButtonBar* toolbar = nullptr;
    QComboBox* mo_imgcboLanguage = nullptr;
    ImageList mo_ilsIcon;
    ImageList mo_ilsIconLanguage;

    // ---- Properties -----------------------------------------------------------------------------
    bool Enabled() const;
    // The bar's own enabled state; the language list is not touched.
    void setToolbarEnabled(bool on);
    bool HideTips() const { return m_hideTips; }
    void setHideTips(bool on) { m_hideTips = on; }
    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db);
    bool IsConnected() const;
    // Server, database, user, password and application name joined by "®©".
    void setConnectString(const QString& text);
    bool MaintenanceMode() const { return m_maintenanceMode; }
    void setMaintenanceMode(bool on) { m_maintenanceMode = on; }
    QString Language() const { return m_language; }
    void setLanguage(const QString& language) { m_language = language; }
    // The faces of the current toolbar key; none before that key was parsed.
    const ToolbarDefinition::Faces* Faces() const;
    bool ButtonVisible(const QString& as_Role) const;
    void setButtonVisible(const QString& as_Role, bool ab_Visible);
    bool ButtonEnabled(const QString& as_Role) const;
    void setButtonEnabled(const QString& as_Role, bool ab_Enabled);
    QString ButtonTooltip(const QString& as_Role) const;
    void setButtonTooltip(const QString& as_Role, const QString& as_Text);
    // False freezes the painting of the bar one level more, true releases one level.
    void setRedraw(bool lb_Value) { SetRedraw(lb_Value); }
    // An empty key is taken as "001".
    void setToolbarKey(const QString& as_ToolbarKey);
    QString ButtonsString() const;
    void setButtonsString(const QString& as_ButtonsString);

    // ---- Methods --------------------------------------------------------------------------------
    bool DisplayFace(const QString& as_face);
    bool SetDBParameters(qint16 ai_UserCode, const QString& as_ApplicationName, const QString& as_ToolbarKey);
    bool SetToolbarInfoStringParameters(const QString& as_ToolbarInfoString, const QString& as_ToolbarKey);
    bool Load_Q_Com();
    bool Unload_Q_Com();
    bool AddToolbarIcon(const QString& as_name, float as_x, bool ab_SetDefaultRole);
    bool Remove(const QString& as_name);
    ButtonBarButton* HitTest(float as_x) const;
    void ShowPopup(QMenu* ao_Menu, const QString& as_Role);

    // The designer's property bag: key "ButtonsString".
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    // ---- What the container tells the control -------------------------------------------------
    // The alignment the container gives the control: 0 none, 1 top, 2 bottom, 3 left, 4 right.
    int Align() const { return m_align; }
    void setAlign(int align);
    // False while a designer shows the control, true at run time.
    bool UserMode() const { return m_userMode; }
    void setUserMode(bool on) { m_userMode = on; }

    // ---- State, for hosts and designers ---------------------------------------------------------
    QString MasterLanguage() const { return m_masterLanguage; }
    QString ToolbarKey() const { return m_toolbarKey; }
    QString CurrentFace() const { return m_currentFace; }
    QString CurrentToolbarInfo() const { return m_currentToolbarInfo; }
    qint16 FaceMinSize() const { return m_faceMinSize; }
    QString LanguageIconKey() const { return m_languageIconKey; }
    QString RestrictedIconLanguages() const { return m_restrictedIconLanguages; }
    QString RestrictedIcon() const { return m_restrictedIcon; }
    QString MasterOnlyIcons() const { return m_masterOnlyIcons; }
    qint16 UserCode() const { return m_userCode; }
    QString ApplicationName() const { return m_applicationName; }
    bool OwnConnection() const { return m_connection.own(); }
    // Server, database, user, password, application name.
    QStringList ConnectionParts() const;
    const clsIconInfoCollection* mo_Buttons() const { return m_buttons.get(); }
    const clsIconInfoCollection* mo_Icons() const { return m_icons.get(); }
    const clsIconInfoCollection* mo_Languages() const { return m_languages.get(); }
    QString IconLanguages() const { return m_iconLanguages; }
    int LanguageComboWidth() const { return m_languageComboWidth; }
    qint16 RedrawCounter() const { return m_redrawCounter; }

signals:
    void Action(const QString& as_Role, const QString& as_Language);
    void RoleChanged(const QString& as_Role, const QString& as_Key);
    void MouseMove(int Button, int Shift, float X, float Y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One click or language choice waiting to be reported.
    struct Pending
    {
        QString key;
        bool languageChoice = false;
        QString language;
    };
    // What the host set for one role.
    struct RoleSetting
    {
        std::optional<bool> visible;
        std::optional<bool> enabled;
        std::optional<QString> tooltip;
    };

    void ParseToolbarInfo(const QString& text);
    // True when the bar was built from the new records.
    bool LoadButtons(const QString& buttons);
    bool BuildFace();
    void SetRedraw(bool lb_Value);
    bool LoadIconLibrary();
    bool OpenConnection();
    void CloseConnection();
    bool ReadDefinitionFromDb(const QString& as_ToolbarKey);

    // Whether the face's language rules keep the button of this record disabled.
    bool ruleDisables(const clsIconInfo& record) const;
    void applyRoleSettings(clsIconInfo& record) const;
    void arrange();
    int slotOf(const QString& position) const;
    static QString positionOf(int slot);

    void toolbar_ButtonClick(ButtonBarButton* button);
    void imgcboLanguage_Click(int index);
    void imgcboLanguage_DropDown();
    void reportPending();
    void handle(const Pending& pending);
    void handleMaintenanceClick(const QString& key);

    QString m_language;
    QString m_masterLanguage;
    QString m_toolbarKey;
    QString m_currentFace;
    bool m_maintenanceMode = false;
    bool m_hideTips = false;
    QString m_currentToolbarInfo;
    qint16 m_faceMinSize = 0;
    QString m_languageIconKey;
    QString m_restrictedIconLanguages;
    QString m_restrictedIcon;
    QString m_masterOnlyIcons;
    // Parse results by toolbar key in lower case (keys compare without regard to case).
    std::map<QString, ToolbarDefinition::Faces> m_toolbars;
    std::unique_ptr<clsIconInfoCollection> m_buttons;
    std::unique_ptr<clsIconInfoCollection> m_icons;
    std::unique_ptr<clsIconInfoCollection> m_languages;
    QString m_iconLanguages;
    int m_languageComboWidth = 840;
    std::map<QString, RoleSetting> m_roleSettings;

    qint16 m_userCode = 0;
    QString m_applicationName;
    ::KelDb* m_db = nullptr;
    bool m_connected = false;
    ControlConnection m_connection{QStringLiteral("KelToolbar")};

    qint16 m_redrawCounter = 0;
    int m_align = 0;
    bool m_userMode = true;
    bool m_arranging = false;
    std::deque<Pending> m_pending;
    bool m_reporting = false;
};
