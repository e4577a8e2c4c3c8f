#include "platform/error/KelError.h"

KelError::KelError(int number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source))
{
    m_what = QStringLiteral("%1: %2 [%3]").arg(m_number).arg(m_description, m_source).toStdString();
}

KelError KelError::runtime(int number, QString source)
{
    QString text;
    switch (number) {
    case KelErrors::TypeMismatch:
        text = QStringLiteral("Type mismatch");
        break;
    case KelErrors::Overflow:
        text = QStringLiteral("Overflow");
        break;
    case KelErrors::InvalidUseOfNull:
        text = QStringLiteral("Invalid use of Null");
        break;
    case KelErrors::SubscriptOutOfRange:
        text = QStringLiteral("Subscript out of range");
        break;
    case KelErrors::InvalidProcedureCall:
        text = QStringLiteral("Invalid procedure call or argument");
        break;
    case KelErrors::ObjectNotSet:
        text = QStringLiteral("Object variable or With block variable not set");
        break;
    default:
        text = QStringLiteral("Unknown error");
        break;
    }
    return KelError(number, std::move(text), std::move(source));
}

KelError KelError::chained(const QString& procedure, const QString& separator) const
{
    return KelError(m_number, m_description, procedure + separator + m_source);
}

void KelError::rethrowChained(const QString& procedure)
{
    try {
        throw;
    } catch (const KelError& e) {
        throw e.chained(procedure);
    } catch (const std::exception& e) {
        throw KelError(KelErrors::ApplicationError, QString::fromUtf8(e.what()), procedure);
    } catch (...) {
        throw KelError(KelErrors::ApplicationError, QStringLiteral("Unknown error"), procedure);
    }
}
