#include "KelvoAssetKit/grundbestand/GrundbestandFehler.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::assets {

GrundbestandFehler::GrundbestandFehler(Kind kind, std::string description)
    : KelvoError("grundbestand", kind, description)
    , kind(kind)
    , description_(std::move(description)) {}

GrundbestandFehler GrundbestandFehler::versionUnbekannt(std::int64_t version) {
    GrundbestandFehler f(Kind::versionUnbekannt, "grundbestand.version-unbekannt:" + std::to_string(version));
    f.version = version;
    return f;
}

GrundbestandFehler GrundbestandFehler::anzahlWeichtAb(std::int64_t erwartet, std::int64_t gefunden) {
    GrundbestandFehler f(Kind::anzahlWeichtAb,
                         "grundbestand.anzahl-weicht-ab:erwartet=" + std::to_string(erwartet) +
                             ",gefunden=" + std::to_string(gefunden));
    f.erwartet = erwartet;
    f.gefunden = gefunden;
    return f;
}

GrundbestandFehler GrundbestandFehler::katalogFehlt() {
    return GrundbestandFehler(Kind::katalogFehlt, "grundbestand.katalog-fehlt");
}

GrundbestandFehler GrundbestandFehler::pruefsummeWeichtAb() {
    return GrundbestandFehler(Kind::pruefsummeWeichtAb, "grundbestand.pruefsumme-weicht-ab");
}

std::string GrundbestandFehler::userText() const {
    switch (kind) {
    case Kind::versionUnbekannt:
        return ui::L10n::string("grundbestand.fehler.versionUnbekannt", version);
    case Kind::anzahlWeichtAb:
        return ui::L10n::string("grundbestand.fehler.anzahlWeichtAb", erwartet, gefunden);
    case Kind::pruefsummeWeichtAb:
        return ui::L10n::string("grundbestand.fehler.pruefsummeWeichtAb");
    case Kind::katalogFehlt:
        break;
    }
    return ui::L10n::string("grundbestand.fehler.katalogFehlt");
}

} // namespace kelvo::assets
