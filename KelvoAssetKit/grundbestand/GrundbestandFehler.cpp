/*
 * Builds the four reasons for refusing a catalogue, each with a fixed key and, where there is one,
 * its numbers. The static makers call the private constructor and so keep kind, numbers and log
 * text in step; userText later picks the localised sentence from kind and numbers alone, without
 * parsing the log text.
 */
#include "KelvoAssetKit/grundbestand/GrundbestandFehler.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::assets {

// The base is initialised before the members, so it reads the text before description is moved
// into description_.
GrundbestandFehler::GrundbestandFehler(Kind kind, std::string description, std::int64_t version,
                                       std::int64_t erwartet, std::int64_t gefunden)
    : KelvoError("grundbestand", kind, description)
    , kind(kind)
    , version(version)
    , erwartet(erwartet)
    , gefunden(gefunden)
    , description_(std::move(description)) {}

GrundbestandFehler GrundbestandFehler::versionUnbekannt(std::int64_t version) {
    return GrundbestandFehler(Kind::versionUnbekannt,
                              "grundbestand.version-unbekannt:" + std::to_string(version), version, 0, 0);
}

// Both counts have the same type, so swapped arguments would compile and only show up as a wrong
// message.
GrundbestandFehler GrundbestandFehler::anzahlWeichtAb(std::int64_t erwartet, std::int64_t gefunden) {
    return GrundbestandFehler(Kind::anzahlWeichtAb,
                              "grundbestand.anzahl-weicht-ab:erwartet=" + std::to_string(erwartet) +
                                  ",gefunden=" + std::to_string(gefunden),
                              0, erwartet, gefunden);
}

GrundbestandFehler GrundbestandFehler::katalogFehlt() {
    return GrundbestandFehler(Kind::katalogFehlt, "grundbestand.katalog-fehlt", 0, 0, 0);
}

GrundbestandFehler GrundbestandFehler::pruefsummeWeichtAb() {
    return GrundbestandFehler(Kind::pruefsummeWeichtAb, "grundbestand.pruefsumme-weicht-ab", 0, 0, 0);
}

std::string GrundbestandFehler::userText() const {
    switch (kind) {
    case Kind::versionUnbekannt:
        return ui::L10n::string("grundbestand.fehler.versionUnbekannt", version);
    case Kind::anzahlWeichtAb:
        return ui::L10n::string("grundbestand.fehler.anzahlWeichtAb", erwartet, gefunden);
    case Kind::pruefsummeWeichtAb:
        return ui::L10n::string("grundbestand.fehler.pruefsummeWeichtAb");
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case Kind::katalogFehlt:
        break;
    }
    return ui::L10n::string("grundbestand.fehler.katalogFehlt");
}

} // namespace kelvo::assets
