#pragma once

#include <QString>

class KelDb;
class QWidget;

namespace Globals {

// Translates a screen from its rows of "exec Screen_Csts": each label, frame, button, option
// button, check box and menu whose Tag names a row takes that row's text as its caption (buttons,
// option buttons, check boxes and menus then lose their Tag); a grid takes its Tag's row as its
// column titles and the row of its Tag followed by "_Title" as its title; a tab strip takes its
// Tag's row, split at "®©", as its tab captions (and loses its Tag); the row "title" becomes the
// screen's caption. A control whose Tag names no row keeps its caption. Failures are raised
// again with owner + ".LoadLabels".
void LoadLabels(KelDb& db, QWidget* screen, const QString& screenName, const QString& languageCode,
                const QString& owner);
// The same from the rows of a screen-text request the host gives (FIELD_NAME, LOCAL_TEXT).
void LoadLabelsFromRequest(KelDb& db, QWidget* screen, const QString& request, const QString& owner);

} // namespace Globals
