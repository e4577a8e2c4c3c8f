/*
 * Finds the text of one language inside a description that holds several.
 */
#include "controls/toolbar/clsIconInfo.h"

#include "platform/error/KelError.h"

#include <QStringList>

QString clsIconInfo::DescriptionFromPosition(int ai_index) const
{
    if (ai_index < 0)
        throw KelError::runtime(KelErrors::SubscriptOutOfRange,
                                QStringLiteral("clsIconInfo::DescriptionFromPosition"));
    if (m_description.isEmpty())
        return {};
    // With "x®Open®Ouvrir", index 0 gives "x" and 2 gives "Ouvrir"; 3 is past the end and gives
    // "Open".
    const QStringList parts = m_description.split(QChar(0x00AE));
    if (parts.size() - 1 < ai_index)
        return parts.size() >= 2 ? parts.at(1) : QString();
    const QString& text = parts.at(ai_index);
    if (!text.isEmpty())
        return text;
    // Part 1 is the fallback; a description of one part has none.
    return parts.size() >= 2 ? parts.at(1) : QString();
}
