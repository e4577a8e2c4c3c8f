// The translated texts of screen 'QEL': read once into a cursor kept for the run, found by row
// number or by field name, and put on the captions whose Tags name them.
#include "workspace/qel.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "shared/Globals.h"
#include "workspace/TabStrip.h"

#include <QAbstractButton>
#include <QLabel>

// Opens the texts and translates the tabs and the editor from them. The cursor is left open on
// purpose, as GetText reads from it later. Load_Q_Com ignores the result and goes by
// mb_Terminated.
bool qel::load_language()
{
    try {
        if (!m_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        if (ml_TextCursor > 0) {
            m_db->Close(ml_TextCursor);
            // Zeroed before the new open, so that a failing open leaves GetText with no cursor
            // rather than a closed one.
            ml_TextCursor = 0;
        }
        ml_TextCursor =
            Globals::OpenSQLSafe(*m_db, QStringLiteral("screen_csts 'QEL',") +
                                            Globals::SQLString(ms_Language, int(ms_Language.size())));
        for (TabStrip* tabs : {m_tw_tab, m_Main_tab}) {
            for (int i = 1; i <= tabs->count(); ++i)
                TranslateCaption(tabs, i);
        }
        TranslateEditor();
        return true;
    } catch (...) {
        ReportUnexpected(QStringLiteral("load_language"));
        return false;
    }
}

// A numeric key is taken as a row number, another one is searched in field_name. A blank key, an
// unknown name, an unopened cursor and an error all give an empty text, so callers need no error
// handling.
QString qel::GetText(const Value& av_Key)
{
    try {
        if (av_Key.isBlank() || !m_db || ml_TextCursor <= 0)
            return {};
        if (av_Key.isNumeric())
            return m_db->GetFieldsAt(ml_TextCursor, av_Key.toInt(), QStringLiteral("local_text")).toText();
        const int row = m_db->Find(ml_TextCursor, QStringLiteral("field_name"), av_Key);
        if (row < 0)
            return {};
        return m_db->GetFieldsAt(ml_TextCursor, row, QStringLiteral("local_text")).toText();
    } catch (...) {
        return {};
    }
}

void qel::TranslateCaption(TabStrip* ao_Tabs, int ai_Index)
{
    const QString text = GetText(Value(ao_Tabs->tagOf(ai_Index)));
    // Without a translation the caption stays as it was.
    if (!text.isEmpty())
        ao_Tabs->setCaption(ai_Index, text);
}

void qel::TranslateCaption(QWidget* ao_Control)
{
    const QString text = GetText(Value(ControlType::tag(ao_Control)));
    if (text.isEmpty())
        return;
    // Only labels and buttons take a text here; another kind of widget is left alone.
    if (auto* label = qobject_cast<QLabel*>(ao_Control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(ao_Control))
        button->setText(text);
}
