/*
 * Provides sheet sizes, scales and display texts, and builds, writes and reads the settings of a
 * plan sheet with its viewports. The readers fetch members through a few small helpers that put a
 * default in place of a missing or null member and extend the path, so that an error can name the
 * member. The values then pass through the constructors, where viewport sizes are corrected. The
 * settings reader calls the viewport reader for each list element and drops those whose scale is
 * unknown.
 */
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cctype>
#include <cmath>
#include <ctime>

namespace kelvo::cad {

namespace {

using json::JSONValue;

// Treats a member holding null like a missing one; the helpers below rely on this, so both cases
// lead to the default.
const JSONValue* mitglied(const json::JSONObject& o, std::string_view name) {
    const JSONValue* m = o.get(name);
    return (m && !m->isNull()) ? m : nullptr;
}

// The default stands in only for a missing or null member. A present one goes to the codec, and an
// error thrown there passes through to the caller.
template <typename T>
T lies(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad, T vorgabe) {
    const JSONValue* m = mitglied(o, name);
    return m ? cadjson::Codec<T>::dekodiere(*m, pfad.kind(name)) : vorgabe;
}

// Keeps absence visible for callers that have to work out a replacement or tell "none" from a
// value.
template <typename T>
std::optional<T> liesOptional(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    const JSONValue* m = mitglied(o, name);
    if (!m) return std::nullopt;
    return cadjson::Codec<T>::dekodiere(*m, pfad.kind(name));
}

// Enumeration texts that name no case take the default instead of failing.
template <CADEnumMitTexten E>
E liesNachsichtig(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad, E vorgabe) {
    const JSONValue* m = mitglied(o, name);
    if (!m) return vorgabe;
    // Only an unknown text is forgiven. The member is first read as a string, and an error from
    // that step is not caught here.
    return ausText<E>(cadjson::Codec<std::string>::dekodiere(*m, pfad.kind(name))).value_or(vorgabe);
}

// Compares the number as stored, without rounding: 100.0 finds 1:100, while 100.5 finds nothing
// instead of being cut to 100.
std::optional<Massstab> massstabAusZahl(double n) {
    for (const Massstab m : alleMassstaebe)
        if (nenner(m) == n) return m;
    return std::nullopt;
}

double gueltigeGroesse(double wert, double ersatz) {
    return wert > 0 ? wert : ersatz; // NaN fails the comparison as well
}

} // namespace

std::string anzeige(Blattformat f) {
    std::string s(text(f));
    // toupper is undefined for negative values other than EOF, hence the detour through unsigned
    // char. "a4" becomes "A4".
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Width first, then height, for the upright sheet; turning it is left to blattGroesseMm.
std::pair<double, double> masseHochformatMm(Blattformat f) {
    switch (f) {
    case Blattformat::a4:
        return {210, 297};
    case Blattformat::a3:
        return {297, 420};
    case Blattformat::a2:
        return {420, 594};
    case Blattformat::a1:
        return {594, 841};
    }
    // Reached only by a value outside the enumeration, which is then measured as A4.
    return {210, 297};
}

// Gives nothing for a denominator that no scale has, such as 75; the nearest scale is not chosen.
std::optional<Massstab> massstabAusNenner(std::int64_t n) {
    for (const Massstab m : alleMassstaebe)
        if (nenner(m) == n) return m;
    return std::nullopt;
}

std::string anzeige(Massstab m) {
    return "1:" + std::to_string(nenner(m));
}

std::string anzeige(Himmelsrichtung r) {
    CADResources::bundle();
    // The key ends in the raw text of the direction, so changing that text also changes which
    // label is looked up.
    return ui::L10n::string("cad.richtung." + std::string(text(r)));
}

// A width or height that is zero, negative or NaN is replaced by 100 or 75, the same values the
// reader uses for missing members. The position is taken as given.
CADPlanFenster::CADPlanFenster(UUID id, Art art, double x, double y, double breite, double hoehe,
                               Massstab massstab, std::string titel)
    : id(id)
    , art(art)
    , x(x)
    , y(y)
    , breite(gueltigeGroesse(breite, 100))
    , hoehe(gueltigeGroesse(hoehe, 75))
    , massstab(massstab)
    , titel(std::move(titel)) {}

// schnittId is not among the parameters; whoever needs it assigns it after construction, as the
// JSON reader does.
PlanEinstellungen::PlanEinstellungen(Blattformat blattformat, Ausrichtung ausrichtung, Massstab massstab,
                                     bool einpassen, std::optional<UUID> geschossId, std::string titel,
                                     std::string projekt, std::string zeichner, std::string datum,
                                     bool nordpfeilAnzeigen, double nordpfeilWinkelGrad,
                                     std::optional<std::string> stempelFarbeHex, PlanInhaltArt planArt,
                                     Himmelsrichtung ansichtRichtung,
                                     std::optional<std::vector<CADPlanFenster>> fenster,
                                     std::optional<UUID> fortschrittStandId)
    : blattformat(blattformat)
    , ausrichtung(ausrichtung)
    , massstab(massstab)
    , einpassen(einpassen)
    , geschossId(geschossId)
    , titel(std::move(titel))
    , projekt(std::move(projekt))
    , zeichner(std::move(zeichner))
    , datum(std::move(datum))
    , nordpfeilAnzeigen(nordpfeilAnzeigen)
    , nordpfeilWinkelGrad(nordpfeilWinkelGrad)
    , stempelFarbeHex(std::move(stempelFarbeHex))
    , planArt(planArt)
    , ansichtRichtung(ansichtRichtung)
    , fenster(std::move(fenster))
    , fortschrittStandId(fortschrittStandId) {}

// Takes the stamp texts and colour from the source and fixes the rest: north arrow at angle 0, a
// floor plan, direction n, no viewport list and no progress state.
PlanEinstellungen PlanEinstellungen::ausQuelle(const PlanStempelQuelle& quelle, Blattformat blattformat,
                                               Ausrichtung ausrichtung, Massstab massstab, bool einpassen,
                                               std::optional<UUID> geschossId, std::string titel,
                                               std::string datum, bool nordpfeilAnzeigen) {
    // The source is asked in this order: project, drawer, colour.
    std::string projekt = quelle.stempelProjekt();
    // Separate locals keep that order; as arguments of a single call the three could be evaluated
    // in any order.
    std::string zeichner = quelle.stempelZeichner();
    std::optional<std::string> farbe = quelle.stempelFarbeHex();
    return PlanEinstellungen(blattformat, ausrichtung, massstab, einpassen, geschossId, std::move(titel),
                             std::move(projekt), std::move(zeichner), std::move(datum), nordpfeilAnzeigen, 0,
                             std::move(farbe), PlanInhaltArt::grundriss, Himmelsrichtung::n, std::nullopt,
                             std::nullopt);
}

std::string PlanEinstellungen::heutigesDatum() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    // Fills the local struct instead of the static one that localtime shares between callers.
    localtime_r(&jetzt, &t);
    char puffer[16];
    // Digits only, so the process locale plays no part.
    const std::size_t n = std::strftime(puffer, sizeof puffer, "%d.%m.%Y", &t);
    // n counts the characters without the terminator: ten for a date with a four-digit year, which
    // fits the buffer of 16. If the text did not fit, n would be 0 and the result empty.
    return std::string(puffer, n);
}

std::pair<double, double> PlanEinstellungen::blattGroesseMm() const {
    const auto [b, h] = masseHochformatMm(blattformat);
    // The table holds upright sizes, so landscape swaps them: A4 becomes 297 wide and 210 high.
    return ausrichtung == Ausrichtung::hoch ? std::pair{b, h} : std::pair{h, b};
}

std::pair<double, double> PlanEinstellungen::blattGroessePt() const {
    const auto [b, h] = blattGroesseMm();
    return {b * punkteProMillimeter, h * punkteProMillimeter};
}

json::JSONValue kodiereJSON(const CADPlanFenster& f, const JSONPfad& pfad) {
    using namespace cadjson;
    json::JSONObject o;
    o.set("id", Codec<UUID>::kodiere(f.id, pfad));
    o.set("art", JSONValue(std::string(text(f.art))));
    o.set("x", Codec<double>::kodiere(f.x, pfad.kind("x")));
    o.set("y", Codec<double>::kodiere(f.y, pfad.kind("y")));
    o.set("breite", Codec<double>::kodiere(f.breite, pfad.kind("breite")));
    o.set("hoehe", Codec<double>::kodiere(f.hoehe, pfad.kind("hoehe")));
    // Written as the bare denominator, 100 for 1:100, which is the form massstabAusZahl looks up
    // when reading.
    o.set("massstab", JSONValue::integer(nenner(f.massstab)));
    o.set("titel", JSONValue(f.titel));
    return JSONValue(std::move(o));
}

CADPlanFenster dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                             std::type_identity<CADPlanFenster>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // A viewport stored without an id gets a new one at every reading, so two readings of the same
    // text differ in it.
    const UUID id = liesOptional<UUID>(o, "id", pfad).value_or(UUID::generate());
    const auto art = liesNachsichtig(o, "art", pfad, CADPlanFenster::Art::grundriss);
    const double x = lies<double>(o, "x", pfad, 20);
    const double y = lies<double>(o, "y", pfad, 60);
    const double breite = lies<double>(o, "breite", pfad, 100);
    const double hoehe = lies<double>(o, "hoehe", pfad, 75);
    Massstab massstab = Massstab::m1_100;
    // A missing scale means 1:100, but a present number that matches no scale is an error. The
    // settings reader recognises this error by its kind and path, so both have to stay in step
    // with the check there.
    if (const auto n = liesOptional<double>(o, "massstab", pfad)) {
        const auto m = massstabAusZahl(*n);
        if (!m)
            fehler(CADJSONFehler::Kind::wertUngueltig, pfad.kind("massstab"),
                   "the viewport scale is not 20, 50, 100 or 200");
        // Relies on fehler leaving by an exception, since m would be empty here otherwise.
        massstab = *m;
    }
    // The constructor still corrects the sizes, so a stored width of 0 ends up as 100.
    return CADPlanFenster(id, art, x, y, breite, hoehe, massstab, lies<std::string>(o, "titel", pfad, ""));
}

