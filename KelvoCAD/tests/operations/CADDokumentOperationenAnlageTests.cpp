// Creation through the document operations: every kind has its door, each refusal names its reason
// and leaves the document as it was, and the wall's end join and ring-to-rooms are options.
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace cad_dokument_operationen_anlage_tests {

using namespace kelvo;
using namespace kelvo::cad;
namespace ops = CADDokumentOperationen;
using A = CADAuswahl::Art;
using G = ops::CADAnlageGrund;

// The ids are read from d while the members are initialised, so d has to stay declared before
// them. They are copies, which keeps them valid when a Haus is returned or assigned together with
// its document.
struct Haus {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID eg = d.geschosse[0].id;
    UUID ebene = d.ebenen[0].id;
};

// Dereferences the result unchecked, so callers must pass an axis that is accepted. The wall comes
// back as a copy and stays usable when more walls are added to the document.
Wand wandAn(Haus& h, CADPoint von, CADPoint bis) {
    return *ops::legeWandAn(h.d, {.geschossId = h.eg, .ebeneId = h.ebene, .von = von, .bis = bis});
}

// Builds a value without storing it. The caller decides when it goes into the document, which the
// roof window case below needs for its own before and after comparison.
CADDach satteldach(const Haus& h) {
    CADDach dach(UUID(), h.eg, h.ebene, "Dach", CADDach::Form::satteldach, {3000, 2000}, 6000, 4000, 0, 35, 0,
                 0, std::nullopt, std::nullopt);
    return dach;
}

// One element of each kind through that kind's own door. A kind without an overload here does not
// compile, so a new kind cannot be left out.
Wand mache(Haus& h, CADElementArt<A::wand>) {
    // The tag parameter has no name because its type alone selects the overload.
    return wandAn(h, {0, 0}, {4000, 0});
}
Oeffnung mache(Haus& h, CADElementArt<A::oeffnung>) {
    // An opening needs a host, so this door makes a wall first and leaves two elements in the
    // document. The wall is 4000 long, so an opening of 900 at 2000 fits and refusing overhang has
    // no effect.
    const Wand w = wandAn(h, {0, 5000}, {4000, 5000});
    return *ops::legeOeffnungAn(h.d, w, {.abstand = 2000, .breite = 900, .hoehe = 2000},
                                ops::CADAusragen::ablehnen);
}
Raum mache(Haus& h, CADElementArt<A::raum>) {
    Raum vorlage({}, h.eg, h.ebene, {{0, 0}, {3000, 0}, {3000, 3000}}, "Küche", {}, 2500, {}, std::nullopt,
                 std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                 std::nullopt);
    // This door hands back the room itself and not a result that may hold a refusal, so nothing is
    // dereferenced here.
    return ops::legeRaumAn(h.d, vorlage);
}
CADLinie mache(Haus& h, CADElementArt<A::linie>) {
    return *ops::legeAn<CADLinie>(h.d, {UUID(), h.ebene, {0, 0}, {100, 0}, 0});
}
CADBogen mache(Haus& h, CADElementArt<A::bogen>) {
    return *ops::legeAn<CADBogen>(h.d, {UUID(), h.ebene, CADPoint{}, 500, 0, 90, 0});
}
CADPolylinie mache(Haus& h, CADElementArt<A::polylinie>) {
    return *ops::legeAn<CADPolylinie>(h.d, {UUID(), h.ebene, {{0, 0}, {10, 0}, {10, 10}}, 0, false});
}
CADSymbol mache(Haus& h, CADElementArt<A::symbol>) {
    return *ops::legeAn<CADSymbol>(
        h.d, CADSymbol({}, "table", h.eg, h.ebene, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt));
}
CADKoerper mache(Haus& h, CADElementArt<A::koerper>) {
    return *ops::legeAn<CADKoerper>(h.d,
                                    CADKoerper::vorlage(CADKoerper::Art::quader, h.eg, h.ebene, "Kiste", {}));
}
CADPolyeder mache(Haus& h, CADElementArt<A::polyeder>) {
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    // Storey and layer are set to those of this document, so that both references point at
    // something that exists in it.
    p.geschossId = h.eg;
    p.ebeneId = h.ebene;
    p.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    // The four triangles close the tetrahedron. Each edge is used by two of them in opposite
    // directions, for example 2 to 1 in the first and 1 to 2 in the third, so the faces are wound
    // consistently. Changing the order of one triangle's corners would break that.
    p.facetten = {{{0, 2, 1}}, {{0, 1, 3}}, {{1, 2, 3}}, {{0, 3, 2}}};
    return *ops::legeAn<CADPolyeder>(h.d, p);
}
CADTreppe mache(Haus& h, CADElementArt<A::treppe>) {
    return *ops::legeAn<CADTreppe>(
        h.d, CADTreppe({}, h.eg, h.ebene, "Treppe", {}, 0, 1000, 16, std::nullopt, std::nullopt));
}
CADDach mache(Haus& h, CADElementArt<A::dach>) {
    return *ops::legeAn<CADDach>(h.d, satteldach(h));
}
CADSchnitt mache(Haus& h, CADElementArt<A::schnitt>) {
    return *ops::legeAn<CADSchnitt>(h.d, CADSchnitt(UUID(), h.ebene, "A", {0, -1000}, {0, 1000}, true));
}
Bemassung mache(Haus& h, CADElementArt<A::bemassung>) {
    return *ops::legeAn<Bemassung>(h.d, Bemassung(UUID(), h.ebene, BemassungsArt::linear, {{0, 0}, {1000, 0}},
                                                  300, CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt));
}
CADMeshReferenz mache(Haus& h, CADElementArt<A::referenz>) {
    CADMeshReferenz r(UUID::generate(), "Referenz", "kiste.glb", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {},
                      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    return *ops::legeAn<CADMeshReferenz>(h.d, r);
}

TEST(CADDokumentOperationenAnlage, JedeArtEntstehtDurchIhreTuerUnterNeuerId) {
    std::size_t arten = 0;
    fuerJedeElementArt([&](auto art) {
        using K = decltype(art);
        // A new document for each kind, so that the host wall made for an opening, for instance,
        // cannot disturb the counts of another kind.
        Haus h;
        const auto neu = mache(h, art);
        const auto* gespeichert = K::finde(h.d, neu.id);
        // A failed ASSERT leaves just the lambda, not the test. The loop then goes on with the
        // next kind, and the missing increment at the end shows up in the total.
        ASSERT_NE(gespeichert, nullptr) << text(K::art);
        EXPECT_EQ(*gespeichert, neu) << text(K::art);
        EXPECT_FALSE(neu.id.isNil()) << text(K::art);
        // Counts the stored elements with this id by adding the comparison as 0 or 1. The lookup
        // above would be content with the first match and miss an element stored twice.
        std::size_t gleicheId = 0;
        K::fuerJedes(h.d, [&](const auto& e) { gleicheId += e.id == neu.id; });
        EXPECT_EQ(gleicheId, 1u) << text(K::art);
        ++arten;
    });
    // Guards against a loop that visits too few kinds, which would pass without having checked
    // anything. A new kind has to raise this number here and in the copy test.
    EXPECT_EQ(arten, 14u);

    // Texts and roof windows are no selectable kinds but are made the same way.
    Haus h;
    const auto text = ops::legeBeschriftungAn(h.d, {UUID(), h.ebene, CADPoint{}, 0, "Nord", 250});
    ASSERT_TRUE(text);
    EXPECT_EQ(h.d.beschriftungen.size(), 1u);
    const CADDach dach = mache(h, CADElementArt<A::dach>{});
    // The request names the roof but no layer; the window takes its layer from the roof, as
    // checked below.
    const auto fenster =
        ops::legeDachfensterAn(h.d, {.dachId = dach.id, .u = 0, .w = 1000, .breite = 780, .hoehe = 1180});
    ASSERT_TRUE(fenster);
    EXPECT_EQ(fenster->dachOeffnung->dachId, dach.id);
    EXPECT_EQ(fenster->ebeneId, dach.ebeneId);
    // Roof windows share the list of wall openings and are told apart by their roof reference. The
    // wall openings' code therefore meets them too.
    EXPECT_EQ(h.d.oeffnungen.size(), 1u);
}

// Copies (pasting, offsetting) come through the copy door of their kind: a new id each time, the
// copy stored once beside its source, and a refusal that leaves the document alone.
TEST(CADDokumentOperationenAnlage, JedeArtWirdDurchIhreKopierTuerKopiert) {
    std::size_t arten = 0;
    fuerJedeElementArt([&](auto art) {
        using K = decltype(art);
        Haus h;
        const auto quelle = mache(h, art);
        // Holds a pointer to the document, so it must not outlive it. It also carries what was
        // copied so far from one call to the next, which is why a fresh one is made for each
        // independent copy action.
        CADKopieBezuege bezuege(&h.d);
        const auto kopie =
            ops::legeKopieAn<K::art>(h.d, quelle, CADKopieZweck::einfuegen, bezuege, CADPoint{500, 0});
        ASSERT_TRUE(kopie) << text(K::art);
        // The copy must get an id of its own. With the source's id, the lookups by id below could
        // not tell the two apart.
        EXPECT_NE(kopie->id, quelle.id) << text(K::art);
        const auto* gespeichert = K::finde(h.d, kopie->id);
        ASSERT_NE(gespeichert, nullptr) << text(K::art);
        EXPECT_EQ(*gespeichert, *kopie) << text(K::art);
        EXPECT_NE(K::finde(h.d, quelle.id), nullptr) << text(K::art);
        ++arten;
    });
    EXPECT_EQ(arten, 14u);

    // A copied wall takes the place of its source for the openings copied after it.
    Haus h;
    const Oeffnung tuer = mache(h, CADElementArt<A::oeffnung>{});
    // Taken as a copy and not as a pointer, because the wall copied next is added to the same list
    // and could move the stored walls.
    const Wand wirt = *CADElementArt<A::wand>::finde(h.d, tuer.wandId.value());
    CADKopieBezuege bezuege(&h.d);
    // The source starts at (0, 5000), so the shift by 3000 puts the copy's start at (0, 8000).
    const auto wandKopie = ops::legeKopieAn<A::wand>(h.d, wirt, CADKopieZweck::einfuegen, bezuege, {0, 3000});
    ASSERT_TRUE(wandKopie);
    EXPECT_EQ(wandKopie->achseStart, (CADPoint{0, 8000}));
    // Uses the same bezuege as the wall and comes after it. Both matter: the pairing of source and
    // copy is made by the wall's call, and with fresh bezuege the opening would go onto the source
    // wall, as shown further down.
    const auto tuerKopie = ops::legeKopieAn<A::oeffnung>(h.d, tuer, CADKopieZweck::einfuegen, bezuege);
    ASSERT_TRUE(tuerKopie);
    EXPECT_EQ(tuerKopie->wandId, wandKopie->id);

    // Moved past the model's edge the copy is refused, and so is its opening: it does not fall back
    // onto the source wall, where it would lie on the opening it was copied from.
    CADKopieBezuege zuWeit(&h.d);
    const CADDocument vorher = h.d;
    // The far end of the wall would lie at x = 4000 plus the limit, which is outside the model.
    const auto draussen =
        ops::legeKopieAn<A::wand>(h.d, wirt, CADKopieZweck::einfuegen, zuWeit, {CADModellGrenze::mm, 0});
    ASSERT_FALSE(draussen);
    EXPECT_EQ(draussen.grund, G::ausserhalbModell);
    // The refusal of the wall is remembered in zuWeit. This is what separates a wall that was
    // tried and refused from one that was not copied at all, where the opening falls back onto its
    // source wall.
    const auto ohneWand = ops::legeKopieAn<A::oeffnung>(h.d, tuer, CADKopieZweck::einfuegen, zuWeit);
    ASSERT_FALSE(ohneWand);
    EXPECT_EQ(ohneWand.grund, G::verweisFehlt);
    EXPECT_EQ(h.d, vorher);
    // An opening copied without its wall goes onto that wall.
    CADKopieBezuege nurTuer(&h.d);
    EXPECT_EQ(ops::legeKopieAn<A::oeffnung>(h.d, tuer, CADKopieZweck::einfuegen, nurTuer)->wandId, wirt.id);

    // A stair from a file whose width breaks the rule of new stairs is copied as it is.
    CADTreppe schmal = mache(h, CADElementArt<A::treppe>{});
    // Changes the local copy, so the stair in the document keeps its width of 1000. A new stair
    // with width 0 is refused in the table below, while copying lets the same value through.
    schmal.laufbreite = 0;
    const auto schmaleKopie = ops::legeKopieAn<A::treppe>(h.d, schmal, CADKopieZweck::einfuegen, bezuege);
    ASSERT_TRUE(schmaleKopie);
    EXPECT_EQ(schmaleKopie->laufbreite, 0);

    // An opening whose wall is not in the document is not copied.
    Haus leer;
    // The door comes from another document, and its wall id means nothing in this one. The copy is
    // refused instead of being stored with a dangling reference.
    CADKopieBezuege inLeer(&leer.d);
    const auto verwaist = ops::legeKopieAn<A::oeffnung>(leer.d, tuer, CADKopieZweck::einfuegen, inLeer);
    ASSERT_FALSE(verwaist);
    EXPECT_EQ(verwaist.grund, G::verweisFehlt);
    EXPECT_TRUE(leer.d.oeffnungen.empty());
}

TEST(CADDokumentOperationenAnlage, JedeAblehnungNenntIhrenGrundUndAendertNichts) {
    const double inf = std::numeric_limits<double>::infinity();
    using Versuch = std::function<std::optional<G>(Haus&)>;
    const auto wand = [](CADPoint von, CADPoint bis, double dicke = 200, double hoehe = 2800,
                         double basis = 0) {
        // The arguments are captured by value because the attempt runs later, in the loop, long
        // after this call has returned.
        return Versuch([=](Haus& h) -> std::optional<G> {
            const auto e = ops::legeWandAn(h.d, {.geschossId = h.eg,
                                                 .ebeneId = h.ebene,
                                                 .von = von,
                                                 .bis = bis,
                                                 .dicke = dicke,
                                                 .hoehe = hoehe,
                                                 .basis = basis});
            // Empty stands for no refusal. Such a result differs from any expected reason, so an
            // attempt that wrongly succeeds fails its row.
            return e ? std::nullopt : std::optional(e.grund);
        });
    };
    // The same conversion for the other doors; it takes any result that can be tested and has a
    // grund.
    const auto grund = [](const auto& e) { return e ? std::nullopt : std::optional(e.grund); };
    struct Fall {
        std::string name;
        Versuch versuch;
        G erwartet;
    };
    // The wall rows change one value against a usable wall of 200 by 2800, so the reason can be
    // traced to it. Near cases are kept apart: equal ends are a point, an axis of 0.0005 is too
    // short. A height of 0.0001 counts as not positive although it is above zero, an infinite
    // height counts as outside the model, and a base of 2800 with a height of 2800 leaves no wall
    // between them.
    const std::vector<Fall> faelle{
        {"wall axis a point", wand({5, 5}, {5, 5}), G::achseIstPunkt},
        {"wall shorter than the smallest measure", wand({0, 0}, {0.0005, 0}), G::achseZuKurz},
        {"wall beyond the model", wand({0, 0}, {2e9, 0}), G::ausserhalbModell},
        {"wall of infinite height", wand({0, 0}, {1000, 0}, 200, inf), G::ausserhalbModell},
        {"wall without thickness", wand({0, 0}, {1000, 0}, 0), G::dickeNichtPositiv},
        {"wall without height", wand({0, 0}, {1000, 0}, 200, 0.0001), G::hoeheNichtPositiv},
        {"wall based at its top", wand({0, 0}, {1000, 0}, 200, 2800, 2800), G::basisNichtUnterOberkante},
        {"line of no length",
         [&](Haus& h) {
             return grund(ops::legeAn<CADLinie>(h.d, {UUID(), h.ebene, {1, 1}, {1, 1}, 0}));
         },
         G::ohneLaenge},
        {"line end off the model",
         [&](Haus& h) {
             return grund(ops::legeAn<CADLinie>(h.d, {UUID(), h.ebene, {0, 0}, {0, inf}, 0}));
         },
         G::ausserhalbModell},
        {"polyline of one point",
         [&](Haus& h) {
             return grund(ops::legeAn<CADPolylinie>(h.d, {UUID(), h.ebene, {{0, 0}}, 0, false}));
         },
         G::zuWenigPunkte},
        {"polyline on one spot",
         [&](Haus& h) {
             // Three points are enough by count, so this gets past the check that stops the single
             // point above and is refused because they all coincide.
             return grund(
                 ops::legeAn<CADPolylinie>(h.d, {UUID(), h.ebene, {{2, 2}, {2, 2}, {2, 2}}, 0, false}));
         },
         G::ohneLaenge},
        {"arc without radius",
         [&](Haus& h) {
             return grund(ops::legeAn<CADBogen>(h.d, {UUID(), h.ebene, CADPoint{}, 0, 0, 0, 0}));
         },
         G::radiusNichtPositiv},
        {"symbol scaled to nothing",
         [&](Haus& h) {
             return grund(ops::legeAn<CADSymbol>(h.d, CADSymbol({}, "table", h.eg, h.ebene, {}, 0, 0,
                                                                std::nullopt, std::nullopt, std::nullopt)));
         },
         G::massNichtPositiv},
        {"stair without width",
         [&](Haus& h) {
             return grund(ops::legeAn<CADTreppe>(
                 h.d, CADTreppe({}, h.eg, h.ebene, {}, {}, 0, 0, 10, std::nullopt, std::nullopt)));
         },
         G::massNichtPositiv},
        {"section of no length",
         [&](Haus& h) {
             return grund(ops::legeAn<CADSchnitt>(h.d, CADSchnitt(UUID(), h.ebene, "B", {}, {}, true)));
         },
         G::ohneLaenge},
        {"dimension without points",
         [&](Haus& h) {
             return grund(
                 ops::legeAn<Bemassung>(h.d, Bemassung(UUID(), h.ebene, BemassungsArt::linear, {}, 0,
                                                       CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                                       std::nullopt, std::nullopt, std::nullopt)));
         },
         G::zuWenigPunkte},
        {"text off the model",
         [&](Haus& h) {
             // The limit holds on the negative side as well, and for the single position of a text
             // as for the ends of a line.
             return grund(ops::legeBeschriftungAn(h.d, {UUID(), h.ebene, {-2e9, 0}, 0, "x", 0}));
         },
         G::ausserhalbModell},
        {"roof window on no roof",
         [&](Haus& h) {
             // The window's size is usable and its roof id is freshly generated, so the missing
             // roof is what is left to refuse.
             return grund(
                 ops::legeDachfensterAn(h.d, {.dachId = UUID::generate(), .breite = 500, .hoehe = 500}));
         },
         G::verweisFehlt},
        {"roof window off its roof",
         [&](Haus& h) {
             // The roof has to exist before the window can miss it, so this attempt changes the
             // document itself. It compares against a copy taken after the roof was added, and the
             // loop skips its own comparison for this reason. The position 90000 lies far outside
             // a roof 6000 long.
             const auto dach = *ops::legeAn<CADDach>(h.d, satteldach(h));
             const CADDocument mitDach = h.d;
             const auto e =
                 ops::legeDachfensterAn(h.d, {.dachId = dach.id, .u = 90000, .breite = 500, .hoehe = 500});
             EXPECT_EQ(h.d, mitDach);
             return grund(e);
         },
         G::ausserhalbDachflaeche},
    };
    for (const auto& f : faelle) {
        Haus h;
        const CADDocument vorher = h.d;
        const auto g = f.versuch(h);
        EXPECT_EQ(g, f.erwartet) << f.name;
        // Exempts the one row that adds a roof on purpose; a further row that prepares its
        // document would need the same treatment.
        if (f.erwartet != G::ausserhalbDachflaeche) {
            EXPECT_EQ(h.d, vorher) << f.name;
        }
    }
}

TEST(CADDokumentOperationenAnlage, EndanschlussUndRaeumeSindOptionenDerWand) {
    // Three walls of a ring on the ground floor; the fourth runs from (0, 3000) to near (0, 0).
    const auto offenerRing = [] {
        // Three walls joined end to end leave the side at x = 0 open. The result is returned by
        // value, so each section below can begin again from an untouched ring.
        Haus h;
        wandAn(h, {0, 0}, {4000, 0});
        wandAn(h, {4000, 0}, {4000, 3000});
        wandAn(h, {4000, 3000}, {0, 3000});
        return h;
    };
    // The end (30, 20) lies about 36 from (0, 0), since 30 * 30 + 20 * 20 = 1300. A reach of 10
    // therefore misses the first wall's start and a reach of 100 takes it in.
    const auto vierte = [](Haus& h, std::optional<double> fang, std::optional<UUID> raeume, UUID geschoss) {
        return *ops::legeWandAn(h.d, {.geschossId = geschoss,
                                      .ebeneId = h.ebene,
                                      .von = {0, 3000},
                                      .bis = {30, 20},
                                      .endeFangMm = fang,
                                      .raumEbeneId = raeume});
    };

    // Without options the end stays where it was asked for and no room is made (the command line).
    Haus h = offenerRing();
    EXPECT_EQ(vierte(h, std::nullopt, std::nullopt, h.eg).achseEnde, (CADPoint{30, 20}));
    EXPECT_TRUE(h.d.raeume.empty());

    // Out of reach, or on another storey, the end stays too.
    h = offenerRing();
    EXPECT_EQ(vierte(h, 10, std::nullopt, h.eg).achseEnde, (CADPoint{30, 20}));
    // The reach of 100 used next would be enough, so the different storey is the one thing left
    // that can prevent the join.
    const Geschoss og = *ops::legeGeschossAn(h.d, "OG", std::nullopt, 2800, ops::CADGeschossNamen::eindeutig);
    EXPECT_EQ(vierte(h, 100, std::nullopt, og.id).achseEnde, (CADPoint{30, 20}));

    // Within reach on its storey it joins the first wall's start, and the closed ring becomes a room
    // on the given layer.
    h = offenerRing();
    // The last layer of the list, whereas the walls lie on the first. The id is copied before the
    // document is changed by the next call.
    const UUID raumEbene = h.d.ebenen.back().id;
    // The end has to be moved before rooms are looked for. At (30, 20) the four walls would not
    // close, and with the end at (0, 0) they do.
    EXPECT_EQ(vierte(h, 100, raumEbene, h.eg).achseEnde, (CADPoint{0, 0}));
    ASSERT_EQ(h.d.raeume.size(), 1u);
    EXPECT_EQ(h.d.raeume[0].ebeneId, raumEbene);
    // The room records the walls it was made from, including the one that was just added.
    EXPECT_EQ(h.d.raeume[0].quellWandIds.size(), 4u);
}

// A wall, then an opening in it looked up by its id, many times over (a batch of commands), then
// every wall changed by its id: each lookup goes through the walls' id index, not along the list.
TEST(CADDokumentOperationenAnlage, OeffnungenFindenIhreWandUeberDenIndex) {
    Haus h;
    constexpr int n = 3000;
    // The counter belongs to the class and not to one list, so it may already hold steps from
    // other tests. The difference is what counts.
    const auto vorher = CADListe<Wand>::linearSchritte();
    for (int i = 0; i < n; ++i) {
        // Walls are 4000 long and start 5000 apart, so there is a gap of 1000 between neighbours
        // and none of them meet.
        const double x = 5000.0 * i;
        const UUID id = wandAn(h, {x, 0}, {x + 4000, 0}).id;
        // This pointer is used at once and not kept, because the next wall added in the loop may
        // move the stored walls.
        const Wand* wirt = h.d.wand(id);
        ASSERT_NE(wirt, nullptr) << i;
        ASSERT_TRUE(ops::legeOeffnungAn(h.d, *wirt, {.abstand = 2000, .breite = 900, .hoehe = 2000},
                                        ops::CADAusragen::ablehnen))
            << i;
    }
    // The allowance is 64 * 3000 = 192000 steps. Searching from the front of the list for the
    // newest wall would take about 3000 * 3000 / 2 = 4.5 million, so a lookup that falls back to
    // the list is caught, while small constant costs are not.
    EXPECT_LT(CADListe<Wand>::linearSchritte() - vorher, 64u * n);
    // Changes are measured on their own, so that a costly change cannot hide in the allowance left
    // over from building the walls.
    const auto vorAenderung = CADListe<Wand>::linearSchritte();
    for (int i = 0; i < n; ++i) {
        const UUID id = h.d.waende[static_cast<std::size_t>(i)].id;
        ASSERT_EQ(ops::aendere<Wand>(
                      h.d, id, [](Wand& w) { w.material = "Ziegel"; }, ops::ungeprueft),
                  ops::CADAenderErgebnis::geaendert)
            << i;
        // Looking up directly after each change shows that the wall is still found under its id.
        // If a change made the next lookup walk along the list, the allowance below would be
        // exceeded.
        ASSERT_EQ(h.d.wand(id)->material, "Ziegel") << i;
    }
    EXPECT_LT(CADListe<Wand>::linearSchritte() - vorAenderung, 64u * n);
    ASSERT_EQ(h.d.oeffnungen.size(), static_cast<std::size_t>(n));
    // Walls and openings were added in step, so opening i belongs to wall i. Comparing addresses
    // shows that the lookup leads to the stored wall itself and not to an equal one; first, middle
    // and last position stand for the rest.
    for (const int i : {0, n / 2, n - 1})
        EXPECT_EQ(h.d.wand(*h.d.oeffnungen[static_cast<std::size_t>(i)].wandId),
                  &h.d.waende[static_cast<std::size_t>(i)]);
}

} // namespace cad_dokument_operationen_anlage_tests
