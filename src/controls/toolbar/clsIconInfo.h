#pragma once

#include <QString>

// One icon as the toolbar knows it: an entry of the icon catalogue, of the language catalogue or
// of the buttons of the displayed face. Every setter stores its value as it is given.
class clsIconInfo
{
public:
    // "_" and the icon name: the key of the bar's button for this record.
    QString Key() const { return QStringLiteral("_") + m_name; }

    // The text of one language: ai_index is the 1-based place of the language in the icon
    // library's list (0 when it is not listed). Part 1 of the description stands in for a missing
    // text. A negative index raises "Subscript out of range".
    QString DescriptionFromPosition(int ai_index) const;

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    qint16 Code() const { return m_code; }
    void setCode(qint16 code) { m_code = code; }
    QString Description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    QString Role() const { return m_role; }
    void setRole(const QString& role) { m_role = role; }
    QString Position() const { return m_position; }
    void setPosition(const QString& position) { m_position = position; }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    QString m_name;
    qint16 m_code = 0;
    QString m_description;
    QString m_role;
    QString m_position;
    bool m_visible = false;
    bool m_enabled = false;
};
