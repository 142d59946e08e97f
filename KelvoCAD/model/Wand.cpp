// Wall record: field table and JSON form.

#include "KelvoCAD/model/Wand.hpp"

#include "KelvoCAD/model/CADGanzeZuweisung.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "KelvoCAD/model/CADJSONAufbau.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

namespace kelvo::cad {

namespace {
// An unknown cut style is repaired to "vollwand"; a non-string still fails.
std::string liesSchnittstil(const json::JSONValue& v, const JSONPfad& pfad) {
    auto s = cadjson::Codec<std::string>::dekodiere(v, pfad);
    // The field is a plain string, so this check is what keeps a style unknown to CADSchnittstil
    // from entering a wall that is read.
    if (!ausText<CADSchnittstil>(s)) return std::string(text(CADSchnittstil::vollwand));
    return s;
}

const auto& tabelle() {
    using namespace cadjson;
    auto schnittstil = vorgabe("schnittstil", &Wand::schnittstil,
                               [] { return std::string(text(CADSchnittstil::vollwand)); });
    // Must be set before the tuple below is built, because make_tuple copies the entry. The static
    // tuple is made on the first call only, so a later change to the local entry would have no
    // effect.
    schnittstil.leser = liesSchnittstil;
    // Without the id, which is fixed when the wall is made.
    static const auto t =
        std::make_tuple(pflicht("geschossId", &Wand::geschossId), pflicht("ebeneId", &Wand::ebeneId),
                        pflicht("achseStart", &Wand::achseStart), pflicht("achseEnde", &Wand::achseEnde),
                        vorgabe("dicke", &Wand::dicke, [] { return 200.0; }),
                        vorgabe("hoehe", &Wand::hoehe, [] { return 2800.0; }),
                        vorgabe("ausrichtung", &Wand::ausrichtung, [] { return WandAusrichtung::mittig; }),
                        vorgabe("material", &Wand::material, [] { return std::string(); }), schnittstil,
                        optional("schnittMusterId", &Wand::schnittMusterId),
                        optional("materialId", &Wand::materialId), optional("wandtypId", &Wand::wandtypId),
                        optional("basisVersatz", &Wand::basisVersatz), optional("zustand", &Wand::zustand));
    return t;
}

} // namespace

Wand::Wand(UUID id, UUID geschossId, UUID ebeneId, CADPoint achseStart, CADPoint achseEnde, double dicke,
           double hoehe, WandAusrichtung ausrichtung, std::string material, std::string schnittstil,
           std::optional<UUID> schnittMusterId, std::optional<UUID> materialId, std::optional<UUID> wandtypId,
           std::optional<double> basisVersatz, std::optional<CADBauteilZustand> zustand)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , achseStart(achseStart)
    , achseEnde(achseEnde)
    , dicke(dicke)
    , hoehe(hoehe)
    , ausrichtung(ausrichtung)
    , material(std::move(material))
    , schnittstil(std::move(schnittstil))
    , schnittMusterId(schnittMusterId)
    , materialId(materialId)
    , wandtypId(wandtypId)
    , basisVersatz(basisVersatz)
    , zustand(zustand) {}

// A whole wall takes the place of another, its id with it; the id alone is never written.
Wand& Wand::operator=(const Wand& o) {
    // The const id rules out the implicit assignment. The copy is made first and then moved in by
    // the other operator, so if copying a string throws, this wall is still unchanged.
    if (this != &o) *this = Wand(o);
    return *this;
}
Wand& Wand::operator=(Wand&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}

Wand Wand::mitId(UUID neu) const {
    // Passes every field but the id by hand. The last five parameters have defaults, so one
    // forgotten here would still compile and the new wall would silently lose that value.
    return Wand(neu, geschossId, ebeneId, achseStart, achseEnde, dicke, hoehe, ausrichtung, material,
                schnittstil, schnittMusterId, materialId, wandtypId, basisVersatz, zustand);
}

double Wand::achsenlaenge() const {
    // An axis from (0, 0) to (3000, 4000) gives 5000; coinciding ends give 0.
    return std::hypot(achseEnde.x - achseStart.x, achseEnde.y - achseStart.y);
}

bool Wand::operator==(const Wand& o) const {
    // The id is compared on its own because the table leaves it out; without this, two walls
    // differing only in id would count as equal.
    return id == o.id && cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const Wand& w, const JSONPfad& pfad) {
    // The table has no id entry, so the id needs a writer that adds it to the table's members.
    return cadjson::kodiereMitIdVorn(w, tabelle(), pfad);
}
Wand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Wand>) {
    // The id is const and cannot be filled in later, so it has to be read before the wall is
    // constructed. The table's entries follow the constructor's parameters after the id; keep both
    // in step when adding a field.
    return cadjson::dekodiereNeuMitId<Wand>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
