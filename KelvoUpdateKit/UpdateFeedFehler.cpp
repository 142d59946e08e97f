#include "KelvoUpdateKit/UpdateFeedFehler.hpp"

namespace kelvo::update {

namespace {

const char* text(UpdateFeedFehler::Kind kind) {
    switch (kind) {
    case UpdateFeedFehler::Kind::fremdeKennung:
        return "the update entry belongs to another app";
    case UpdateFeedFehler::Kind::feedNichtErreichbar:
        return "the update feed cannot be reached";
    case UpdateFeedFehler::Kind::eintragUngueltig:
        return "the update entry is invalid";
    case UpdateFeedFehler::Kind::signaturUngueltig:
        return "the signature of the update entry is invalid";
    case UpdateFeedFehler::Kind::downgrade:
        break;
    }
    return "the update entry is not newer than the installed version";
}

const char* dekodierText(UpdateDekodierFehler::Kind kind) {
    switch (kind) {
    case UpdateDekodierFehler::Kind::fehlenderSchluessel:
        return "missing key ";
    case UpdateDekodierFehler::Kind::falscherTyp:
        return "wrong type at ";
    case UpdateDekodierFehler::Kind::ungueltigerWert:
        break;
    }
    return "invalid value at ";
}

} // namespace

UpdateFeedFehler::UpdateFeedFehler(Kind kind)
    : KelvoError("update", kind, text(kind))
    , kind(kind) {}

UpdateFeedFehler UpdateFeedFehler::fremdeKennung(std::string erwartet, std::string gefunden) {
    UpdateFeedFehler f(Kind::fremdeKennung);
    f.erwarteteKennung = std::move(erwartet);
    f.gefundeneKennung = std::move(gefunden);
    return f;
}

std::string UpdateFeedFehler::meldungsSchluessel() const {
    switch (kind) {
    case Kind::fremdeKennung:
        return "hub.update.error.foreignApp";
    case Kind::feedNichtErreichbar:
        return "hub.update.error.feedUnreachable";
    case Kind::eintragUngueltig:
        return "hub.update.error.entryInvalid";
    case Kind::signaturUngueltig:
        return "hub.update.error.signatureInvalid";
    case Kind::downgrade:
        break;
    }
    return "hub.update.error.downgrade";
}

UpdateDekodierFehler::UpdateDekodierFehler(Kind kind, const std::string& schluessel)
    : KelvoError("updateDecoding", kind, dekodierText(kind) + schluessel, schluessel)
    , kind(kind) {}

} // namespace kelvo::update
