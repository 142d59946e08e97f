#include "KelvoUpdaterKit/InstallationsFehler.hpp"

namespace kelvo::update::KelvoUpdater {

namespace {

const char* text(InstallationsFehler::Kind kind) {
    switch (kind) {
    case InstallationsFehler::Kind::nichtNoetig:
        return "the program already lies in the programs folder";
    case InstallationsFehler::Kind::zielBereitsVorhanden:
        return "a copy of the program is already installed";
    case InstallationsFehler::Kind::kopierenFehlgeschlagen:
        return "the program could not be copied into the programs folder";
    case InstallationsFehler::Kind::neustartFehlgeschlagen:
        break;
    }
    return "the installed copy of the program did not start";
}

} // namespace

InstallationsFehler::InstallationsFehler(Kind kind, std::string kontext)
    : KelvoError("installation", kind, text(kind), std::move(kontext))
    , kind(kind) {}

} // namespace kelvo::update::KelvoUpdater
