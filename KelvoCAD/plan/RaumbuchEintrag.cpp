/*
 * Converts a room schedule row to and from JSON by means of one field table. The table pairs each
 * JSON key with a member pointer, and both kodiereJSON and dekodiereJSON hand it to the generic
 * object functions, so the two directions cannot drift apart. A new field needs an entry there as
 * well as a place in the constructor.
 */
#include "KelvoCAD/plan/RaumbuchEintrag.hpp"

namespace kelvo::cad {

namespace {

using namespace cadjson;
using E = RaumbuchEintrag;

// Built on the first call and shared afterwards. The return type is deduced, so the definition
// must stand above its users. Keys are separate strings: renaming a member leaves the JSON
// unchanged, while renaming a key breaks reading of rows already stored. The five vorgabe entries
// each carry a function making their default, 0 or an empty text, and its result type matches the
// field, hence the explicit std::int64_t.
const auto& tabelle() {
    static const auto t = std::make_tuple(
        pflicht("nummer", &E::nummer), pflicht("name", &E::name), pflicht("geschoss", &E::geschoss),
        pflicht("flaecheQm", &E::flaecheQm), pflicht("umfangM", &E::umfangM),
        pflicht("lichteHoeheM", &E::lichteHoeheM), pflicht("volumenQbm", &E::volumenQbm),
        optional("hinweis", &E::hinweis), pflicht("ermittlung", &E::ermittlung),
        pflicht("nutzung", &E::nutzung), pflicht("bodenbelag", &E::bodenbelag),
        pflicht("flaecheDin277Qm", &E::flaecheDin277Qm), pflicht("flaecheWoflvQm", &E::flaecheWoflvQm),
        vorgabe("flaecheBgfQm", &E::flaecheBgfQm, [] { return 0.0; }),
        vorgabe("ermittlungGrenze", &E::ermittlungGrenze, [] { return std::string(); }),
        vorgabe("fussbodenMm", &E::fussbodenMm, [] { return 0.0; }),
        vorgabe("offeneAufgaben", &E::offeneAufgaben, [] { return std::int64_t{0}; }),
        vorgabe("letztesFoto", &E::letztesFoto, [] { return std::string(); }));
    return t;
}

} // namespace

json::JSONValue kodiereJSON(const RaumbuchEintrag& e, const JSONPfad& pfad) {
    return kodiereObjekt(e, tabelle(), pfad);
}

// Stores the arguments as given, without checking or rounding. Inside the parentheses a name means
// the parameter, outside them the member; texts arrive by value and are moved, so a parameter must
// not be read again after its initialiser.
RaumbuchEintrag::RaumbuchEintrag(std::string nummer, std::string name, std::string geschoss, double flaecheQm,
                                 double umfangM, double lichteHoeheM, double volumenQbm,
                                 std::optional<std::string> hinweis, FlaechenErmittlung ermittlung,
                                 std::string nutzung, std::string bodenbelag, double flaecheDin277Qm,
                                 double flaecheWoflvQm, double flaecheBgfQm, std::string ermittlungGrenze,
                                 double fussbodenMm, std::int64_t offeneAufgaben, std::string letztesFoto)
    : nummer(std::move(nummer))
    , name(std::move(name))
    , geschoss(std::move(geschoss))
    , flaecheQm(flaecheQm)
    , umfangM(umfangM)
    , lichteHoeheM(lichteHoeheM)
    , volumenQbm(volumenQbm)
    , hinweis(std::move(hinweis))
    , ermittlung(ermittlung)
    , nutzung(std::move(nutzung))
    , bodenbelag(std::move(bodenbelag))
    , flaecheDin277Qm(flaecheDin277Qm)
    , flaecheWoflvQm(flaecheWoflvQm)
    , flaecheBgfQm(flaecheBgfQm)
    , ermittlungGrenze(std::move(ermittlungGrenze))
    , fussbodenMm(fussbodenMm)
    , offeneAufgaben(offeneAufgaben)
    , letztesFoto(std::move(letztesFoto)) {}

// The unnamed last parameter only selects the overload for this type, as overloads cannot differ
// by return type alone.
RaumbuchEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<RaumbuchEintrag>) {
    // Starts from a default row that the table then fills in place; a member without a table entry
    // would silently keep its initial value.
    RaumbuchEintrag neu{};
    dekodiereObjekt(v, neu, tabelle(), pfad);
    return neu;
}

} // namespace kelvo::cad
