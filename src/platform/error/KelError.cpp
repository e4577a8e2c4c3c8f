/*
 * Builds the program's error objects and adds procedure names to them as they travel up. runtime
 * looks up the text for a known number, chained makes a copy with a longer source, and
 * rethrowChained turns whatever is being handled into a KelError.
 */
#include "platform/error/KelError.h"

KelError::KelError(int number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source))
{
    // The parameters were moved from, so the members are used. Description and source go in with
    // one arg call, so a "%3" inside a description is not replaced. Result: "9: Subscript out of
    // range [FlexGrid]".
    m_what = QStringLiteral("%1: %2 [%3]").arg(m_number).arg(m_description, m_source).toStdString();
}

namespace {

// The runtime's own texts of the errors the platform layers raise by number.
struct RuntimeText
{
    int number;
    const char* text;
};
constexpr RuntimeText RuntimeTexts[] = {
    {KelErrors::InvalidProcedureCall, "Invalid procedure call or argument"},
    {KelErrors::Overflow, "Overflow"},
    {KelErrors::SubscriptOutOfRange, "Subscript out of range"},
    {KelErrors::TypeMismatch, "Type mismatch"},
    {KelErrors::ObjectNotSet, "Object variable or With block variable not set"},
    {KelErrors::InvalidUseOfNull, "Invalid use of Null"},
};

} // namespace

KelError KelError::runtime(int number, QString source)
{
    for (const RuntimeText& known : RuntimeTexts) {
        if (known.number == number)
            return KelError(number, QString::fromLatin1(known.text), std::move(source));
    }
    // An unlisted number is kept and only its text is general.
    return KelError(number, QStringLiteral("Unknown error"), std::move(source));
}

KelError KelError::chained(const QString& procedure, const QString& separator) const
{
    return KelError(m_number, m_description, procedure + separator + m_source);
}

void KelError::rethrowChained(const QString& procedure)
{
    try {
        // Throws the exception now being handled again to learn its type; with none being handled
        // this ends the program. KelError must be caught before its base std::exception, or its
        // number and source would be lost.
        throw;
    } catch (const KelError& e) {
        throw e.chained(procedure);
    } catch (const std::exception& e) {
        throw KelError(KelErrors::ApplicationError, QString::fromUtf8(e.what()), procedure);
    } catch (...) {
        throw KelError(KelErrors::ApplicationError, QStringLiteral("Unknown error"), procedure);
    }
}
