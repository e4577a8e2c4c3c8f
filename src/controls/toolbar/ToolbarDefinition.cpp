/*
 * Cuts one toolbar's entry out of the definition string and splits it into languages and faces.
 * parse writes into the caller's Result step by step, so whatever was read before a throw remains
 * there. It keeps the language rule of a face as plain text, which parseRule takes apart
 * separately.
 */
#include "controls/toolbar/ToolbarDefinition.h"

#include "platform/error/KelError.h"

#include <QStringList>

namespace {
const QString Source = QStringLiteral("ToolbarControl::ParseToolbarInfo");

[[noreturn]] void fail(int number, const QString& description)
{
    throw KelError(number, description, Source);
}
} // namespace

// The pointer reaches into m_items, so a later add can invalidate it.
const ToolbarDefinition::FaceEntry* ToolbarDefinition::Faces::item(const QString& face) const
{
    for (const FaceEntry& entry : m_items)
        if (entry[FaceCharacter].compare(face, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

bool ToolbarDefinition::Faces::add(const FaceEntry& entry)
{
    if (item(entry[FaceCharacter]))
        return false;
    m_items.push_back(entry);
    return true;
}

void ToolbarDefinition::parse(const QString& text, const QString& key, Result& result)
{
    const QStringList entries = text.split(EntrySeparator);
    const QString* found = nullptr;
    for (const QString& entry : entries) {
        // Shorter entries never match: their key is not three characters long.
        if (entry.size() >= 3 && entry.left(3) == key) {
            found = &entry;
            break;
        }
    }
    if (!found)
        return;

    // Set before the checks, so a broken entry still counts as found.
    result.matched = true;
    result.info = found->mid(3);
    const qsizetype split = result.info.indexOf(PartSeparator);
    if (split < 0)
        fail(InvalidArgument, QStringLiteral("The toolbar definition has no face list"));
    const QString languages = result.info.left(split);
    // The master language must appear again among the languages offered: "EEG" passes with master
    // E, while "EG" and "E" fail.
    if (languages.size() < 2 || !languages.mid(1).contains(languages.at(0), Qt::CaseSensitive))
        fail(LanguagesError,
             QStringLiteral("Either master language isn't defined or no available language is defined"));
    result.masterLanguage = languages.left(1);

    const QString faceList = result.info.mid(split + 1);
    // An empty face list holds no element at all, not one empty element.
    const QStringList elements = faceList.isEmpty() ? QStringList() : faceList.split(PartSeparator);
    FaceEntry entry;
    for (qsizetype counter = 0; counter < elements.size(); ++counter) {
        const QString& element = elements.at(counter);
        // The place within a group of three tells what the element is, so element 4 (counted from
        // 0) is the language rule of the second face.
        switch (counter % 3) {
        case 0:
            if (element.isEmpty())
                fail(InvalidArgument,
                     QStringLiteral("A face of the toolbar definition has no face character"));
            entry = FaceEntry{};
            entry[FaceCharacter] = element.left(1);
            // "F1200" gives face F and the size text "1200", which is not checked here.
            entry[MinSize] = element.mid(1);
            break;
        case 1:
            entry[LanguageRule] = element;
            break;
        // Only the third element stores the face; a last group with fewer elements adds none.
        default:
            entry[Buttons] = element;
            if (!result.faces.add(entry))
                throw keyNotUnique();
            break;
        }
    }
}

KelError ToolbarDefinition::keyNotUnique()
{
    return KelError(KeyNotUnique,
                    QStringLiteral("This key is already associated with an element of this collection"),
                    Source);
}

// "xEG/pqr" gives selector icon x, languages "EG", restricted icon p and master-only icons "qr".
// Without a "/" only the first character is used and restricts stays false.
std::optional<ToolbarDefinition::Rule> ToolbarDefinition::parseRule(const QString& rule)
{
    Rule parsed;
    if (rule.isEmpty())
        return parsed;
    parsed.selectorIcon = rule.left(1);
    const qsizetype slash = rule.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return parsed;
    if (slash == 0 || slash == rule.size() - 1)
        return std::nullopt;
    parsed.restricts = true;
    parsed.restrictedLanguages = rule.mid(1, slash - 1);
    parsed.restrictedIcon = rule.mid(slash + 1, 1);
    parsed.masterOnlyIcons = rule.mid(slash + 2);
    return parsed;
}
