#pragma once

#include <QList>
#include <QString>

class QObject;

// Screens walk a window's controls by their classic type name ("Label", "Frame",
// "CommandButton", "OptionButton", "CheckBox", "TextBox", "TabStrip", "Menu", ...) and read the
// free text each control carries as its Tag. Qt's own widgets get their name from their class;
// our own controls register theirs (a grid registers "KelGrid") in their constructor.
class ControlType
{
public:
    static QString typeName(const QObject* control);
    static void setTypeName(QObject* control, const QString& name);

    static QString tag(const QObject* control);
    static void setTag(QObject* control, const QString& tag);

    // The controls of a window in creation order, those inside frames, tab pages and plain
    // container widgets included; the inner parts of a control itself are not listed.
    static QList<QObject*> controls(const QObject* window);
};
