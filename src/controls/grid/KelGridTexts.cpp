// The grid's translated texts: its title, the titles of its columns, the texts of its own
// messages and the print widths, handed over as one packed text or read with a query.
#include "controls/grid/KelGrid.h"

#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/GridContract.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"

#include <QLabel>
#include <cmath>

namespace {

// Callers pass these as plain numbers (LoadLabels sends 1 for the column titles), so the values
// must stay as they are.
enum ConstType
{
    TitleText = 0,
    ColumnTitles = 1,
    MessageTexts = 2,
    PrintWidths = 3,
};

} // namespace

// With au_ParamType 0, as_Param is a query whose first value holds the packed text; any other
// value means as_Param is the packed text itself. The result is false when the text has too few
// parts, a width is no number or the type is unknown.
bool KelGrid::LoadConstants(int au_ParamType, const QString& as_Param, int au_ConstType)
{
    return GridContract::orResult(false, [&] {
        QString packed = as_Param;
        if (au_ParamType == 0) {
            const Value first = GetFirstValue(as_Param);
            if (first.isNull())
                return false;
            packed = first.toString();
        }
        // Empty parts are kept because a part's position names its column or message. An empty
        // text must give no parts at all, where split alone would give one empty part.
        const QStringList parts =
            packed.isEmpty() ? QStringList() : packed.split(ColumnDefinition::Separator, Qt::KeepEmptyParts);
        switch (au_ConstType) {
        case TitleText:
            // Part 0 is the caption and part 1 the alignment word, for instance "Orders" and
            // "RIGHT".
            if (parts.size() < 2)
                return false;
            SetTitleLabel(lbl_Title, parts.at(0), parts.at(1));
            ArrangeHeader();
            return true;
        case ColumnTitles:
            // Checked before any title changes: four parts for five columns change nothing, while
            // a sixth part is ignored.
            if (parts.size() < Cols())
                return false;
            for (int i = 0; i < Cols(); ++i)
                Columns(Value(i))->setTitle(parts.at(i));
            return true;
        case MessageTexts:
            m_messages = parts;
            return true;
        case PrintWidths:
            if (parts.size() < Cols())
                return false;
            for (int i = 0; i < Cols(); ++i) {
                const std::optional<double> width = parseNumber(parts.at(i));
                if (!width)
                    return false;
                // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and
                // 3.5 becomes 4.
                Columns(Value(i))->PrintWidth = int(std::nearbyint(*width));
            }
            return true;
        default:
            return false;
        }
    });
}

QString KelGrid::GetConstants(int au_ConstType) const
{
    return GridContract::orResult(QString(), [&] {
        switch (au_ConstType) {
        case TitleText:
            return QStringLiteral("LEFT") + ColumnDefinition::Separator + lbl_Title->text();
        case ColumnTitles: {
            QString text;
            for (int i = 0; i < Cols(); ++i) {
                if (!text.isEmpty())
                    text += ColumnDefinition::Separator;
                text += Columns(Value(i))->Title();
            }
            return text;
        }
        // Joined with the separator LoadConstants splits at, so the result can be loaded again as
        // it stands.
        case MessageTexts:
            return m_messages.join(ColumnDefinition::Separator);
        default:
            return QString();
        }
    });
}

// A null Value covers an empty query, a missing connection, a cursor that did not open and a
// result without rows or fields; LoadConstants treats them alike.
Value KelGrid::GetFirstValue(const QString& query)
{
    ConnectIfNeeded();
    if (query.isEmpty() || !IsConnected())
        return Value();
    const int cursor = m_db->OpenSQL(query, 0, true);
    if (cursor <= 0)
        return Value();
    // Set up only once the cursor is known to be open, and it closes the cursor on each way out
    // below, after the field has been read.
    const ScopeGuard close([&] { m_db->Close(cursor); });
    if (m_db->RowCount(cursor) > 0 && m_db->FieldCount(cursor) > 0) {
        m_db->First(cursor);
        return m_db->GetFields(cursor, Value(0));
    }
    return Value();
}

QString KelGrid::LocalisedText(const QString& text) const
{
    if (m_localId == 0)
        return text;
    return KelColumn::ConvertCodePageFromAnsi(text, KelColumn::GetCodePageFromLCID(m_localId));
}

// The word is compared without regard to case, so "center" centres the caption; an empty or
// unknown word aligns it left.
void KelGrid::SetTitleLabel(QLabel* label, const QString& caption, const QString& word)
{
    label->setText(caption);
    const QString upper = word.toUpper();
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (upper == QLatin1String("RIGHT"))
        horizontal = Qt::AlignRight;
    else if (upper == QLatin1String("CENTER"))
        horizontal = Qt::AlignHCenter;
    label->setAlignment(horizontal | Qt::AlignVCenter);
}
