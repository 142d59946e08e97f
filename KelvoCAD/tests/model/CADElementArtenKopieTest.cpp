/*
 * Checks how kopie turns an element record into a new one under three purposes: einfuegen,
 * transformKopie and anlage. Kopien holds a document with a wall, a roof and a copy of each. Its
 * quelle overloads build a source per kind, bezuege builds the references a purpose has at hand,
 * and erwarte edits a source into the result to expect. The first test takes the kinds through the
 * three purposes and compares whole records. The later ones cover storeys and layers the document
 * does have, roof windows, and sources for which kopie returns nothing.
 */
#include "KelvoCAD/model/CADElementArten.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {

namespace cad_element_arten_kopie_test {
namespace {

using Art = CADAuswahl::Art;
using Z = CADKopieZweck;
// An empty tag for choosing a quelle overload, since functions cannot be overloaded on their
// return type alone.
template <typename R> using Typ = std::type_identity<R>;

// Written out by hand, so a purpose added to CADKopieZweck is tested only once it is entered here.
constexpr Z alleZwecke[] = {Z::einfuegen, Z::transformKopie, Z::anlage};

// A source of every kind with every field away from its default, on a storey and a layer the document
// lacks; a wall and a roof that the paste has already copied, with their copies in the document.
struct Kopien {
    // Members are initialised in the order they stand in, and later ones read earlier ones: the
    // targets need d, and quelle() for the wall and the roof needs fremdGeschoss and fremdEbene.
    // Moved further up, they would read ids not yet set.
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID zielGeschoss = d.geschosse[0].id;
    UUID zielEbene = d.ebenen[0].id;
    UUID fremdGeschoss = UUID::generate();
    UUID fremdEbene = UUID::generate();
    // Neither in the document nor noted as copied, so a reference to it cannot be resolved.
    UUID ungenannteWand = UUID::generate();
    Wand wand = quelle(Typ<Wand>{});
    // Taken before the constructor moves the source's end, so the copy still ends at {4000, 0}
    // while wand ends at {5000, 0}. That tells which of the two a dimension was measured against.
    Wand wandKopie = wand;
    CADDach dach = quelle(Typ<CADDach>{});
    CADDach dachKopie = dach;

    Kopien() {
        wand.achseEnde = {5000, 0};
        // The copies need ids of their own; otherwise bezuege would map an id to itself, and a
        // redirected reference would look like an untouched one.
        wandKopie = wandKopie.mitId(UUID::generate());
        dachKopie.id = UUID::generate();
        d.waende.push_back(wand);
        d.waende.push_back(wandKopie);
        d.daecher = CADListe<CADDach>({dach, dachKopie});
    }

    // As each path builds them: the paste knows the target and what it copied already.
    CADKopieBezuege bezuege(Z zweck) const {
        // anlage gets no document, so nothing can be looked up and references stay as the source
        // has them.
        if (zweck == Z::anlage) return CADKopieBezuege();
        // With the document alone, kopie can check that a wall exists, but it has no target to
        // move to and no copy to point at.
        if (zweck == Z::transformKopie) return CADKopieBezuege(&d);
        CADKopieBezuege b(&d, zielGeschoss, zielEbene);
        // Each pair leads from a source id to the id of its copy; kopie uses it to redirect
        // references such as an opening's wandId.
        b.merke(Art::wand, wand.id, wandKopie.id);
        b.merke(Art::dach, dach.id, dachKopie.id);
        return b;
    }

