// What the surfaces that walk the kinds by the kind table do with one element of every kind: which
// kinds each takes, and what its order is for (hosts pasted before what they host, the last one selected
// the primary selection). The table's own consistency is checked at compile time.
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/model/CADJedeArt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cad_arten_tabelle_tests {

using namespace kelvo::cad;
using kelvo::UUID;
using Art = CADAuswahl::Art;

std::string name(Art a) {
    return std::string(CADEnumTexte<Art>::faelle[static_cast<std::size_t>(a)].second);
}

std::string namen(const std::set<Art>& arten) {
    std::string s;
    for (const Art a : arten) {
        if (!s.empty()) s += ", ";
        s += name(a);
    }
    return s;
}

const std::set<Art> alleArten = [] {
    std::set<Art> s;
    for (const auto& [a, _] : CADEnumTexte<Art>::faelle)
        s.insert(a);
    return s;
}();

std::set<Art> ohne(std::set<Art> arten, std::initializer_list<Art> weg) {
    for (const Art a : weg)
        arten.erase(a);
    return arten;
}

// One element of every kind, each kind on a layer named after it; the opening sits on a wall of its
// own (on the walls' layer) away from the other elements.
struct JedeArt {
    std::map<Art, CADAuswahl> handles;
    Wand wirt;
};

JedeArt jedeArt(CADDocument& d) {
    std::map<Art, UUID> ebenen;
    for (const Art a : alleArten) {
        const Ebene e{UUID::generate(), name(a), true, false, std::nullopt, std::nullopt, std::nullopt};
        d.ebenen.push_back(e);
        ebenen[a] = e.id;
    }
    auto angelegt = testhilfen::legeJedeArtAn(
        d, [&](Art a) { return ebenen[a]; }, true);
    JedeArt f{{}, angelegt.wirt};
    for (const auto& h : angelegt.handles)
        f.handles[h.art] = h;
    return f;
}

std::size_t laenge(const CADDocument& d, Art art) {
    return mitElementArt(art, [&](auto k) -> std::size_t {
        const auto* l = k.liste(d);
        return l ? l->size() : 0;
    });
}

std::set<Art> artenMitElementen(const CADDocument& d) {
    std::set<Art> s;
    for (const Art a : alleArten)
        if (laenge(d, a) > 0) s.insert(a);
    return s;
}

// Select all takes every kind but mesh references, every storey and layer; the last one it selects is
// the primary selection: the section.
TEST(CADArtenTabelle, AlleWaehlenNimmtJedeWaehlbareArtUndZuletztDenSchnitt) {
    CADWerkzeugController c;
    std::optional<JedeArt> gebaut;
    aendereDokument(c, [&](CADDocument& d) { gebaut.emplace(jedeArt(d)); });
    const JedeArt& f = *gebaut;
    c.waehleAlle();

    std::set<Art> gewaehlt;
    for (const auto& a : c.auswahlMenge())
        gewaehlt.insert(a.art);
    EXPECT_EQ(namen(gewaehlt), namen(ohne(alleArten, {Art::referenz})));
    std::size_t waehlbar = 0;
    for (const Art a : ohne(alleArten, {Art::referenz}))
        waehlbar += laenge(c.dokument(), a);
    EXPECT_EQ(static_cast<std::size_t>(c.anzahlAusgewaehlt()), waehlbar);
    EXPECT_EQ(c.auswahl(), f.handles.at(Art::schnitt));
}

// A paste makes the hosts first: the pasted opening lands on the pasted copy of its wall, not on the
// wall it was copied from. Mesh references stay out of the clipboard.
TEST(CADArtenTabelle, EingefuegteOeffnungLandetAufIhrerEingefuegtenWand) {
    CADWerkzeugController::setzeKopierPuffer({});
    CADWerkzeugController c;
    c.smartWandSetzen(false);
    std::optional<JedeArt> gebaut;
    aendereDokument(c, [&](CADDocument& d) { gebaut.emplace(jedeArt(d)); });
    const JedeArt& f = *gebaut;
    const CADDocument vorher = c.dokument();
    c.waehleAlle();
    c.kopiereAuswahlInPuffer();
    const auto neu = c.fuegePufferEin({100, 100});
    CADWerkzeugController::setzeKopierPuffer({});

    const CADDocument& d = c.dokument();
    std::set<Art> verdoppelt;
    for (const Art a : alleArten)
        if (laenge(d, a) == 2 * laenge(vorher, a)) verdoppelt.insert(a);
    EXPECT_EQ(namen(verdoppelt), namen(ohne(alleArten, {Art::referenz})));
    EXPECT_EQ(laenge(d, Art::referenz), 1u);

    ASSERT_EQ(d.oeffnungen.size(), 2u);
    const Oeffnung& kopie = d.oeffnungen[1];
    EXPECT_NE(kopie.id, f.handles.at(Art::oeffnung).id);
    ASSERT_TRUE(kopie.wandId);
    const Wand* wirt = d.wand(*kopie.wandId);
    ASSERT_NE(wirt, nullptr);
    EXPECT_NE(wirt->id, f.wirt.id);
    EXPECT_TRUE(std::any_of(neu.begin(), neu.end(), [&](const CADAuswahl& a) { return a.id == wirt->id; }));
    EXPECT_EQ(wirt->achseStart, (CADPoint{100, 5100}));
    EXPECT_EQ(d.oeffnungen[0].wandId, f.wirt.id) << "the original stays on its wall";
}

// A section or elevation sheet draws no floor plan: its content keeps what the cut shows (bodies,
// polyhedra, mesh references) and nothing else.
TEST(CADArtenTabelle, SchnittBlattZeichnetKeinenGrundriss) {
    CADDocument d = CADDocument::neu("Unbenannt");
    jedeArt(d);
    EXPECT_EQ(namen(artenMitElementen(d)), namen(alleArten));
    const CADDocument inhalt = CADPlanZeichnung::ohneGrundriss(d);
    EXPECT_EQ(namen(artenMitElementen(inhalt)), namen({Art::koerper, Art::polyeder, Art::referenz}));
}

// The DXF file carries the plan's elements only: roofs, stairs, bodies, polyhedra, mesh references and
// sections write nothing, so their layers are neither in the entities nor in the layer table.
TEST(CADArtenTabelle, DXFSchreibtNurDieGrundrissArten) {
    CADDocument d = CADDocument::neu("Unbenannt");
    jedeArt(d);
    const std::set<Art> erwartet =
        ohne(alleArten, {Art::dach, Art::treppe, Art::koerper, Art::polyeder, Art::referenz, Art::schnitt});
    for (const auto version : {CADXFVersion::r12, CADXFVersion::acad2000}) {
        const std::string text = CADXFExport::dxf(d, version);
        // The layers the entities are on, and the layer table's records.
        std::set<std::string> ebenen, tabelle;
        bool entities = false, ebenenSatz = false;
        for (const auto& [code, wert] : dxftest::gruppen(text)) {
            if (code == 2 && wert == "ENTITIES") entities = true;
            if (entities && code == 8) ebenen.insert(wert);
            if (code == 2 && ebenenSatz) tabelle.insert(wert);
            ebenenSatz = code == 0 ? wert == "LAYER" : ebenenSatz && code != 2;
        }
        std::set<std::string> namenErwartet;
        for (const Art a : erwartet)
            namenErwartet.insert(name(a));
        EXPECT_EQ(ebenen, namenErwartet) << static_cast<int>(version);
        EXPECT_EQ(tabelle, namenErwartet) << static_cast<int>(version);
    }
}

// The steps between the kinds keep their numbered places: the sheet's reference lines, photo points,
// progress, sites, terrain and hatches between rooms and sections, its labels between polylines and
// dimensions; the gables of a paste right after the roofs.
TEST(CADArtenTabelle, EigeneSchritteHabenIhrePlaetze) {
    for (const int platz : {3, 5, 6, 7, 8, 9, 17})
        EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(platz)) << "sheet step " << platz;
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(1), Art::wand);
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(18), Art::bemassung);
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(6), Art::dach);
    EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(7));
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(8), Art::oeffnung);
    // Labels count for the bounds between polylines and dimensions.
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(6), Art::polylinie);
    EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(7));
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(8), Art::bemassung);
}

TEST(CADArtenTabelle, LeinwandMerkmale) {
    std::set<Art> ausIndex, mitGeschoss;
    for (const auto& z : CADArtenTabelle::zeilen) {
        if (z.ausPlanIndex.wert) ausIndex.insert(z.art);
        if (z.mitGeschoss.wert) mitGeschoss.insert(z.art);
    }
    // Walls, openings and rooms are the big lists the plan's spatial index holds.
    EXPECT_EQ(namen(ausIndex), namen({Art::wand, Art::oeffnung, Art::raum}));
    // Openings follow their host; stairs show on either storey.
    EXPECT_EQ(namen(mitGeschoss), namen({Art::wand, Art::raum, Art::symbol, Art::dach}));
}

} // namespace cad_arten_tabelle_tests
