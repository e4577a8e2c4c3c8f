/*
 * Replaces the captions of a screen's controls with texts from a query, matching each control's
 * Tag against the FIELD_NAME column. LoadLabels only builds the request; LoadLabelsFromRequest
 * opens one cursor, walks the controls and picks the setter by type name. The controls share that
 * cursor, and each lookup moves its current row, so a text is read right after its row is found.
 * The window caption comes last, and the cursor is closed on success and on failure.
 */
#include "controls/grid/LoadLabels.h"

#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "shared/Globals.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace Globals {

namespace {

const QString kPartSeparator = QStringLiteral("\u00AE\u00A9");

// The types whose caption a row replaces; labels and frames keep their Tag afterwards.
const QStringList& captionTypes()
{
    // Entries are in upper case because the type name is converted to upper case before it is
    // looked up here.
    static const QStringList types = {QStringLiteral("LABEL"),         QStringLiteral("FRAME"),
                                      QStringLiteral("COMMANDBUTTON"), QStringLiteral("OPTIONBUTTON"),
                                      QStringLiteral("MENU"),          QStringLiteral("CHECKBOX")};
    return types;
}

// Goes by the Qt class, not the type name: QAbstractButton covers command buttons, option buttons
// and check boxes alike. An object of none of these classes is left as it is.
void setCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
}

void setTabCaptions(QObject* control, const QString& text)
{
    auto* tabs = qobject_cast<QTabWidget*>(control);
    auto* bar = qobject_cast<QTabBar*>(control);
    const int count = tabs ? tabs->count() : bar ? bar->count() : 0;
    const QStringList pieces = text.split(kPartSeparator);
    // Tested before any tab changes. Two pieces for three tabs leave the third caption alone; four
    // pieces raise the error. A control that is neither kind of tab widget has count 0, and split
    // gives at least one piece, so it ends here and bar is never used as null below.
    if (pieces.size() > count)
        throw KelError::runtime(KelErrors::SubscriptOutOfRange);
    for (int i = 0; i < pieces.size(); ++i) {
        if (tabs)
            tabs->setTabText(i, pieces.at(i));
        else
            bar->setTabText(i, pieces.at(i));
    }
}

} // namespace

void LoadLabels(KelDb& db, QWidget* screen, const QString& screenName, const QString& languageCode,
                const QString& owner)
{
    LoadLabelsFromRequest(db, screen,
                          QStringLiteral("exec Screen_Csts ") +
                              SQLString(screenName, int(screenName.size())) + QLatin1Char(',') +
                              SQLString(languageCode, int(languageCode.size())),
                          owner);
}

void LoadLabelsFromRequest(KelDb& db, QWidget* screen, const QString& request, const QString& owner)
{
    // 0 means that no cursor is open yet; the handler below relies on it when the request itself
    // fails.
    int cursor = 0;
    try {
        cursor = OpenSQLSafe(db, request);
        // The row of a field becomes the cursor's current row, from which its text is read.
        auto lookUp = [&](const QString& field, QString& text) {
            // When no row matches, text keeps what an earlier control left in it, so it may be
            // used only after a true result.
            if (db.Find(cursor, Value(QStringLiteral("FIELD_NAME")), Value(field), 0, 1) < 0)
                return false;
            text = db.GetFields(cursor, Value(QStringLiteral("LOCAL_TEXT"))).toString();
            return true;
        };

        QString text;
        for (QObject* control : ControlType::controls(screen)) {
            const QString type = ControlType::typeName(control).toUpper();
            const QString tag = ControlType::tag(control);
            if (captionTypes().contains(type)) {
                if (!tag.isEmpty() && lookUp(tag, text))
                    setCaption(control, text);
                // The Tag goes even if no row matched, so a second run skips these controls, while
                // labels and frames can be translated again.
                if (type != QLatin1String("LABEL") && type != QLatin1String("FRAME"))
                    ControlType::setTag(control, QString());
            } else if (type == QLatin1String("KELGRID")) {
                auto* grid = qobject_cast<KelGrid*>(control);
                if (!grid)
                    continue;
                // The first 1 says that the text is the packed titles and not a query, the second
                // selects the column titles. With fewer titles than columns the grid keeps its old
                // ones.
                if (lookUp(tag, text))
                    grid->LoadConstants(1, text, 1);
                // A grid tagged "Orders" finds its title in the row "Orders_Title".
                if (lookUp(tag + QStringLiteral("_Title"), text))
                    grid->setTitle(text);
            } else if (type == QLatin1String("TABSTRIP")) {
                if (lookUp(tag, text))
                    setTabCaptions(control, text);
                ControlType::setTag(control, QString());
            }
        }
        if (screen && lookUp(QStringLiteral("title"), text))
            screen->setWindowTitle(text);
        db.Close(cursor);
    } catch (...) {
        // Closed before the error is raised again, since nothing after that call would run.
        if (cursor != 0)
            db.Close(cursor);
        RaiseGlobalError(owner + QStringLiteral(".LoadLabels"));
    }
}

} // namespace Globals