    // The optional fields are filled so that erwarte can show which purpose clears them; an unset
    // field would look the same whether kept or dropped.
    Wand quelle(Typ<Wand>) const {
        return {UUID::generate(),
                fremdGeschoss,
                fremdEbene,
                {0, 0},
                {4000, 0},
                240,
                3000,
                WandAusrichtung::links,
                "Ziegel",
                "daemmung",
                UUID::generate(),
                UUID::generate(),
                UUID::generate(),
                50.0,
                CADBauteilZustand::abbruch};
    }
    // Sits in the wall that was already copied, so a paste has a new host for it. The roof
    // reference is left out here and has a test of its own.
    Oeffnung quelle(Typ<Oeffnung>) const {
        return {UUID::generate(),
                wand.id,
                fremdEbene,
                1000,
                900,
                2000,
                10,
                OeffnungsArt::fenster,
                AnschlagSeite::rechts,
                true,
                CADBauteilZustand::neu,
                std::nullopt};
    }
    // quellWandIds names one wall without a copy and one with a copy, so a paste is expected to
    // turn two entries into one.
    Raum quelle(Typ<Raum>) const {
        Raum r(UUID::generate(), fremdGeschoss, fremdEbene, {{0, 0}, {4000, 0}, {4000, 3000}}, "Küche",
               "1.02", 2400, {ungenannteWand, wand.id}, "lichtes Maß", UUID::generate(), UUID::generate(),
               FlaechenErmittlung::woflv, "Wohnen", "Parkett", {{{100, 100}, {200, 100}, {200, 200}}}, 20,
               "ANSI31", CADGefaelle({1, 0}, 10));
        return r;
    }
    CADLinie quelle(Typ<CADLinie>) const { return {UUID::generate(), fremdEbene, {1, 2}, {3, 4}, 5}; }
    CADBogen quelle(Typ<CADBogen>) const { return {UUID::generate(), fremdEbene, {1, 2}, 300, 10, 80, 5}; }
    CADPolylinie quelle(Typ<CADPolylinie>) const {
        return {UUID::generate(), fremdEbene, {{0, 0}, {1, 1}}, 5, true};
    }
    CADSymbol quelle(Typ<CADSymbol>) const {
        return {UUID::generate(),
                "tisch",
                fremdGeschoss,
                fremdEbene,
                {1, 2, 3},
                30,
                2,
                700.0,
                CADAbmessung{800, 600, 700},
                CADBauteilZustand::bestand};
    }
    // vorlage() receives just kind, storey, layer, name and position; the other fields are set one
    // by one, so that losing any of these shows in the comparison.
    CADKoerper quelle(Typ<CADKoerper>) const {
        CADKoerper k =
            CADKoerper::vorlage(CADKoerper::Art::extrusion, fremdGeschoss, fremdEbene, "Sockel", {1, 2, 3});
        k.drehungGrad = 15;
        k.breite = 100;
        k.tiefe = 200;
        k.hoehe = 300;
        k.durchmesser = 400;
        k.profil = std::vector<CADPoint>{{0, 0}, {1, 0}, {0, 1}};
        k.pfad = std::vector<CADPoint3D>{{0, 0, 0}, {0, 0, 500}};
        k.materialId = UUID::generate();
        return k;
    }
    // The storey, layer and name given to the constructor are replaced below. The shape is a
    // tetrahedron whose facetten index into vertices; 0, 2, 1 is wound so that its normal points
    // down, away from the corner at z = 100.
    CADPolyeder quelle(Typ<CADPolyeder>) const {
        CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
        p.geschossId = fremdGeschoss;
        p.ebeneId = fremdEbene;
        p.name = "Keil";
        p.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
        p.facetten = {{{0, 2, 1}}, {{0, 1, 3}}, {{0, 3, 2}}, {{1, 2, 3}}};
        return p;
    }
    CADTreppe quelle(Typ<CADTreppe>) const {
        return {UUID::generate(), fremdGeschoss, fremdEbene, "T1", {1, 2}, 90, 1000, 16, 2800.0, 270.0};
    }
    CADDach quelle(Typ<CADDach>) const {
        CADDach r{UUID::generate(),
                  fremdGeschoss,
                  fremdEbene,
                  "Hauptdach",
                  CADDach::Form::krueppelwalm,
                  {5000, 4000},
                  10000,
                  8000,
                  30,
                  45,
                  2800,
                  500,
                  std::vector<CADPoint>{{0, 0}, {10000, 0}, {10000, 8000}},
                  600.0};
        return r;
    }
    CADSchnitt quelle(Typ<CADSchnitt>) const {
        return {UUID::generate(), fremdEbene, "B", {0, -100}, {0, 5000}, false};
    }
    // Anchored to the wall's end, which has moved since the point was stored.
    Bemassung quelle(Typ<Bemassung>) const {
        // The first point stores {4000, 0}, but its anchor names the end of wand, now at {5000,
        // 0}. The second anchor is a plain point and agrees with the stored one.
        return Bemassung(UUID::generate(), fremdEbene, BemassungsArt::kote, {{4000, 0}, {0, 900}}, 250,
                         std::vector{BemassungsAnker::wandEndpunkt(wand.id, WandAnkerEnde::ende),
                                     BemassungsAnker::punkt({0, 900})},
                         CADVorlagenWerte::Bemassungsstil::klassisch, CADPoint{5, 5}, Pfeilform::pfeilOffen,
                         3.5, 2.8);
    }
    CADMeshReferenz quelle(Typ<CADMeshReferenz>) const {
        CADMeshReferenz m(UUID::generate(), "Scan", "scan.stl", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, 10,
                          std::nullopt, std::nullopt, std::nullopt);
        return m;
    }