json::JSONValue kodiereJSON(const PlanEinstellungen& e, const JSONPfad& pfad) {
    using namespace cadjson;
    json::JSONObject o;
    o.set("blattformat", JSONValue(std::string(text(e.blattformat))));
    o.set("ausrichtung", JSONValue(std::string(text(e.ausrichtung))));
    o.set("massstab", JSONValue::integer(nenner(e.massstab)));
    o.set("einpassen", JSONValue(e.einpassen));
    // Optional members without a value are left out rather than written as null; the reader takes
    // both as none.
    if (e.geschossId) o.set("geschossId", Codec<UUID>::kodiere(*e.geschossId, pfad));
    o.set("titel", JSONValue(e.titel));
    o.set("projekt", JSONValue(e.projekt));
    o.set("zeichner", JSONValue(e.zeichner));
    o.set("datum", JSONValue(e.datum));
    o.set("nordpfeilAnzeigen", JSONValue(e.nordpfeilAnzeigen));
    o.set("nordpfeilWinkelGrad",
          Codec<double>::kodiere(e.nordpfeilWinkelGrad, pfad.kind("nordpfeilWinkelGrad")));
    if (e.stempelFarbeHex) o.set("stempelFarbeHex", JSONValue(*e.stempelFarbeHex));
    if (e.schnittId) o.set("schnittId", Codec<UUID>::kodiere(*e.schnittId, pfad));
    if (e.planArt != PlanInhaltArt::grundriss) o.set("planArt", JSONValue(std::string(text(e.planArt))));
    // The direction is kept only for an elevation. One set on a floor plan is not written and
    // comes back as n, the reader's default.
    if (e.planArt == PlanInhaltArt::ansicht && e.ansichtRichtung != Himmelsrichtung::n)
        o.set("ansichtRichtung", JSONValue(std::string(text(e.ansichtRichtung))));
    // An empty list is still written, which keeps it distinct from having no list.
    if (e.fenster)
        o.set("fenster", Codec<std::vector<CADPlanFenster>>::kodiere(*e.fenster, pfad.kind("fenster")));
    if (e.fortschrittStandId) o.set("fortschrittStandId", Codec<UUID>::kodiere(*e.fortschrittStandId, pfad));
    return JSONValue(std::move(o));
}

