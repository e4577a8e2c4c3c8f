/*
 * Writes failures of the search controls to the "kel.search" log category as warnings, the
 * member's name first and the error's own details after it.
 */
#include "controls/search/SearchContract.h"

Q_LOGGING_CATEGORY(lcKelSearch, "kel.search")

void SearchContract::log(const char* member, const KelError& error)
{
    qCWarning(lcKelSearch).noquote() << member << "failed: error" << error.number() << error.description()
                                     << "in" << error.source();
}

void SearchContract::log(const char* member, const std::exception& error)
{
    qCWarning(lcKelSearch).noquote() << member << "failed:" << error.what();
}
