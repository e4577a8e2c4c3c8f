#pragma once

#include <QString>
#include <exception>
#include <string>

// The one raised error of the program: a number, a description and the chain of procedures it passed.
class KelError : public std::exception
{
public:
    KelError(int number, QString description, QString source = {});
    // An error of the runtime by its number (one of KelErrors), with the runtime's own text.
    static KelError runtime(int number, QString source = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

    const char* what() const noexcept override { return m_what.c_str(); }

    // The same error raised again by `procedure`: the source becomes procedure + separator + old source.
    KelError chained(const QString& procedure, const QString& separator = QStringLiteral("\u00AE")) const;

    // Re-raises the error with `procedure` added to its source; anything else becomes error 2405
    // (application error) with its own text. Call only inside a catch block.
    [[noreturn]] static void rethrowChained(const QString& procedure);

private:
    int m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// Error numbers of the runtime that the platform layers raise.
namespace KelErrors {
constexpr int InvalidProcedureCall = 5;
constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;
constexpr int InvalidUseOfNull = 94;
constexpr int SubscriptOutOfRange = 9;
constexpr int ObjectNotSet = 91;
constexpr int ApplicationError = 2405;
} // namespace KelErrors
