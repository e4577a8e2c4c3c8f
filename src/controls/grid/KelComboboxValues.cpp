/*
 * Reads a combo box's selected entry as key, column or SQL text, and selects an entry by key. The
 * readers start from SelectedItem and fall back to empty text or the caller's default. Except in
 * GetComboKey, which swallows exceptions, failures go to RaiseGlobalError under the procedure's
 * name.
 */
#include "controls/grid/KelComboboxValues.h"

#include "controls/grid/KelCombobox.h"
#include "shared/Globals.h"

#include <QRegularExpression>

namespace Globals {

namespace {
// A number as SQL takes it bare: digits with an optional sign and decimal point.
bool isPlainNumber(const QString& text)
{
    // Unlike $, \z rejects a trailing line break. "-.5" and "12.30" match; "5.", "+5" and "1e3" do
    // not.
    static const QRegularExpression number(QStringLiteral("\\A-?(?:[0-9]+(?:\\.[0-9]+)?|\\.[0-9]+)\\z"));
    return number.match(text).hasMatch();
}
} // namespace

QString GetComboKey(KelCombobox& combo)
{
    QString key;
    try {
        if (combo.Count() > 0) {
            if (const KelComboItem* item = combo.SelectedItem())
                key = item->Key().toString();
        }
    } catch (...) {
    }
    return key;
}

QString GetCboKey(KelCombobox& combo)
{
    try {
        const KelComboItem* item = combo.SelectedItem();
        return item ? item->Key().toString() : QString();
    } catch (...) {
        // No return follows, so this call must not come back.
        RaiseGlobalError(QStringLiteral("GetCboKey()"));
    }
}

QString GetCboValue(KelCombobox& combo, const Value& column, const QString& defaultText)
{
    try {
        const KelComboItem* item = combo.SelectedItem();
        if (!item)
            return defaultText;
        const QString text = combo.GetItemData(item->Key(), column).toString();
        return text.isEmpty() ? defaultText : text;
    } catch (...) {
        RaiseGlobalError(QStringLiteral("GetCboValue()"));
    }
}

QString SQLComboBoxValue(KelCombobox& combo, const QString& defaultText, bool keyWanted)
{
    try {
        const KelComboItem* item = combo.SelectedItem();
        if (!item)
            return defaultText;
        QString key = item->Key().toString();
        if (key.isEmpty())
            return defaultText;
        if (keyWanted)
            return key;
        // The display text is what the user sees and may hold quotes: it enters SQL only as a
        // literal, unless it is a plain number.
        const QString text = item->DisplayText();
        // "12.5" goes in bare, while "O'Neil" goes through SQLString.
        return isPlainNumber(text) ? text : SQLString(text, int(text.size()));
    } catch (...) {
        RaiseGlobalError(QStringLiteral(".SQLComboBoxValue"));
    }
}

bool SetComboItemValue(KelCombobox& combo, const QString& text)
{
    try {
        // A miss with default -1 clears the selection, and no event lock is held, so the host may
        // hear ComboItemSelected even before the reload.
        if (combo.SearchItem(Value(text), Value(0), -1, true))
            return true;
        // The result is not checked; the second search alone decides what is returned.
        combo.Load();
        return combo.SearchItem(Value(text), Value(0), -1, true);
    } catch (...) {
        RaiseGlobalError(QStringLiteral(".SetComboItemValue"));
    }
}

} // namespace Globals
