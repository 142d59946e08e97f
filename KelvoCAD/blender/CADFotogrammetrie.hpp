// A photogrammetry job: a folder of photos to be turned into a USDZ model, and its checks before a
// reconstruction is started. This platform has no reconstruction service, so none is started here.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::cad {

struct CADFotogrammetrieAuftrag {
    enum class Qualitaet { reduziert, mittel, voll };
    static constexpr std::array<Qualitaet, 3> alleQualitaeten{Qualitaet::reduziert, Qualitaet::mittel,
                                                              Qualitaet::voll};

    CADFotogrammetrieAuftrag(std::filesystem::path bilderOrdner, std::filesystem::path ziel,
                             Qualitaet qualitaet)
        : bilderOrdner(std::move(bilderOrdner))
        , ziel(std::move(ziel))
        , qualitaet(qualitaet) {}

    std::filesystem::path bilderOrdner;
    std::filesystem::path ziel; // must end in ".usdz"
    Qualitaet qualitaet;

    bool operator==(const CADFotogrammetrieAuftrag&) const = default;

    static std::string_view rawValue(Qualitaet q);
    static std::optional<Qualitaet> qualitaetAus(std::string_view text);
    static std::string anzeigeSchluessel(Qualitaet q);
};

class CADFotogrammetrieFehler : public KelvoError {
public:
    enum class Kind {
        bilderOrdnerFehlt, // pfad: the folder
        keineBilder,       // pfad: the folder, anzahl: photos found (fewer than 2)
        zielNichtUsdz,     // pfad: the target
    };
    CADFotogrammetrieFehler(Kind kind, std::string pfad, int anzahl);
    Kind kind;
    std::string pfad;
    int anzahl;
    bool operator==(const CADFotogrammetrieFehler& o) const {
        return kind == o.kind && pfad == o.pfad && anzahl == o.anzahl;
    }
};

namespace CADFotogrammetrie {
// Extensions that count as photos, lower case.
const std::set<std::string>& bildEndungen();
// Whether this platform can reconstruct models from photos; not here.
inline constexpr bool istVerfuegbar = false;
// Folder exists, at least 2 photos directly in it, target ends in ".usdz" (any letter case).
void pruefen(const CADFotogrammetrieAuftrag& auftrag);
} // namespace CADFotogrammetrie

} // namespace kelvo::cad
