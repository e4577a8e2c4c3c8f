// Checks the toolbar-definition parser on any text: it reads the entry of the key or refuses the
// text with a raised error, never anything else, and what it reads holds together: one face per
// face character (in any case), each face's language rule either refused or split into parts
// that make the rule again.
//
// Input (UTF-8): the toolbar key up to the first line feed, then the definition string.

#include "controls/toolbar/ToolbarDefinition.h"
#include "platform/error/KelError.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& key, const QString& text)
{
    std::fprintf(stderr, "FAULT: %s\n  key:  %s\n  text: %s\n", what, key.toUtf8().constData(),
                 text.toUtf8().constData());
    std::abort();
}

void checkRule(const QString& rule, const QString& key, const QString& text)
{
    const auto parsed = ToolbarDefinition::parseRule(rule);
    if (!parsed) {
        const qsizetype slash = rule.indexOf(QLatin1Char('/'));
        if (slash != 0 && slash != rule.size() - 1)
            fault("a rule with its slash inside was refused", key, text);
        return;
    }
    if (rule.isEmpty())
        return;
    if (parsed->selectorIcon != rule.left(1))
        fault("the selector icon is not the rule's first character", key, text);
    // A rule without a slash names only its selector; one with a slash is its parts joined.
    if (parsed->restricts != rule.contains(QLatin1Char('/')))
        fault("a rule's slash was missed or made up", key, text);
    const QString rebuilt = parsed->selectorIcon + parsed->restrictedLanguages + QLatin1Char('/') +
                            parsed->restrictedIcon + parsed->masterOnlyIcons;
    if (parsed->restricts && rebuilt != rule)
        fault("the parts of a rule do not make the rule", key, text);
    if (parsed->restrictedLanguages.contains(QLatin1Char('/')))
        fault("the restricted languages hold a slash", key, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    const QString key = newline < 0 ? QStringLiteral("001") : input.left(newline);
    const QString text = newline < 0 ? input : input.mid(newline + 1);

    ToolbarDefinition::Result result;
    bool refused = false;
    try {
        ToolbarDefinition::parse(text, key, result);
    } catch (const KelError& e) {
        refused = true;
        if (!result.matched)
            fault("a text without an entry of the key was refused", key, text);
        if (e.number() == ToolbarDefinition::LanguagesError && !result.masterLanguage.isEmpty())
            fault("refused languages gave a master language", key, text);
    }
    if (!result.matched) {
        if (result.faces.count() != 0 || !result.info.isEmpty())
            fault("no entry matched, yet something was read", key, text);
        return 0;
    }
    if (!text.contains(key + result.info))
        fault("the entry's text is not in the string", key, text);
    if (!result.masterLanguage.isEmpty() && !result.info.startsWith(result.masterLanguage))
        fault("the master language is not the first letter of the entry", key, text);
    if (refused)
        return 0;

    const auto& faces = result.faces.items();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const QString& face = faces[i][ToolbarDefinition::FaceCharacter];
        if (face.size() != 1)
            fault("a face character is not one character", key, text);
        for (std::size_t j = 0; j < i; ++j)
            if (faces[j][ToolbarDefinition::FaceCharacter].compare(face, Qt::CaseInsensitive) == 0)
                fault("a face character is there twice", key, text);
        if (result.faces.item(face) != &faces[i])
            fault("a face is not found by its character", key, text);
        checkRule(faces[i][ToolbarDefinition::LanguageRule], key, text);
    }
    return 0;
}
