// The settings of one plan sheet and its viewports, with their JSON form. The sheet settings read
// leniently (unknown texts take defaults); a viewport read on its own is strict about its scale.
#pragma once

#include "KelvoCAD/model/Blattformat.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

// "A4" … "A1".
std::string anzeige(Blattformat f);
// Portrait (width, height) in millimetres.
std::pair<double, double> masseHochformatMm(Blattformat f);

enum class Ausrichtung { hoch, quer };
template <> struct CADEnumTexte<Ausrichtung> {
    static constexpr std::string_view name = "Ausrichtung";
    static constexpr std::array<std::pair<Ausrichtung, std::string_view>, 2> faelle{
        {{Ausrichtung::hoch, "hoch"}, {Ausrichtung::quer, "quer"}}};
};

// The value is the scale denominator.
enum class Massstab { m1_20 = 20, m1_50 = 50, m1_100 = 100, m1_200 = 200 };
inline constexpr std::array<Massstab, 4> alleMassstaebe{Massstab::m1_20, Massstab::m1_50, Massstab::m1_100,
                                                        Massstab::m1_200};
inline constexpr int nenner(Massstab m) {
    return static_cast<int>(m);
}
// Only 20, 50, 100 and 200.
std::optional<Massstab> massstabAusNenner(std::int64_t n);
// "1:100".
std::string anzeige(Massstab m);

enum class PlanInhaltArt { grundriss, schnitt, ansicht };
template <> struct CADEnumTexte<PlanInhaltArt> {
    static constexpr std::string_view name = "PlanInhaltArt";
    static constexpr std::array<std::pair<PlanInhaltArt, std::string_view>, 3> faelle{
        {{PlanInhaltArt::grundriss, "grundriss"},
         {PlanInhaltArt::schnitt, "schnitt"},
         {PlanInhaltArt::ansicht, "ansicht"}}};
};

// Localised direction name ("cad.richtung.n" …).
std::string anzeige(Himmelsrichtung r);

struct CADPlanFenster {
    enum class Art { grundriss, plan, dreiD, detail };

    // Every field is given; a size that is not positive (or NaN) becomes 100 × 75.
    CADPlanFenster(UUID id, Art art, double x, double y, double breite, double hoehe, Massstab massstab,
                   std::string titel);

    UUID id;
    Art art;
    double x; // lower left corner on the sheet, mm
    double y;
    double breite; // always > 0
    double hoehe;  // always > 0
    Massstab massstab;
    std::string titel;

    bool operator==(const CADPlanFenster&) const = default;
};
template <> struct CADEnumTexte<CADPlanFenster::Art> {
    static constexpr std::string_view name = "CADPlanFenster.Art";
    static constexpr std::array<std::pair<CADPlanFenster::Art, std::string_view>, 4> faelle{
        {{CADPlanFenster::Art::grundriss, "grundriss"},
         {CADPlanFenster::Art::plan, "plan"},
         {CADPlanFenster::Art::dreiD, "dreiD"},
         {CADPlanFenster::Art::detail, "detail"}}};
};

// Source of the title-block texts of new sheets.
class PlanStempelQuelle {
public:
    virtual ~PlanStempelQuelle() = default;
    virtual std::string stempelProjekt() const = 0;
    virtual std::string stempelZeichner() const = 0;
    virtual std::optional<std::string> stempelFarbeHex() const { return std::nullopt; }
};
class LeereStempelQuelle final : public PlanStempelQuelle {
public:
    std::string stempelProjekt() const override { return {}; }
    std::string stempelZeichner() const override { return {}; }
};

struct PlanEinstellungen {
    // Every field from its argument; the section starts as none (set it afterwards on a section sheet).
    PlanEinstellungen(Blattformat blattformat, Ausrichtung ausrichtung, Massstab massstab, bool einpassen,
                      std::optional<UUID> geschossId, std::string titel, std::string projekt,
                      std::string zeichner, std::string datum, bool nordpfeilAnzeigen,
                      double nordpfeilWinkelGrad, std::optional<std::string> stempelFarbeHex,
                      PlanInhaltArt planArt, Himmelsrichtung ansichtRichtung,
                      std::optional<std::vector<CADPlanFenster>> fenster,
                      std::optional<UUID> fortschrittStandId);

    Blattformat blattformat;
    Ausrichtung ausrichtung;
    Massstab massstab;
    bool einpassen;
    std::optional<UUID> geschossId;
    std::string titel;
    std::string projekt;
    std::string zeichner;
    std::string datum;
    bool nordpfeilAnzeigen;
    double nordpfeilWinkelGrad;
    std::optional<std::string> stempelFarbeHex;
    std::optional<UUID> schnittId;
    PlanInhaltArt planArt;
    Himmelsrichtung ansichtRichtung;
    std::optional<std::vector<CADPlanFenster>> fenster;
    std::optional<UUID> fortschrittStandId;

    // Asks the source once each for project, drawer and colour; north angle 0, a floor plan seen from
    // the north, no section, viewports or progress state.
    static PlanEinstellungen ausQuelle(const PlanStempelQuelle& quelle, Blattformat blattformat,
                                       Ausrichtung ausrichtung, Massstab massstab, bool einpassen,
                                       std::optional<UUID> geschossId, std::string titel, std::string datum,
                                       bool nordpfeilAnzeigen);

    // Today in the local time zone as "dd.MM.yyyy".
    static std::string heutigesDatum();

    // Portrait size, or swapped (long side across) for quer.
    std::pair<double, double> blattGroesseMm() const;
    std::pair<double, double> blattGroessePt() const;

    bool operator==(const PlanEinstellungen&) const = default;
};

json::JSONValue kodiereJSON(const CADPlanFenster& f, const JSONPfad& pfad);
// Strict: a scale other than 20, 50, 100 or 200 fails.
CADPlanFenster dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                             std::type_identity<CADPlanFenster>);
json::JSONValue kodiereJSON(const PlanEinstellungen& e, const JSONPfad& pfad);
// Unknown enumeration texts and scales take their defaults; a viewport with an unknown scale is
// dropped with a log entry so that one bad viewport does not lose the sheet; wrong JSON types fail.
PlanEinstellungen dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                std::type_identity<PlanEinstellungen>);

} // namespace kelvo::cad