PlanEinstellungen dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                std::type_identity<PlanEinstellungen>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    const auto blattformat = liesNachsichtig(o, "blattformat", pfad, Blattformat::a4);
    const auto ausrichtung = liesNachsichtig(o, "ausrichtung", pfad, Ausrichtung::quer);
    Massstab massstab = Massstab::m1_50;
    // More lenient than the viewport reader: a scale of 75 falls back to 1:50 here instead of
    // failing.
    if (const auto n = liesOptional<double>(o, "massstab", pfad))
        massstab = massstabAusZahl(*n).value_or(Massstab::m1_50);
    const bool einpassen = lies<bool>(o, "einpassen", pfad, false);
    auto geschossId = liesOptional<UUID>(o, "geschossId", pfad);
    auto titel = lies<std::string>(o, "titel", pfad, "");
    auto projekt = lies<std::string>(o, "projekt", pfad, "");
    auto zeichner = lies<std::string>(o, "zeichner", pfad, "");
    // Stays optional until construction, so today's date is used only when the member is missing
    // or null; a stored empty text remains empty.
    auto datum = liesOptional<std::string>(o, "datum", pfad);
    const bool nordpfeilAnzeigen = lies<bool>(o, "nordpfeilAnzeigen", pfad, true);
    const double nordpfeilWinkelGrad = lies<double>(o, "nordpfeilWinkelGrad", pfad, 0);
    auto stempelFarbeHex = liesOptional<std::string>(o, "stempelFarbeHex", pfad);
    auto schnittId = liesOptional<UUID>(o, "schnittId", pfad);
    const auto planArt = liesNachsichtig(o, "planArt", pfad, PlanInhaltArt::grundriss);
    const auto ansichtRichtung = liesNachsichtig(o, "ansichtRichtung", pfad, Himmelsrichtung::n);
    std::optional<std::vector<CADPlanFenster>> fenster;
    if (const JSONValue* m = mitglied(o, "fenster")) {
        const JSONPfad fp = pfad.kind("fenster");
        const auto& a = alsArray(*m, fp);
        std::vector<CADPlanFenster> liste;
        // With viewport scales 100, 75 and 50, the elements 0 and 2 are kept and the log names
        // element 1. The path uses the index in the stored array, so earlier omissions do not
        // shift it.
        for (std::size_t i = 0; i < a.size(); ++i) {
            try {
                liste.push_back(Codec<CADPlanFenster>::dekodiere(a[i], fp.element(i)));
            } catch (const CADJSONFehler& f) {
                // Only an invalid value at exactly this element's scale is skipped. Any other
                // error in a viewport is rethrown unchanged and ends the reading of the whole
                // settings.
                if (f.kind != CADJSONFehler::Kind::wertUngueltig ||
                    f.pfad != fp.element(i).kind("massstab").text())
                    throw;
                diagnostics::KelvoLog::shared().warning("cad_planfenster_uebersprungen",
                                                        {{"pfad", f.pfad}, {"grund", f.beschreibung}});
            }
        }
        // Set even if every element was skipped, so the result is then an empty list and not
        // "none".
        fenster = std::move(liste);
    }
    auto fortschrittStandId = liesOptional<UUID>(o, "fortschrittStandId", pfad);
    PlanEinstellungen e(blattformat, ausrichtung, massstab, einpassen, geschossId, std::move(titel),
                        std::move(projekt), std::move(zeichner),
                        datum ? std::move(*datum) : PlanEinstellungen::heutigesDatum(), nordpfeilAnzeigen,
                        nordpfeilWinkelGrad, std::move(stempelFarbeHex), planArt, ansichtRichtung,
                        std::move(fenster), fortschrittStandId);
    // Assigned separately because the constructor does not take it; without this line a stored
    // section id would be lost on reading.
    e.schnittId = schnittId;
    return e;
}

} // namespace kelvo::cad
