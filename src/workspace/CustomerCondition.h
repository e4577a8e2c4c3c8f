#pragma once

#include <QString>

// The customer search box keeps its condition as a LIKE pattern of the text the user looked for
// ("abc%" begins, "%abc%" contains, "%abc" ends), or "%%", on which the box runs no search. The
// filter dialog asks for the text and the operator apart, the operator written as a pattern of
// the token "$val$"; these two carry the condition over to the dialog and back.
class CustomerCondition
{
public:
    static const QString NoSearch;
    static const QString Token;
    // A shorter text would list nearly every customer: it runs no search.
    static constexpr int MinimumLength = 3;

    struct DialogValues
    {
        QString filterValue;
        QString sqlCondition;
    };
    // The previous text (the condition without its "%") and its operator (the condition with that
    // text put back as the token, in any case), so that the dialog shows them again.
    static DialogValues toDialog(const QString& condition);

    // The condition the dialog's answer makes: its operator with the token replaced by the text
    // (in any case); "%%" when the text is shorter than the minimum, as after a Cancel.
    static QString fromDialog(const QString& filterValue, const QString& sqlCondition);
};
