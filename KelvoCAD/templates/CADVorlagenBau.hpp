// Starter documents: a flat, a house, a workshop, a single room, or a piece of furniture or a print
// part, built by driving a fresh editing controller the way a user would, so generated walls, rooms and
// openings get the defaults and checks of drawn ones.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::cad {

namespace CADVorlagenBau {

enum class Art { wohnung, einfamilienhaus, werkstatt, einzelraum, tisch, regal, schrank, druckteil };

// "cad.vorlage.name." + the raw value.
std::string titelSchluessel(Art art);

// The user's measures; absent fields take the kind's default. Lengths in mm, area in m². Every field is
// given on construction (std::nullopt for "use the default").
struct Masse {
    std::optional<std::int64_t> zimmer;
    std::optional<double> flaecheM2;
    std::optional<std::int64_t> geschosse;
    std::optional<double> breite;
    std::optional<double> tiefe;
    std::optional<double> hoehe; // wall height for buildings, object height otherwise

    Masse(std::optional<std::int64_t> zimmer, std::optional<double> flaecheM2,
          std::optional<std::int64_t> geschosse, std::optional<double> breite, std::optional<double> tiefe,
          std::optional<double> hoehe)
        : zimmer(zimmer)
        , flaecheM2(flaecheM2)
        , geschosse(geschosse)
        , breite(breite)
        , tiefe(tiefe)
        , hoehe(hoehe) {}

    bool operator==(const Masse&) const = default;
};

struct Ausstattung {
    bool tuerenFensterAutomatisch;
    bool moebelPlatzhalter;
    bool raumnamen;
    bool sektionaltor; // workshop only, and only with tuerenFensterAutomatisch

    Ausstattung(bool tuerenFensterAutomatisch, bool moebelPlatzhalter, bool raumnamen, bool sektionaltor)
        : tuerenFensterAutomatisch(tuerenFensterAutomatisch)
        , moebelPlatzhalter(moebelPlatzhalter)
        , raumnamen(raumnamen)
        , sektionaltor(sektionaltor) {}

    bool operator==(const Ausstattung&) const = default;
};

// The flat's unscaled clear floor area in m² for 1, 2 and any other number of rooms.
double vorgabeFlaecheWohnung(std::int64_t zimmer);
// Sum of the clear floor areas of all rooms in m².
double gesamtflaeche(const CADDocument& dokument);

} // namespace CADVorlagenBau

// A refused measure; thrown before anything is drawn.
class CADVorlagenBauFehler : public KelvoError {
public:
    enum class Kind { zimmerzahlUngueltig, geschosszahlUngueltig, flaecheUngueltig, masseUngueltig };
    // The measure a masse refusal is about, so a caller can name the option it came from.
    enum class Mass { breite, tiefe, hoehe };

    static CADVorlagenBauFehler zimmerzahl(std::int64_t anzahl);
    static CADVorlagenBauFehler geschosszahl(std::int64_t anzahl);
    static CADVorlagenBauFehler flaeche(double m2);
    static CADVorlagenBauFehler masse(Mass mass, double minimumMm);

    // "cad.vorlage.fehler.zimmer", ".geschosse", ".flaeche", ".masse".
    std::string_view schluessel() const;
    // The key's text filled with the count or the area.
    std::string meldung() const;
    std::string userText() const override { return meldung(); }

    Kind kind;
    std::int64_t anzahl = 0;  // zimmerzahl, geschosszahl
    double flaecheM2 = 0;     // flaeche
    Mass mass = Mass::breite; // masse
    double minimumMm = 0;     // masse: the smallest value the kind takes

    // Same kind and the same count or area; which measure and its limit only word the message, so
    // two refused measures are the same refusal.
    bool operator==(const CADVorlagenBauFehler& o) const {
        return kind == o.kind && anzahl == o.anzahl && flaecheM2 == o.flaecheM2;
    }

private:
    CADVorlagenBauFehler(Kind kind, std::int64_t anzahl, double flaecheM2);
};

namespace CADVorlagenBau {

// Builds the starter document titled by the kind; throws CADVorlagenBauFehler. Logs
// "cad_vorlage_erzeugt" with the numbers of walls, rooms and bodies.
CADDocument erzeuge(Art art, const Masse& masse, const Ausstattung& ausstattung);

} // namespace CADVorlagenBau

template <> struct CADEnumTexte<CADVorlagenBau::Art> {
    static constexpr std::string_view name = "CADVorlagenBau.Art";
    static constexpr std::array<std::pair<CADVorlagenBau::Art, std::string_view>, 8> faelle{{
        {CADVorlagenBau::Art::wohnung, "wohnung"},
        {CADVorlagenBau::Art::einfamilienhaus, "einfamilienhaus"},
        {CADVorlagenBau::Art::werkstatt, "werkstatt"},
        {CADVorlagenBau::Art::einzelraum, "einzelraum"},
        {CADVorlagenBau::Art::tisch, "tisch"},
        {CADVorlagenBau::Art::regal, "regal"},
        {CADVorlagenBau::Art::schrank, "schrank"},
        {CADVorlagenBau::Art::druckteil, "druckteil"},
    }};
};

} // namespace kelvo::cad
