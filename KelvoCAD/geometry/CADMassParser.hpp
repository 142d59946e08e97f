// Typed lengths: units, decimals, fractions, sums of measures and arithmetic, to millimetres.
#pragma once

#include "KelvoCAD/model/CADVorlagenWerte.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kelvo::cad {

// Why a typed length was refused; cases in their fixed order.
struct CADMassFehler {
    enum class Fall {
        unbekannteEinheit,
        leer,
        ungueltigeEingabe,
        doppelterOperator,
        unerwartetesEnde,
        klammerfehler,
        einheitOhneZahl,
        mehrfacheEinheit,
        divisionDurchNull,
        bruchNennerNull,
        einheitenMultiplikation,
        negativesErgebnis,
        mehrdeutigeZahlenfolge,
    };
    CADMassFehler(Fall fall, std::string wort)
        : fall(fall)
        , wort(std::move(wort)) {}

    Fall fall;
    // The letter run as typed; only for unbekannteEinheit.
    std::string wort;

    static CADMassFehler unbekannteEinheit(std::string wort) {
        return {Fall::unbekannteEinheit, std::move(wort)};
    }
    bool operator==(const CADMassFehler&) const = default;
};

// Either a length in millimetres (finite, never negative) or the error.
class CADMassErgebnis {
public:
    static CADMassErgebnis alsMass(double millimeter) { return CADMassErgebnis(millimeter); }
    static CADMassErgebnis alsFehler(CADMassFehler fehler) { return CADMassErgebnis(std::move(fehler)); }
    static CADMassErgebnis alsFehler(CADMassFehler::Fall fall) {
        return CADMassErgebnis(CADMassFehler{fall, {}});
    }

    bool istMass() const { return wert_.index() == 0; }
    std::optional<double> mass() const {
        if (const double* v = std::get_if<double>(&wert_)) return *v;
        return std::nullopt;
    }
    std::optional<CADMassFehler> fehler() const {
        if (const auto* f = std::get_if<CADMassFehler>(&wert_)) return *f;
        return std::nullopt;
    }
    bool operator==(const CADMassErgebnis&) const = default;

private:
    explicit CADMassErgebnis(double v)
        : wert_(v) {}
    explicit CADMassErgebnis(CADMassFehler f)
        : wert_(std::move(f)) {}
    std::variant<double, CADMassFehler> wert_;
};

namespace CADMassParser {

// A bare number takes the default unit. Text is UTF-8; pure and thread-safe.
CADMassErgebnis millimeter(std::string_view text, CADVorlagenWerte::Einheiten einheitenStandard);

// As millimeter, but a trailing unit may apply to a whole product ("2*3 m" is 6000).
CADMassErgebnis millimeterMitErgebnisEinheit(std::string_view text,
                                             CADVorlagenWerte::Einheiten einheitenStandard);

} // namespace CADMassParser

} // namespace kelvo::cad
