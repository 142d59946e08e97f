// Why the stock library accepted no catalogue. what() is the machine-readable reason that goes into the log;
// userText() is the sentence the library browser shows.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <string>

namespace kelvo::assets {

class GrundbestandFehler : public KelvoError {
public:
    enum class Kind { versionUnbekannt, anzahlWeichtAb, katalogFehlt, pruefsummeWeichtAb };

    static GrundbestandFehler versionUnbekannt(std::int64_t version);
    static GrundbestandFehler anzahlWeichtAb(std::int64_t erwartet, std::int64_t gefunden);
    static GrundbestandFehler katalogFehlt();
    static GrundbestandFehler pruefsummeWeichtAb();

    Kind kind;
    // versionUnbekannt: the version read; anzahlWeichtAb: expected and found.
    // The other cases carry 0 in these.
    std::int64_t version;
    std::int64_t erwartet;
    std::int64_t gefunden;

    // "grundbestand.version-unbekannt:2", "grundbestand.anzahl-weicht-ab:erwartet=120,gefunden=119", …
    const std::string& description() const { return description_; }
    std::string userText() const override;

    // By case and payload.
    bool operator==(const GrundbestandFehler& o) const {
        return kind == o.kind && version == o.version && erwartet == o.erwartet && gefunden == o.gefunden;
    }

private:
    GrundbestandFehler(Kind kind, std::string description, std::int64_t version, std::int64_t erwartet,
                       std::int64_t gefunden);
    std::string description_;
};

} // namespace kelvo::assets
