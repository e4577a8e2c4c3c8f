/*
 * Holds one row's values and carries changes into the list entry that shows them. SetDataSize
 * comes first, since SetData drops values while there is no array. Once mo_ComboItem is valid,
 * SetData rebuilds the entry's text through DisplayText.
 */
#include "controls/grid/KelComboItem.h"

#include "controls/grid/KelCombobox.h"

#include <QComboBox>
#include <QStringList>

void KelComboItem::SetDataSize(int ai_Size)
{
    if (ai_Size > 0)
        m_data = Value(ValueList(std::size_t(ai_Size)));
}

int KelComboItem::GetDataSize() const
{
    return m_data.isArray() ? m_data.count() : 0;
}

void KelComboItem::SetData(int ai_index, const Value& av_Data)
{
    if (!m_data.isArray() || ai_index > m_data.upperBound())
        return;
    m_data[ai_index] = av_Data;
    // AddItem fills the array before the index is valid, so nothing is shown yet; element 0, the
    // key, is not part of the text.
    if (!mo_ComboItem.isValid() || !ImageCombo || ai_index < 1)
        return;
    const int row = mo_ComboItem.row();
    ImageCombo->setItemText(row, DisplayText());
    if (ai_index == 2 && Combo && Combo->hasImageList()) {
        const Value& picture = m_data.at(2);
        const QString text = picture.toText();
        // A word reads as 0, for which picture gives an empty icon, clearing the old one.
        ImageCombo->setItemIcon(row, Combo->picture(leadingNumber(text)));
    }
}

Value KelComboItem::GetData(int ai_index) const
{
    if (!m_data.isArray())
        return Value();
    if (ai_index > m_data.upperBound())
        return Value();
    return m_data.at(ai_index);
}

QString KelComboItem::DisplayText() const
{
    const int columns = Combo ? Combo->DisplayColumnsCount() : 1;
    const QString separator = Combo ? Combo->DisplayColumnSeparator() : QStringLiteral(" ");
    QStringList parts;
    // With two columns and a blank separator, the row {7, "Euro"} gives "Euro " because element 2
    // is missing.
    for (int i = 1; i <= columns; ++i) {
        const Value v = GetData(i);
        parts << v.toText();
    }
    return parts.join(separator);
}

int KelComboItem::Image() const
{
    // A word raises here, though leadingNumber reads it as 0 for the icon.
    return GetData(2).toInt();
}

int KelComboItem::leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 number = 0;
    // Stops at the first non-digit: " -12 kg" gives -12, "x5" gives 0.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9') &&
           number < 1000000000;
         ++i)
        number = number * 10 + (text.at(i).unicode() - '0');
    return int(negative ? -number : number);
}
