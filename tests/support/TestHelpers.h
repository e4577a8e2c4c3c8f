#pragma once

#include "platform/error/KelError.h"

#include <QLocale>
#include <gtest/gtest.h>

// Sets the program-wide locale for one scope and puts the previous one back.
class LocaleScope
{
public:
    explicit LocaleScope(QLocale::Language language, QLocale::Territory territory = QLocale::AnyTerritory)
    {
        QLocale::setDefault(QLocale(language, territory));
    }
    ~LocaleScope() { QLocale::setDefault(m_previous); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale m_previous;
};

// Runs the call and returns the error it raised; fails the test when it raised none.
template <typename Call> KelError raised(Call call)
{
    try {
        call();
    } catch (const KelError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return KelError(0, QString());
}