    // What each purpose keeps and drops, kind by kind, and where its references go.
    void erwarte(Wand& w, Z z) const {
        // The record starts as the source, so whatever is left alone here is expected to be kept;
        // under anlage that is the whole wall.
        if (z == Z::anlage) return;
        w.wandtypId.reset();
        w.basisVersatz.reset();
        w.zustand.reset();
        // A transformed wall loses more than a pasted one: pattern and material go as well, and
        // schnittstil falls back to vollwand.
        if (z == Z::transformKopie) {
            w.schnittstil = "vollwand";
            w.schnittMusterId.reset();
            w.materialId.reset();
        }
    }
    void erwarte(Oeffnung& o, Z z) const {
        if (z == Z::anlage) return;
        o.zustand.reset();
        // Under transformKopie the opening stays in the wall of its source, so wandId is left as
        // it is.
        if (z == Z::einfuegen) o.wandId = wandKopie.id;
    }
    void erwarte(Raum& r, Z z) const {
        if (z == Z::anlage) return;
        r.flaechenErmittlung = FlaechenErmittlung::licht;
        r.nutzung.clear();
        r.bodenbelag.clear();
        r.loecher.clear();
        r.fussbodenVersatz = 0;
        r.gefaelle.reset();
        r.patMusterName.reset();
        // Of the two source walls only wand has a noted copy; ungenannteWand is dropped rather
        // than carried along as an id that leads nowhere.
        if (z == Z::einfuegen) r.quellWandIds = {wandKopie.id};
        if (z == Z::transformKopie) {
            r.quellWandIds.clear();
            r.musterId.reset();
            r.materialId.reset();
        }
    }
    void erwarte(CADSymbol& s, Z z) const {
        if (z == Z::anlage) return;
        s.abmessung.reset();
        s.zustand.reset();
    }
    void erwarte(CADKoerper& k, Z z) const {
        // Pasting keeps the material of a body, unlike a transformed copy.
        if (z == Z::transformKopie) k.materialId.reset();
    }
    void erwarte(CADDach& r, Z z) const {
        if (z != Z::transformKopie) return;
        r.krueppelEinzugMm.reset();
    }
    void erwarte(Bemassung& b, Z z) const {
        if (z == Z::anlage) return;
        // Measured on the source wall: its present end is {5000, 0}, while wandKopie still ends at
        // {4000, 0}. The anchor becomes a plain point, so the copy no longer follows the wall.
        b.punkte = {wand.achseEnde, {0, 900}};
        b.anker = {BemassungsAnker::punkt(wand.achseEnde), BemassungsAnker::punkt({0, 900})};
        b.pfeilform.reset();
        b.texthoeheMm.reset();
        b.koteM.reset();
    }
    // The other kinds keep every field under every purpose.
    void erwarte(auto&, Z) const {}
};

TEST(CADElementArtenKopie, JedeArtUnterJedemZweck) {
    const Kopien f;
    // The lambda is called with one tag object per kind; its type K supplies the record type and
    // kopie, so one body serves kinds with quite different fields.
    fuerJedeElementArt([&](auto k) {
        using K = decltype(k);
        using R = typename K::Record;
        const R q = f.quelle(Typ<R>{});
        for (const Z zweck : alleZwecke) {
            SCOPED_TRACE(std::string(text(K::art)) + " " + std::string(text(zweck)));
            const auto c = K::kopie(q, zweck, f.bezuege(zweck));
            // A failing ASSERT leaves just the lambda: the remaining purposes of this kind are
            // skipped, while the next kind still runs.
            ASSERT_TRUE(c);
            EXPECT_NE(c->id, q.id);
            R e = q;
            // The id of the copy is random, so the expected record takes it over before the
            // comparison. Records that offer mitId get it that way, the others by assignment.
            if constexpr (requires { q.mitId(c->id); }) {
                e = q.mitId(c->id);
            } else {
                e.id = c->id;
            }
            // This picks the erwarte written for R, or the auto& template if there is none. A new
            // kind is therefore expected to keep its fields until it gets an overload.
            f.erwarte(e, zweck);
            // Only the paste moves storey and layer the document lacks to the target ones.
            if constexpr (requires { e.geschossId; }) {
                if (zweck == Z::einfuegen) e.geschossId = f.zielGeschoss;
            }
            // The requires test lets the same body compile for records that lack this field.
            if constexpr (requires { e.ebeneId; }) {
                if (zweck == Z::einfuegen) e.ebeneId = f.zielEbene;
            }
            EXPECT_TRUE(*c == e);
        }
        // Two copies of one source must not share an id, even with no document to compare against.
        EXPECT_NE(K::kopie(q, Z::anlage, CADKopieBezuege())->id,
                  K::kopie(q, Z::anlage, CADKopieBezuege())->id);
    });
}

TEST(CADElementArtenKopie, GeschossUndEbeneDesDokumentsBleiben) {
    const Kopien f;
    Wand w = f.quelle(Typ<Wand>{});
    w.geschossId = f.zielGeschoss;
    // The last layer, whereas the target is the first, so a paste that sent known layers to the
    // target as well would fail here.
    w.ebeneId = f.d.ebenen.back().id;
    const auto c = CADElementArt<Art::wand>::kopie(w, Z::einfuegen, f.bezuege(Z::einfuegen));
    EXPECT_EQ(c->geschossId, w.geschossId);
    EXPECT_EQ(c->ebeneId, w.ebeneId);
    // Without a target storey the unknown one stays.
    w.geschossId = f.fremdGeschoss;
    EXPECT_EQ(CADElementArt<Art::wand>::kopie(w, Z::einfuegen, CADKopieBezuege(&f.d))->geschossId,
              f.fremdGeschoss);
}

TEST(CADElementArtenKopie, DachfensterFolgtDerKopieSeinesDaches) {
    const Kopien f;
    using O = CADElementArt<Art::oeffnung>;
    Oeffnung fenster = f.quelle(Typ<Oeffnung>{});
    // Without a wall id, the roof reference set next is its one host.
    fenster.wandId.reset();
    fenster.dachOeffnung = DachOeffnungsBezug{f.dach.id, 1200, -300};

    const auto eingefuegt = O::kopie(fenster, Z::einfuegen, f.bezuege(Z::einfuegen));
    ASSERT_TRUE(eingefuegt);
    EXPECT_EQ(eingefuegt->wandId, std::nullopt);
    // Only the roof id is exchanged; 1200 and -300 come through unchanged.
    EXPECT_EQ(eingefuegt->dachOeffnung, (DachOeffnungsBezug{f.dachKopie.id, 1200, -300}));
    // On a roof that was not copied it stays on the roof it came from.
    fenster.dachOeffnung->dachId = f.dachKopie.id;
    // dachKopie is in the document but is not the source of a noted pair, so its id passes through
    // as it is.
    EXPECT_EQ(O::kopie(fenster, Z::einfuegen, f.bezuege(Z::einfuegen))->dachOeffnung->dachId, f.dachKopie.id);
    // A transformed copy slides along a wall, which a roof window has not.
    EXPECT_FALSE(O::kopie(fenster, Z::transformKopie, f.bezuege(Z::transformKopie)));
    const auto angelegt = O::kopie(fenster, Z::anlage, CADKopieBezuege());
    ASSERT_TRUE(angelegt);
    EXPECT_EQ(angelegt->dachOeffnung, fenster.dachOeffnung);
}

TEST(CADElementArtenKopie, OhneWirtOderPunkteKeineKopie) {
    const Kopien f;
    using O = CADElementArt<Art::oeffnung>;
    Oeffnung ohneWand = f.quelle(Typ<Oeffnung>{});
    ohneWand.wandId = f.ungenannteWand;
    Oeffnung frei = ohneWand;
    frei.wandId.reset();
    Oeffnung ohneDach = ohneWand;
    // Three ways to lack a host: a wall the document does not have, none at all, and an unknown
    // roof on top of the unknown wall.
    ohneDach.dachOeffnung = DachOeffnungsBezug{UUID::generate(), 0, 0};
    for (const auto& o : {ohneWand, frei, ohneDach})
        EXPECT_FALSE(O::kopie(o, Z::einfuegen, f.bezuege(Z::einfuegen)));
    // Beside its source a wall opening needs its wall too; a template is not checked against a document.
    EXPECT_FALSE(O::kopie(frei, Z::transformKopie, f.bezuege(Z::transformKopie)));
    // Here wandId is set but names no wall of d, so a filled field alone is not enough.
    EXPECT_FALSE(O::kopie(ohneWand, Z::transformKopie, f.bezuege(Z::transformKopie)));
    EXPECT_TRUE(O::kopie(ohneWand, Z::anlage, CADKopieBezuege()));

    // A pasted dimension needs two points; a transformed copy takes whatever points it gets.
    using B = CADElementArt<Art::bemassung>;
    // Its layer exists in the document, so the single point is what decides.
    const Bemassung punkt = Bemassung(UUID::generate(), f.zielEbene, BemassungsArt::kote, {{1, 1}}, 0,
                                      CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                                      std::nullopt, std::nullopt);
    EXPECT_FALSE(B::kopie(punkt, Z::einfuegen, f.bezuege(Z::einfuegen)));
    EXPECT_TRUE(B::kopie(punkt, Z::transformKopie, f.bezuege(Z::transformKopie)));
}

} // namespace
} // namespace cad_element_arten_kopie_test

} // namespace kelvo::cad
