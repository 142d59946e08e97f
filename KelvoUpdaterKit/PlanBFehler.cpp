/*
 * Turns a failure kind into a KelvoError: text() picks the fixed message for it, and the
 * constructor passes that on with the kind and the caller's context.
 */
#include "KelvoUpdaterKit/PlanBFehler.hpp"

namespace kelvo::update {

namespace {

const char* text(PlanBFehler::Kind kind) {
    switch (kind) {
    case PlanBFehler::Kind::ungueltigesHubArtefakt:
        return "the release is not the expected archive";
    case PlanBFehler::Kind::downloadFehlgeschlagen:
        return "the download was refused";
    case PlanBFehler::Kind::ungueltigerHash:
        return "the published digest is malformed";
    case PlanBFehler::Kind::hashStimmtNicht:
        return "the download does not match its digest";
    case PlanBFehler::Kind::mountFehlgeschlagen:
        return "the archive could not be unpacked";
    // The last kind leaves the switch, so the function returns a text even for a value outside the
    // enumeration.
    case PlanBFehler::Kind::hubStartFehlgeschlagen:
        break;
    }
    return "the program could not be started";
}

} // namespace

PlanBFehler::PlanBFehler(Kind kind, std::string kontext)
    : KelvoError("updateInstall", kind, text(kind), std::move(kontext))
    , kind(kind) {}

} // namespace kelvo::update
