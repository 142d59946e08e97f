// Wall type commands: create a layered type, replace its layers, assign it to walls. A wall that takes
// a type, or whose type changes its layers, takes the type's total thickness.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace {

// Layers not > 0 mm thick (NaN included) are dropped; the others keep their order and fields.
std::vector<CADWandSchicht> gefiltert(const std::vector<CADWandSchicht>& schichten) {
    std::vector<CADWandSchicht> out;
    std::copy_if(schichten.begin(), schichten.end(), std::back_inserter(out),
                 [](const CADWandSchicht& s) { return s.dickeMm > 0; });
    return out;
}

} // namespace

// Needs a name that is not empty after stripping and at least one layer thicker than 0 mm. Both
// are checked before the change is opened, so a refused call leaves no undo step. Names are not
// compared with those of existing types, so two types may share one.
std::optional<CADWandTyp>
CADWerkzeugController::wandtypAnlegen(const std::string& name, const std::vector<CADWandSchicht>& schichten) {
    auto liste = gefiltert(schichten);
    std::string neuerName(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (liste.empty() || neuerName.empty()) return std::nullopt;
    CADWandTyp typ(UUID::generate(), std::move(neuerName), std::move(liste));
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The list is optional and is absent until the first type; wandtypLoeschen removes it again
    // with the last one.
    if (!d.wandtypen) d.wandtypen.emplace();
    d.wandtypen->push_back(typ);
    schritt.push("cad.schritt.wandtyp");
    return typ;
}

// Replaces the layers of one type and carries the new total to each wall that refers to it, all in
// one undo step. An unknown id, or a list in which no layer is thicker than 0 mm, changes nothing.
void CADWerkzeugController::wandtypAendern(const UUID& id, const std::vector<CADWandSchicht>& schichten) {
    auto liste = gefiltert(schichten);
    if (liste.empty() || !dokument().wandtypen) return;
    const auto& typen = *dokument().wandtypen;
    const auto it = std::find_if(typen.begin(), typen.end(), [&](const CADWandTyp& t) { return t.id == id; });
    if (it == typen.end()) return;
    // The iterator belongs to the published list and must not be used on the working copy. The
    // position holds in both, because the copy is staged from the same document.
    const auto index = static_cast<std::size_t>(it - typen.begin());
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADWandTyp& typ = d.wandtypen->bearbeiten(index);
    typ.schichten = std::move(liste);
    // Must come after the layers are replaced, or the walls would get the old total. Layers of
    // 175, 0 and 15 mm leave 175 and 15, so the walls become 190 mm thick.
    const double gesamt = typ.gesamtdickeMm();
    // A wall without a type has an empty wandtypId, which never equals an id, so it is left alone.
    const bool betroffen =
        std::any_of(d.waende.begin(), d.waende.end(), [&](const Wand& w) { return w.wandtypId == id; });
    if (betroffen) {
        CADDokumentOperationen::aendereWenn<Wand>(
            d, [&](const Wand& w) { return w.wandtypId == id; }, [&](Wand& w) { w.dicke = gesamt; },
            CADDokumentOperationen::geprueft);
    }
    // Unchanged layers still reset drifted walls to the type's total; it was decided that a call
    // changing nothing at all takes no undo step.
    schritt.pushWennGeaendert("cad.schritt.wandtyp");
}

// Without a typId the listed walls lose their type. An id that names no type ends the call before
// anything is staged.
void CADWerkzeugController::wandtypZuweisen(std::optional<UUID> typId, const std::vector<UUID>& anWaende) {
    std::optional<double> dicke;
    if (typId) {
        const CADWandTyp* typ = dokument().wandtyp(*typId);
        if (!typ) return;
        dicke = typ->gesamtdickeMm();
    }
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // Ids that match no wall are ignored, and an id listed twice has no further effect.
    const auto gemeint = [&](const Wand& w) {
        return std::find(anWaende.begin(), anWaende.end(), w.id) != anWaende.end();
    };
    if (std::any_of(d.waende.begin(), d.waende.end(), gemeint)) {
        CADDokumentOperationen::aendereWenn<Wand>(
            d, gemeint,
            [&](Wand& w) {
                w.wandtypId = typId;
                // Taking the type away leaves the thickness: a wall that got 190 mm from its type
                // stays 190 mm thick.
                if (dicke) w.dicke = *dicke;
            },
            CADDokumentOperationen::geprueft);
    }
    // Decided: no undo step when no wall changes (no listed wall, or all of them have the type).
    schritt.pushWennGeaendert("cad.schritt.wandtyp");
}

void CADWerkzeugController::wandtypUmbenennen(const UUID& id, const std::string& name) {
    const std::string neuerName(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (neuerName.empty() || !dokument().wandtypen) return;
    const auto& typen = *dokument().wandtypen;
    const auto it = std::find_if(typen.begin(), typen.end(), [&](const CADWandTyp& t) { return t.id == id; });
    // The stripped name is compared, so a difference that stripping removes counts as no change.
    // Past this point the name does differ, which is why a plain push is enough below.
    if (it == typen.end() || it->name == neuerName) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.wandtypen->bearbeiten(static_cast<std::size_t>(it - typen.begin())).name = neuerName;
    schritt.push("cad.schritt.wandtyp");
}

// Makes a type with a single layer from the wall's own material and thickness, then assigns it to
// that wall. Both happen in one step, so a single undo takes back type and assignment together.
std::optional<CADWandTyp> CADWerkzeugController::wandtypAusWandAnlegen(const UUID& wandId,
                                                                       const std::string& name) {
    const Wand* wand = dokument().wand(wandId);
    if (!wand) return std::nullopt;
    std::string neuerName(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (neuerName.empty()) return std::nullopt;
    CADWandTyp typ(UUID::generate(), std::move(neuerName),
                   {CADWandSchicht{wand->material, wand->dicke, wand->materialId}});
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    if (!d.wandtypen) d.wandtypen.emplace();
    d.wandtypen->push_back(typ);
    for (std::size_t i = 0; i < d.waende.size(); ++i) {
        if (d.waende[i].id == wandId) {
            // Only the reference is set. The thickness already fits: a 240 mm wall gives one 240
            // mm layer.
            CADDokumentOperationen::aendereAn<Wand>(
                d, i, [&](Wand& w) { w.wandtypId = typ.id; }, CADDokumentOperationen::geprueft);
            break;
        }
    }
    schritt.push("cad.schritt.wandtyp");
    return typ;
}

void CADWerkzeugController::wandtypLoeschen(const UUID& id) {
    if (!dokument().wandtyp(id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The walls let go of the type but keep their thickness. This belongs to the same step as the
    // removal, so the published document never has a wall referring to the deleted type.
    CADDokumentOperationen::aendereWenn<Wand>(
        d, [&](const Wand& w) { return w.wandtypId == id; }, [](Wand& w) { w.wandtypId.reset(); },
        CADDokumentOperationen::geprueft);
    // The list exists here, since the lookup at the top found the type in the document.
    d.wandtypen->entferneWenn([&](const CADWandTyp& t) { return t.id == id; });
    // An empty list is dropped, so having no types is stored in one form only.
    if (d.wandtypen->empty()) d.wandtypen.reset();
    schritt.push("cad.schritt.wandtyp");
}

} // namespace kelvo::cad
