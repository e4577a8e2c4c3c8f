#include "platform/error/NeverRaises.h"

#include <QLoggingCategory>

namespace {

// The log line of a failure, under the area's category (its rules decide whether it is written).
QDebug failureLine(const QLoggingCategory& category, const char* member)
{
    return QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning().noquote()
           << member << "failed:";
}

} // namespace

void NeverRaises::log(const char* area, const char* member, const KelError& error)
{
    const QLoggingCategory category(area);
    if (category.isWarningEnabled())
        failureLine(category, member)
            << "error" << error.number() << error.description() << "in" << error.source();
}

void NeverRaises::log(const char* area, const char* member, const std::exception& error)
{
    const QLoggingCategory category(area);
    if (category.isWarningEnabled())
        failureLine(category, member) << error.what();
}
