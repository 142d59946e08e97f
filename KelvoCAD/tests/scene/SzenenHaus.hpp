// A small house for the scene tests: one element of each kind on the ground floor, an upper storey
// with one wall, a second layer "zwei" for hiding single elements, and one mesh reference.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

namespace szenentest {

using namespace kelvo;
using namespace kelvo::cad;

// Builds the shared document for the scene tests and keeps the ids by which they hide storeys and
// layers. The wall helper fixes everything but storey, layer and axis; the house function fills
// the lists of a new document one after the other. The tests read elements by index, so order and
// number of the elements are part of what they expect.
struct Haus {
    CADDocument d = testhilfen::leeresDokument();
    UUID eg, og, ebene, zwei;
};

inline Wand wand(const UUID& geschoss, const UUID& ebene, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), geschoss, ebene, a, b, 240, 2750, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

inline Haus haus() {
    Haus h;
    h.d = CADDocument::neu("Haus");
    h.eg = h.d.geschosse[0].id;
    h.ebene = h.d.ebenen[0].id;
    // The new document must bring one storey and at least two layers: this takes the second layer,
    // and the storey added next is read back at index 1.
    h.zwei = h.d.ebenen[1].id;
    h.d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    h.og = h.d.geschosse[1].id;
    h.d.waende.push_back(wand(h.eg, h.ebene, {0, 0}, {10000, 0}));
    h.d.waende.push_back(wand(h.og, h.ebene, {0, 8000}, {10000, 8000}));
    Raum r(UUID::generate(), h.eg, h.ebene, {{120, 120}, {9880, 120}, {9880, 7880}, {120, 7880}}, "Raum", {},
           2500, {}, std::nullopt, std::nullopt, UUID::generate(), FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt); // neither the document's nor a built-in material
    h.d.raeume.push_back(r);
    CADSymbol s(UUID::generate(), "sofa", h.eg, h.ebene, {2000, 2000, 0}, 0, 1, std::nullopt, std::nullopt,
                std::nullopt);
    h.d.symbole.push_back(s);
    h.d.koerper.push_back(
        CADKoerper::vorlage(CADKoerper::Art::quader, h.eg, h.ebene, "Kiste", {3000, 3000, 0}));
    // Stairs, roofs, dormers and gables are optional lists, so each needs an empty list before the
    // first element is added.
    h.d.treppen = CADListe<CADTreppe>{};
    h.d.treppen->push_back(
        {UUID::generate(), h.eg, h.ebene, "Treppe", {8000, 1000}, 90, 1000, 16, std::nullopt, std::nullopt});
    // The roof comes before its window, dormer and gable because they refer to it by its id.
    CADDach dach(UUID::generate(), h.eg, h.ebene, "", CADDach::Form::satteldach, {5000, 4000}, 10000, 8000, 0,
                 40, 2750, 0, std::nullopt, std::nullopt);
    h.d.daecher = CADListe<CADDach>{};
    h.d.daecher->push_back(dach);
    // The window has no wall; it hangs on the roof through the reference at the end.
    Oeffnung fenster(UUID::generate(), std::nullopt, h.ebene, 0, 780, 1400, 0, OeffnungsArt::tuer,
                     AnschlagSeite::links, false, std::nullopt, DachOeffnungsBezug{dach.id, -2500, 2000});
    h.d.oeffnungen.push_back(fenster);
    const CADGaube gaube(UUID::generate(), dach.id, h.ebene, "", CADGaube::Typ::schleppgaube, 2000, -2000,
                         1400, 1600, 1000);
    h.d.gauben = CADListe<CADGaube>{};
    h.d.gauben->push_back(gaube);
    h.d.giebel = CADListe<CADGiebel>{};
    h.d.giebel->push_back(CADGiebel(UUID::generate(), dach.id, h.ebene, "Ost", 1, CADGiebel::Stil::putz, {}));
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.geschossId = h.eg;
    p.ebeneId = h.ebene;
    // A pyramid on a 500 square with its tip above corner 0. The corners of each facet run so that
    // its normal points outwards; the base is therefore listed as 0, 3, 2, 1.
    p.vertices = {{0, 0, 0}, {500, 0, 0}, {500, 500, 0}, {0, 500, 0}, {0, 0, 500}};
    p.facetten = {{{0, 3, 2, 1}}, {{0, 1, 4}}, {{1, 2, 4}}, {{2, 3, 4}}, {{3, 0, 4}}};
    h.d.polyeder.push_back(p);
    CADMeshReferenz ref(UUID::generate(), "Referenz", "", {0, 0, 0, 100, 0, 0, 0, 100, 0}, {}, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt);
    h.d.meshReferenzen.push_back(ref);
    return h;
}

} // namespace szenentest
