#pragma once

#include "platform/value/Value.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <concepts>
#include <functional>
#include <memory>

class KelDb;

// A shipment editor as the shipment list hosts it: set up once with the list, then, for each
// opening, given the shipping day, the transaction code and (where the editor takes them) the
// four ship-to presets before its InitControl; it ends its work through its events RowAdded and
// RowUpdated (the 20-value edit row), RowDeleted (the deleted code in a one-value array) and
// EditorClosed.
//
// Any widget with those members is such an editor (ShipmentEditorType); hostEditor() wraps one
// for the list, which then knows it only through this interface.
class HostedEditor
{
public:
    virtual ~HostedEditor() = default;

    virtual QWidget* widget() const = 0;

    struct SetUp
    {
        ::KelDb* db = nullptr;
        QString language;
        int userCode = 0;
        QString loginName;
        // Server, database, user, password, application.
        QStringList reconnect;
        QString dcCode;
        QString dcName;
        // Taken only by an editor that has a default carrier.
        QString dcCarrier;
    };
    virtual void Load_Q_Com(const SetUp& setUp) = 0;
    virtual void Unload_Q_Com() = 0;

    // The ship-to fields a new sample shipment starts with.
    struct Presets
    {
        QString CUSTN1;
        QString Ship_To_Address;
        QString Ship_To_CT_Code;
        QString Ship_To_Zip_Code;
    };
    // The transaction the next InitControl opens; an editor without presets ignores them.
    virtual void setOpening(const QDate& shippingDay, qint64 transCode, const Presets& presets) = 0;
    virtual void InitControl() = 0;

    struct Events
    {
        std::function<void(const Value&)> rowAdded;
        std::function<void(const Value&)> rowUpdated;
        std::function<void(const Value&)> rowDeleted;
        std::function<void()> editorClosed;
    };
    // The receiver ends the connections when it goes.
    virtual void connectEvents(QObject* receiver, const Events& events) = 0;
};

template <class T>
concept ShipmentEditorType = std::derived_from<T, QWidget> &&
    requires(T& e, ::KelDb* db, const QString& text, int userCode, const QDate& day, qint64 code)
{
    e.setKelDb(db);
    e.setLanguage_Code(text);
    e.setU_Code(userCode);
    e.setLoginName(text);
    e.SetReconnectParams(text, text, text, text, text);
    e.setDC_Code(text);
    e.setDC_name(text);
    e.Load_Q_Com();
    e.Unload_Q_Com();
    e.setShippingDay(day);
    e.setTRANS_Code(code);
    e.InitControl();
    &T::RowAdded;
    &T::RowUpdated;
    &T::RowDeleted;
    &T::EditorClosed;
};

template <ShipmentEditorType Editor> class HostedEditorOf : public HostedEditor
{
public:
    explicit HostedEditorOf(Editor* editor) : m_editor(editor) {}

    QWidget* widget() const override { return m_editor; }
    Editor* editor() const { return m_editor; }

    void Load_Q_Com(const SetUp& s) override
    {
        Editor& e = *m_editor;
        e.setKelDb(s.db);
        e.setLanguage_Code(s.language);
        e.setU_Code(s.userCode);
        e.setLoginName(s.loginName);
        e.SetReconnectParams(s.reconnect.value(0), s.reconnect.value(1), s.reconnect.value(2),
                             s.reconnect.value(3), s.reconnect.value(4));
        e.setDC_Code(s.dcCode);
        e.setDC_name(s.dcName);
        if constexpr (requires { e.setDC_Carrier(s.dcCarrier); })
            e.setDC_Carrier(s.dcCarrier);
        e.Load_Q_Com();
    }

    void Unload_Q_Com() override { m_editor->Unload_Q_Com(); }

    void setOpening(const QDate& shippingDay, qint64 transCode, const Presets& p) override
    {
        Editor& e = *m_editor;
        e.setShippingDay(shippingDay);
        e.setTRANS_Code(transCode);
        if constexpr (requires {
                          e.setCUSTN1(p.CUSTN1);
                          e.setShip_To_Address(p.Ship_To_Address);
                          e.setShip_To_CT_Code(p.Ship_To_CT_Code);
                          e.setShip_To_Zip_Code(p.Ship_To_Zip_Code);
                      }) {
            e.setCUSTN1(p.CUSTN1);
            e.setShip_To_Address(p.Ship_To_Address);
            e.setShip_To_CT_Code(p.Ship_To_CT_Code);
            e.setShip_To_Zip_Code(p.Ship_To_Zip_Code);
        }
    }

    void InitControl() override { m_editor->InitControl(); }

    void connectEvents(QObject* receiver, const Events& events) override
    {
        QObject::connect(m_editor, &Editor::RowAdded, receiver,
                         [f = events.rowAdded](const Value& v) { f(v); });
        QObject::connect(m_editor, &Editor::RowUpdated, receiver,
                         [f = events.rowUpdated](const Value& v) { f(v); });
        QObject::connect(m_editor, &Editor::RowDeleted, receiver,
                         [f = events.rowDeleted](const Value& v) { f(v); });
        QObject::connect(m_editor, &Editor::EditorClosed, receiver, [f = events.editorClosed] { f(); });
    }

private:
    Editor* m_editor;
};

template <ShipmentEditorType Editor> std::unique_ptr<HostedEditor> hostEditor(Editor* editor)
{
    return std::make_unique<HostedEditorOf<Editor>>(editor);
}
