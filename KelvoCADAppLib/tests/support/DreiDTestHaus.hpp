// A small house for the 3D pane's tests: four walls round a room, a 200 mm box body, a cylinder and a
// polyhedron made from a box, all on the first storey and layer of the standard document.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

namespace dreiDtest {

using namespace kelvo;
using namespace kelvo::cad;

struct Haus {
    CADDocument d = testhilfen::leeresDokument();
    UUID wand, zweiteWand, raum, wuerfel, zylinder, polyeder;
};

inline Wand wand(const CADDocument& d, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), d.geschosse.front().id, d.ebenen.front().id, a, b, 240, 2750,
           WandAusrichtung::mittig, "", "vollwand");
    return w;
}

inline Haus haus() {
    Haus h;
    h.d = CADWerkzeugController::standardDokument();
    auto& d = h.d;
    const UUID g = d.geschosse.front().id, e = d.ebenen.front().id;
    const std::vector<CADPoint> ecken{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
    for (std::size_t i = 0; i < 4; ++i)
        d.waende.push_back(wand(d, ecken[i], ecken[(i + 1) % 4]));
    h.wand = d.waende[0].id;
    h.zweiteWand = d.waende[1].id;
    Raum r(UUID::generate(), g, e, ecken, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
           FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    h.raum = r.id;
    d.raeume.push_back(r);
    auto wuerfel = CADKoerper::vorlage(CADKoerper::Art::quader, g, e, "Würfel", {2000, 2000, 0});
    wuerfel.breite = wuerfel.tiefe = wuerfel.hoehe = 200;
    h.wuerfel = wuerfel.id;
    d.koerper.push_back(wuerfel);
    auto zylinder = CADKoerper::vorlage(CADKoerper::Art::zylinder, g, e, "Säule", {5000, 3000, 0});
    h.zylinder = zylinder.id;
    d.koerper.push_back(zylinder);
    auto basis = wuerfel;
    basis.position = {6000, 1000, 0};
    auto p = *CADPolyederGeometrie::ausKoerper(basis);
    // The polyhedron takes the body's id; a house holding both needs its own.
    p.id = UUID::generate();
    p.geschossId = g;
    p.ebeneId = e;
    h.polyeder = p.id;
    d.polyeder.push_back(p);
    return h;
}

} // namespace dreiDtest
