// Dormers: field table, JSON form and the document's dormers.
#include "KelvoCAD/model/CADGaube.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad {

namespace {
// Serves writing and comparison. dekodiereJSON names the same keys again by hand, so a new member
// has to be added here, there and in the constructor; left out here, it would be neither written
// nor compared.
const auto& tabelle() {
    using namespace cadjson;
    using G = CADGaube;
    static const auto t =
        std::make_tuple(pflicht("id", &G::id), pflicht("dachId", &G::dachId), pflicht("ebeneId", &G::ebeneId),
                        pflicht("name", &G::name), pflicht("typ", &G::typ), pflicht("uMitte", &G::uMitte),
                        pflicht("wMitte", &G::wMitte), pflicht("breite", &G::breite),
                        pflicht("tiefe", &G::tiefe), pflicht("hoehe", &G::hoehe));
    return t;
}
} // namespace

CADGaube::CADGaube(UUID id, UUID dachId, UUID ebeneId, std::string name, Typ typ, double uMitte,
                   double wMitte, double breite, double tiefe, double hoehe)
    : id(id)
    , dachId(dachId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , typ(typ)
    , uMitte(uMitte)
    , wMitte(wMitte)
    , breite(breite)
    , tiefe(tiefe)
    , hoehe(hoehe) {}

// Compares through the table, so two dormers are equal when the members listed there are.
bool CADGaube::operator==(const CADGaube& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADGaube& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, tabelle(), pfad);
}
CADGaube dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGaube>) {
    using namespace cadjson;
    // The object is borrowed from v, while the values read from it are held in locals until all
    // ten are known; a failure on the way leaves no half-filled dormer.
    const auto& o = alsObjekt(v, pfad);
    // One member after the other, so that the first one wrong in the stored order is the one named.
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID dachId = pflichtGlied<UUID>(o, "dachId", pfad);
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    std::string name = pflichtGlied<std::string>(o, "name", pfad);
    const auto typ = pflichtGlied<CADGaube::Typ>(o, "typ", pfad);
    const double uMitte = pflichtGlied<double>(o, "uMitte", pfad);
    const double wMitte = pflichtGlied<double>(o, "wMitte", pfad);
    const double breite = pflichtGlied<double>(o, "breite", pfad);
    const double tiefe = pflichtGlied<double>(o, "tiefe", pfad);
    const double hoehe = pflichtGlied<double>(o, "hoehe", pfad);
    // The members are read into locals first because C++ does not fix the order in which function
    // arguments are evaluated; reading them inside this call would leave open which faulty member
    // is reported.
    return CADGaube(id, dachId, ebeneId, std::move(name), typ, uMitte, wMitte, breite, tiefe, hoehe);
}

std::vector<CADGaube> alleGauben(const CADDocument& dokument) {
    return listenzugriff::alle<CADGaube>(dokument.gauben);
}

std::optional<CADGaube> gaube(const CADDocument& dokument, const UUID& id) {
    // The list is a temporary that lives until the loop ends, so moving the match out of it leaves
    // the document's own dormer untouched.
    for (CADGaube& g : alleGauben(dokument))
        if (g.id == id) return std::move(g);
    return std::nullopt;
}

} // namespace kelvo::cad
