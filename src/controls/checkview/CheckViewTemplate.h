#pragma once

#include <QString>
#include <vector>

// Fills the SQL templates of the check view (SqlTemplate): each placeholder, a name between two
// dollar signs written in any letter case, is replaced where it stands in the template, in one
// pass, so text put in is never searched again. A placeholder inside a string literal of the
// template gets its value with every single quote doubled; a bare one must be a number (written as
// a literal with a point), so a value can never change what the statement does. Comments are left
// as they are, and a name that is empty never forms a placeholder: two adjacent dollar signs stay.
class CheckViewTemplate
{
public:
    struct Placeholder
    {
        QString name;
        QString value;
    };

    // When several placeholders have one name, the first of the list wins. A bare placeholder
    // whose value is no number raises 13 (type mismatch) with the source "RequestTemplate".
    static QString fill(const QString& statement, const std::vector<Placeholder>& placeholders);
};
