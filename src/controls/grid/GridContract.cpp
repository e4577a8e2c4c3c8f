/*
 * Writes a failed grid member's name and error to the "kel.grid" log as a warning; a KelError adds
 * number and source.
 */
#include "controls/grid/GridContract.h"

Q_LOGGING_CATEGORY(lcKelGrid, "kel.grid")

void GridContract::log(const char* member, const KelError& error)
{
    qCWarning(lcKelGrid).noquote() << member << "failed: error" << error.number() << error.description()
                                   << "in" << error.source();
}

void GridContract::log(const char* member, const std::exception& error)
{
    qCWarning(lcKelGrid).noquote() << member << "failed:" << error.what();
}
