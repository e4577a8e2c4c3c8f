#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class KelError;

// The toolbar-definition string: entries cut at "©", each a three-character toolbar key and a
// definition text; the text is a languages part (master language first, then the languages
// offered), "®", and face groups of three elements: face character with the bar's minimum size,
// language rule, buttons string. Only the first entry of the wanted key is read.
class ToolbarDefinition
{
public:
    static constexpr QChar EntrySeparator = QChar(0x00A9);
    static constexpr QChar PartSeparator = QChar(0x00AE);
    static constexpr int LanguagesError = 10000;
    static constexpr int KeyNotUnique = 457;
    static constexpr int InvalidArgument = 5;

    // A face as parsed: 0 the minimum size as written, 1 the language rule, 2 the buttons
    // string, 3 the face character.
    enum FaceField
    {
        MinSize = 0,
        LanguageRule = 1,
        Buttons = 2,
        FaceCharacter = 3
    };
    using FaceEntry = std::array<QString, 4>;

    // The faces of one toolbar in definition order, found by face character in any case.
    class Faces
    {
    public:
        const FaceEntry* item(const QString& face) const;
        // False when a face of that character (in any case) is there already.
        bool add(const FaceEntry& entry);
        int count() const { return int(m_items.size()); }
        const std::vector<FaceEntry>& items() const { return m_items; }

    private:
        std::vector<FaceEntry> m_items;
    };

    // What the parse of one string found for one key, kept as far as it got: a failing parse
    // still tells the matched entry's text and, past the languages check, its master language.
    struct Result
    {
        bool matched = false;
        QString info;
        QString masterLanguage;
        Faces faces;
    };

    // Reads the entry of `key` into `result`. Raises KelError 10000 for a languages part without
    // a repeated master language, and another KelError for any other broken definition; no
    // entry of that key is no error (`matched` stays false).
    static void parse(const QString& text, const QString& key, Result& result);
    // The error of a key given twice: a face character within one toolbar, a toolbar key within
    // one control.
    static KelError keyNotUnique();

    // The language rule of a face: the selector icon, then, after an optional list of languages
    // and a "/", the one restricted icon and the icons offered only in the master language.
    struct Rule
    {
        QString selectorIcon;
        bool restricts = false;
        QString restrictedLanguages;
        QString restrictedIcon;
        QString masterOnlyIcons;
    };
    // nullopt for a "/" in first or last place; an empty rule gives an empty selector icon.
    static std::optional<Rule> parseRule(const QString& rule);
};
