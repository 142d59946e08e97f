// The gesture handler without widgets: press, moves and release in view points, as the canvas feeds it.
#include <gtest/gtest.h>

#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/controller/CADZeigerFang.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGesten.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace zeichen_gesten_tests {

// The controller reads and cuts meshes through the services the blender library fills.
const bool gestenMeshDienste = (kelvo::cad::CADMeshReferenzAnbindung::alsStandardAnbinden(), true);

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

struct Tisch {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    ZeichenZustand z;
    CADPoint pan;
    std::vector<std::pair<std::string, std::string>> hinweise;
    ZeichenGesten g{c,
                    z,
                    {[this] { return pan; }, [this](const CADPoint& p) { pan = p; },
                     [] { return std::string("stuhl"); },
                     [this](const std::string& n, const std::string& i) { hinweise.emplace_back(n, i); }}};
    // 1 point per mm, origin at the view's origin: a view point (x, y) is the model point (x, −y).
    ZeichenTransform t{1.0, {0, 0}};

    static CADPoint v(CADPoint modell) { return {modell.x, -modell.y}; }

    // Press at a, moves in ten steps, release at b (model points).
    void ziehe(CADPoint a, CADPoint b, bool alt = false, bool strg = false) {
        g.druecken(v(a), t, alt, strg);
        for (int i = 1; i <= 10; ++i)
            g.bewegen(v({a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10}), strg);
        g.loslassen(v(b));
    }
    void klick(CADPoint a) { ziehe(a, a); }

    UUID wand(CADPoint a, CADPoint b) {
        Wand w(UUID::generate(), UUID(), UUID(), CADPoint(), CADPoint(), 200, 2800, WandAusrichtung::mittig,
               "", "vollwand");
        aendereDokument(c, [&](CADDocument& d) {
            w.geschossId = d.geschosse[0].id;
            w.ebeneId = d.ebenen[0].id;
            w.achseStart = a;
            w.achseEnde = b;
            w.dicke = 200;
            d.waende.bearbeiten().push_back(w);
        });
        return w.id;
    }
    const Wand& ersteWand() const { return c.dokument().waende[0]; }
};

void erwartePunkt(const CADPoint& ist, const CADPoint& soll) {
    EXPECT_NEAR(ist.x, soll.x, 1e-6);
    EXPECT_NEAR(ist.y, soll.y, 1e-6);
}

TEST(ZeichenGestenTest, ClickRuleTakesTheLargerComponent) {
    const auto klick = [](double w, double h) {
        return ZeichenGesten::Wert{{10 + w, 20 + h}, {10, 20}}.istKlick();
    };
    EXPECT_TRUE(klick(2.99, 0));
    EXPECT_FALSE(klick(3.0, 0));
    EXPECT_FALSE(klick(0, -3.0));
    EXPECT_TRUE(klick(2.5, 2.5)); // the length is 3.5, the larger component 2.5
}

TEST(ZeichenGestenTest, WallDragDrawsOneWallAndAClickKeepsTheSegmentOpen) {
    Tisch t;
    t.c.aktivesWerkzeug.setze(Werkzeug::wand);
    t.ziehe({0, 0}, {1000, 0});
    ASSERT_EQ(t.c.dokument().waende.size(), 1u);
    erwartePunkt(t.ersteWand().achseStart, {0, 0});
    erwartePunkt(t.ersteWand().achseEnde, {1000, 0});
    EXPECT_EQ(t.ersteWand().dicke, 200);
    EXPECT_EQ(t.ersteWand().hoehe, 2800);
    EXPECT_TRUE(t.z.massFeldFokus);
    // Chaining opened the next segment at the end; ending it leaves the one wall.
    t.c.abbrucheZeichnen();

    // A click opens a segment and keeps it open; the next click finishes the wall there.
    t.klick({0, 3000});
    EXPECT_TRUE(t.c.zeichnetGerade());
    EXPECT_EQ(t.c.dokument().waende.size(), 1u);
    t.klick({2000, 3000});
    EXPECT_EQ(t.c.dokument().waende.size(), 2u);
}

TEST(ZeichenGestenTest, ClicksAndHoverSnapThroughTheControllerWithAMarker) {
    Tisch t;
    t.c.fangAktiv.setze(false);
    t.c.aktivesWerkzeug.setze(Werkzeug::wand);
    // 12 points at 0.2 points per mm: 60 mm around the origin and every wall point.
    t.g.zeigeFang({13, -9});
    ASSERT_TRUE(t.z.fangMarke);
    EXPECT_EQ(t.z.fangMarke->regel, CADFang::Regel::endpunkt);
    t.klick({13, -9});
    ASSERT_TRUE(t.c.zeichneVon());
    EXPECT_EQ(*t.c.zeichneVon(), (CADPoint{0, 0})) << "exactly the origin";
    t.klick({2000, 0});
    t.c.abbrucheZeichnen();
    ASSERT_EQ(t.c.dokument().waende.size(), 1u);
    EXPECT_EQ(t.ersteWand().achseStart, (CADPoint{0, 0}));

    // A wall end nearer than the origin wins; far from everything the grid decides while it is on.
    t.wand({40, 0}, {40, 3000});
    t.g.zeigeFang({30, 0});
    EXPECT_EQ(t.z.fangMarke, (CADFang::Ergebnis{{40, 0}, CADFang::Regel::endpunkt}));
    t.c.fangAktiv.setze(true);
    t.g.zeigeFang({5012, -4987});
    EXPECT_EQ(t.z.fangMarke, (CADFang::Ergebnis{{5000, -5000}, CADFang::Regel::raster}));
    // The selection tool snaps nothing and shows no marker.
    t.c.aktivesWerkzeug.setze(Werkzeug::auswahl);
    t.g.zeigeFang({13, -9});
    EXPECT_FALSE(t.z.fangMarke);
}

TEST(ZeichenGestenTest, TwoStepToolsTakePressAndRelease) {
    Tisch t;
    // The roof takes two clicks as well as a drag: the first click keeps its corner.
    t.c.aktivesWerkzeug.setze(Werkzeug::dach);
    t.klick({500, 500});
    EXPECT_FALSE(t.c.dokument().daecher && !t.c.dokument().daecher->empty());
    ASSERT_TRUE(t.z.dachEcke);
    t.klick({4500, 3500});
    ASSERT_TRUE(t.c.dokument().daecher);
    ASSERT_EQ(t.c.dokument().daecher->size(), 1u);
    EXPECT_FALSE(t.z.dachEcke);
    t.ziehe({6000, 0}, {9000, 2000});
    EXPECT_EQ(t.c.dokument().daecher->size(), 2u);

    t.c.aktivesWerkzeug.setze(Werkzeug::treppe);
    t.klick({500, 500});
    ASSERT_TRUE(t.c.dokument().treppen);
    ASSERT_EQ(t.c.dokument().treppen->size(), 1u);
    EXPECT_EQ((*t.c.dokument().treppen)[0].richtungGrad, 0);
    EXPECT_EQ((*t.c.dokument().treppen)[0].laufbreite, 1000);
    EXPECT_FALSE(t.z.treppeAntritt);

    t.c.aktivesWerkzeug.setze(Werkzeug::schnitt);
    t.ziehe({0, -2000}, {3000, -2000});
    ASSERT_TRUE(t.c.dokument().schnitte);
    EXPECT_EQ(t.c.dokument().schnitte->size(), 1u);
}

TEST(ZeichenGestenTest, DimensionWaitsForASecondPointElsewhere) {
    Tisch t;
    t.c.aktivesWerkzeug.setze(Werkzeug::bemassung);
    t.klick({1000, 1000});
    ASSERT_TRUE(t.z.bemassungVon);
    t.klick({1000, 1000});
    EXPECT_TRUE(t.c.dokument().bemassungen.empty());
    ASSERT_TRUE(t.z.bemassungVon);
    erwartePunkt(*t.z.bemassungVon, {1000, 1000});
    t.klick({3000, 1000});
    EXPECT_EQ(t.c.dokument().bemassungen.size(), 1u);
    EXPECT_FALSE(t.z.bemassungVon);
}

TEST(ZeichenGestenTest, AClickOffTheGridGivesNoSecondPoint) {
    // The press snaps to the grid; the release of the same click must not snap the raw point once
    // more from there into a length and a direction.
    const CADPoint roh{1030, 1040};
    Tisch t;
    t.c.aktivesWerkzeug.setze(Werkzeug::treppe);
    t.klick(roh);
    ASSERT_TRUE(t.c.dokument().treppen);
    ASSERT_EQ(t.c.dokument().treppen->size(), 1u);
    const CADTreppe& treppe = (*t.c.dokument().treppen)[0];
    EXPECT_NE(treppe.antritt, roh) << "the press snapped";
    EXPECT_EQ(treppe.richtungGrad, 0);

    t.c.aktivesWerkzeug.setze(Werkzeug::schnitt);
    t.klick(roh);
    EXPECT_FALSE(t.c.dokument().schnitte && !t.c.dokument().schnitte->empty()) << "zero length";
    EXPECT_FALSE(t.z.schnittStart);

    t.c.aktivesWerkzeug.setze(Werkzeug::bemassung);
    t.klick(roh);
    EXPECT_TRUE(t.c.dokument().bemassungen.empty());
    ASSERT_TRUE(t.z.bemassungVon);
    const CADPoint von = *t.z.bemassungVon;
    // A click in a later gesture still snaps from the first point.
    t.klick({3030, 1040});
    ASSERT_EQ(t.c.dokument().bemassungen.size(), 1u);
    EXPECT_FALSE(t.z.bemassungVon);
    ASSERT_FALSE(t.c.dokument().bemassungen[0].punkte.empty());
    erwartePunkt(t.c.dokument().bemassungen[0].punkte[0], von);
}

TEST(ZeichenGestenTest, OneDoorPerGestureAndSymbolsAtTheRawPress) {
    Tisch t;
    t.wand({0, 0}, {4000, 0});
    t.c.aktivesWerkzeug.setze(Werkzeug::tuer);
    t.ziehe({1000, 0}, {2500, 0}); // 1500 mm along the wall
    EXPECT_EQ(t.c.dokument().oeffnungen.size(), 1u);
    EXPECT_FALSE(t.z.platziert);

    t.c.aktivesWerkzeug.setze(Werkzeug::symbol);
    t.ziehe({1234.5, 777}, {3000, 3000});
    ASSERT_EQ(t.c.dokument().symbole.size(), 1u);
    EXPECT_EQ(t.c.dokument().symbole[0].symbolId, "stuhl");
    EXPECT_EQ(t.c.dokument().symbole[0].einfuegepunkt.x, 1234.5);
}

TEST(ZeichenGestenTest, ArcClickClickCentreThenRadiusAndStart) {
    Tisch t;
    t.c.aktivesWerkzeug.setze(Werkzeug::bogen);
    t.klick({1000, 1000});
    ASSERT_TRUE(t.z.bogenMitte);
    t.klick({1000, 1500});
    ASSERT_EQ(t.c.dokument().boegen.size(), 1u);
    const auto& b = t.c.dokument().boegen[0];
    EXPECT_NEAR(b.radius, 500, 1e-9);
    EXPECT_NEAR(b.startWinkelGrad, 90, 1e-9);
    EXPECT_FALSE(t.z.bogenMitte);
    EXPECT_FALSE(t.c.zeichnetGerade());
}

TEST(ZeichenGestenTest, MoveByThreePointsMovesAndBelowChangesNothing) {
    Tisch t;
    t.c.punkteProMM.setze(0.2);
    t.wand({0, 0}, {4000, 0});
    t.c.aktivesWerkzeug.setze(Werkzeug::verschieben);
    const int schritte = t.c.anzahlUndoSchritte();
    // Translations in view points: the handler divides by the controller's scale.
    t.g.druecken({2000, 0}, t.t, false, false);
    t.g.bewegen({2002.99, 0}, false);
    t.g.loslassen({2002.99, 0});
    erwartePunkt(t.ersteWand().achseStart, {0, 0});
    EXPECT_EQ(t.c.anzahlUndoSchritte(), schritte);
    EXPECT_FALSE(t.z.vorschauAnker);
    EXPECT_TRUE(t.c.vorschauPolygon().empty());

    t.g.druecken({2000, 0}, t.t, false, false);
    t.g.bewegen({2003, 0}, false);
    EXPECT_NEAR(*t.z.liveVersatz, 15, 1e-9);
    t.g.loslassen({2003, 0});
    erwartePunkt(t.ersteWand().achseStart, {15, 0});
    erwartePunkt(t.ersteWand().achseEnde, {4015, 0});
}

TEST(ZeichenGestenTest, CopyToolAddsOneDisplacedCopy) {
    Tisch t;
    t.c.punkteProMM.setze(1);
    t.wand({0, 0}, {4000, 0});
    t.c.aktivesWerkzeug.setze(Werkzeug::kopieren);
    t.klick({2000, 0});
    EXPECT_EQ(t.c.dokument().waende.size(), 1u);
    t.ziehe({2000, 0}, {2000, 500});
    ASSERT_EQ(t.c.dokument().waende.size(), 2u);
    erwartePunkt(t.ersteWand().achseStart, {0, 0});
    erwartePunkt(t.c.dokument().waende[1].achseStart, {0, 500});
    EXPECT_TRUE(t.c.vorschauPolygon().empty());
}

TEST(ZeichenGestenTest, RotationSnapsWithinSevenAndAHalfDegrees) {
    const CADPoint a{2000, 0};
    // 1000 mm along 52°; and a point whose direction from a is 52.5° exactly in double arithmetic.
    const CADPoint bei52{a.x + 1000 * std::cos(52 * std::numbers::pi / 180),
                         a.y + 1000 * std::sin(52 * std::numbers::pi / 180)};
    const CADPoint bei52halb{a.x + 1000, 1303.2253728412056};
    for (const auto& [ende, erwartet] : {std::pair{bei52, 45.0}, std::pair{bei52halb, 52.5}}) {
        Tisch t;
        t.wand({0, 0}, {4000, 0});
        t.c.aktivesWerkzeug.setze(Werkzeug::drehen);
        t.ziehe(a, ende);
        const double w = erwartet * std::numbers::pi / 180;
        erwartePunkt(t.ersteWand().achseEnde, {a.x + 2000 * std::cos(w), 2000 * std::sin(w)});
        EXPECT_FALSE(t.z.vorschauAnker);
    }

    // With Alt a turned copy is added and the original stays.
    Tisch t;
    t.wand({0, 0}, {4000, 0});
    t.c.aktivesWerkzeug.setze(Werkzeug::drehen);
    t.ziehe(a, {a.x, 1000}, true);
    ASSERT_EQ(t.c.dokument().waende.size(), 2u);
    erwartePunkt(t.ersteWand().achseEnde, {4000, 0});
    erwartePunkt(t.c.dokument().waende[1].achseEnde, {2000, 2000});
    // A click on the element selects it and changes nothing.
    t.klick({1000, 0});
    EXPECT_EQ(t.c.dokument().waende.size(), 2u);
    erwartePunkt(t.ersteWand().achseEnde, {4000, 0});
}

TEST(ZeichenGestenTest, MirrorClickThenDragAcrossTheAxis) {
    Tisch t;
    t.wand({1000, 1000}, {3000, 1000});
    t.c.aktivesWerkzeug.setze(Werkzeug::spiegeln);
    // A drag without an axis start does nothing.
    t.ziehe({2000, 1000}, {2000, 3000});
    EXPECT_FALSE(t.z.spiegelAchseVon);
    t.klick({1000, 1000});
    ASSERT_TRUE(t.z.spiegelAchseVon);
    // Drag from anywhere; the release fixes the axis end: the y axis through x = 1000.
    t.ziehe({5000, 5000}, {1000, 3000});
    erwartePunkt(t.ersteWand().achseStart, {1000, 1000});
    erwartePunkt(t.ersteWand().achseEnde, {-1000, 1000});
    EXPECT_FALSE(t.z.spiegelAchseVon);
}

// A symbol, body, stair and rectangle roof at 20°, each alone: a drag of the rotate or mirror tool
// (and its Alt copy), a typed rotation and a drag of the rotation handle leave place and own angle as
// the rotate and mirror commands do, and one undo takes both back.
TEST(ZeichenGestenTest, RotateAndMirrorDragsTurnTheElementsOwnAngleAsTheCommandsDo) {
    using Art = CADAuswahl::Art;
    const CADPoint P{3000, 2000};
    const auto lege = [&](CADWerkzeugController& c, Art art) {
        const UUID id = UUID::generate();
        aendereDokument(c, [&](CADDocument& d) {
            const UUID g = d.geschosse[0].id, e = d.ebenen[0].id;
            switch (art) {
            case Art::symbol: {
                CADSymbol s({}, {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
                s.id = id, s.symbolId = "stuhl", s.geschossId = g, s.ebeneId = e;
                s.einfuegepunkt = {P.x, P.y, 0}, s.drehungGrad = 20, s.skalierung = 1;
                d.symbole.push_back(s);
                break;
            }
            case Art::koerper: {
                auto k = CADKoerper::vorlage(CADKoerper::Art::quader, g, e, "Kiste", {P.x, P.y, 0});
                k.id = id, k.breite = 1000, k.tiefe = 1000, k.hoehe = 1000, k.drehungGrad = 20;
                listenzugriff::haengeAn(d.koerper, k);
                break;
            }
            case Art::treppe: {
                CADTreppe t({}, {}, {}, {}, {}, 0, 0, 0, std::nullopt, std::nullopt);
                t.id = id, t.geschossId = g, t.ebeneId = e, t.antritt = P, t.richtungGrad = 20;
                t.laufbreite = 1000, t.steigungen = 16;
                listenzugriff::haengeAn(d.treppen, t);
                break;
            }
            default: {
                const CADDach r(id, g, e, "", CADDach::Form::satteldach, P, 6000, 4000, 20, 40, 0, 0,
                                std::nullopt, std::nullopt);
                listenzugriff::haengeAn(d.daecher, r);
                break;
            }
            }
        });
        return CADAuswahl{art, id};
    };
    // Key point and own angle of the element, or of the newest one of its kind (a copy).
    const auto lage = [](const CADDocument& d, Art art, bool neueste, const UUID& id) {
        const auto wahl = [&](const auto& liste) -> const auto& {
            for (const auto& e : liste)
                if (!neueste && e.id == id) return e;
            return liste.back();
        };
        switch (art) {
        case Art::symbol: {
            const auto& s = wahl(d.symbole);
            return std::pair{CADPoint{s.einfuegepunkt.x, s.einfuegepunkt.y}, s.drehungGrad};
        }
        case Art::koerper: {
            const auto k = *listenzugriff::typisiert<CADKoerper>(wahl(d.koerper));
            return std::pair{CADPoint{k.position.x, k.position.y}, k.drehungGrad};
        }
        case Art::treppe: {
            const auto& t = wahl(*d.treppen);
            return std::pair{t.antritt, t.richtungGrad};
        }
        default: {
            const auto r = *listenzugriff::typisiert<CADDach>(wahl(*d.daecher));
            return std::pair{r.mitte, r.richtungGrad};
        }
        }
    };
    const CADPoint a{P.x + 200, P.y}; // on every one of the four, off its key point
    const CADPoint bei60{a.x + 500, a.y + 500 * std::sqrt(3.0)};
    const double s2 = 1000 * std::sqrt(2.0);
    // A click on the element fixes the axis start, a drag from anywhere its end; the axis as snapped.
    CADPoint von, bis;
    const auto spiegelZug = [&](Tisch& t, bool alt) {
        t.c.aktivesWerkzeug.setze(Werkzeug::spiegeln);
        t.klick(a);
        ASSERT_TRUE(t.z.spiegelAchseVon);
        von = *t.z.spiegelAchseVon;
        const CADPoint ende{a.x + 1000, a.y + 2000};
        bis = CADZeigerFang::fang(t.c, ende, von).punkt;
        t.ziehe({-5000, -5000}, ende, alt);
    };
    struct Fall {
        const char* name;
        bool kopie;
        // The gesture on the table; the command it should equal on the twin, which knows the axis.
        std::function<void(Tisch&)> zug;
        std::function<void(CADWerkzeugController&, const CADAuswahl&, CADPoint achseVon, CADPoint achseBis)>
            befehl;
    };
    const std::vector<Fall> faelle{
        {"Drehzug", false,
         [&](Tisch& t) {
             t.c.aktivesWerkzeug.setze(Werkzeug::drehen);
             t.ziehe(a, bei60);
         },
         [&](auto& k, const auto& s, auto, auto) { k.drehe(s, 60, a, false); }},
        {"Drehzug mit Alt", true,
         [&](Tisch& t) {
             t.c.aktivesWerkzeug.setze(Werkzeug::drehen);
             t.ziehe(a, bei60, true);
         },
         [&](auto& k, const auto& s, auto, auto) { k.drehe(s, 60, a, true); }},
        {"Drehung getippt", false,
         [&](Tisch& t) {
             t.c.aktivesWerkzeug.setze(Werkzeug::drehen);
             ZeichenMassFeld feld(t.c, t.z, t.g);
             t.g.druecken(Tisch::v(a), t.t, false, false);
             t.c.eingabe.setze(std::string("60"));
             feld.commit();
             t.g.loslassen(Tisch::v(a));
         },
         [&](auto& k, const auto& s, auto, auto) { k.drehe(s, 60, a, false); }},
        {"Drehgriff", false,
         [&](Tisch& t) {
             t.c.beginneGriffZug(CADGriffArt::drehung);
             t.c.aktualisiereGriffZug({P.x + s2, P.y + s2});
             t.c.aktualisiereGriffZug({P.x - s2, P.y + s2}); // a quarter turn about the key point
             t.c.beendeGriffZug(true);
         },
         [&](auto& k, const auto& s, auto, auto) { k.drehe(s, 90, P, false); }},
        {"Spiegelzug", false, [&](Tisch& t) { spiegelZug(t, false); },
         [&](auto& k, const auto& s, auto von, auto bis) { k.spiegle(s, von, bis, false); }},
        {"Spiegelzug mit Alt", true, [&](Tisch& t) { spiegelZug(t, true); },
         [&](auto& k, const auto& s, auto von, auto bis) { k.spiegle(s, von, bis, true); }},
    };
    for (const Art art : {Art::symbol, Art::koerper, Art::treppe, Art::dach}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + " " + std::string(text(art)));
            Tisch t;
            const auto sel = lege(t.c, art);
            t.c.setzeAuswahl(sel);
            CADWerkzeugController zwilling{t.c.dokument()};
            const CADDocument vorher = t.c.dokument();
            const int schritte = t.c.anzahlUndoSchritte();

            f.zug(t);
            f.befehl(zwilling, sel, von, bis);
            ASSERT_EQ(t.c.anzahlUndoSchritte(), schritte + 1);
            const auto [ort, winkel] = lage(t.c.dokument(), art, f.kopie, sel.id);
            const auto [sollOrt, sollWinkel] = lage(zwilling.dokument(), art, f.kopie, sel.id);
            erwartePunkt(ort, sollOrt);
            EXPECT_NEAR(winkel, sollWinkel, 1e-9);
            if (f.kopie) {
                EXPECT_EQ(lage(t.c.dokument(), art, false, sel.id).second, 20)
                    << "the source keeps its angle";
            }
            t.c.rueckgaengig();
            EXPECT_TRUE(t.c.dokument() == vorher) << "one undo restores place and angle";
        }
    }
}

TEST(ZeichenGestenTest, SelectionRubberBandPanAndClick) {
    Tisch t;
    const UUID a = t.wand({0, 0}, {2000, 0});
    const UUID b = t.wand({0, 1000}, {2000, 1000});
    t.wand({0, 5000}, {2000, 5000});
    // A band from empty canvas over both walls selects both, and only those.
    t.ziehe({-500, -500}, {2500, 1500});
    EXPECT_EQ(t.c.auswahlMenge(), (std::vector{CADAuswahl::wand(a), CADAuswahl::wand(b)}));
    EXPECT_FALSE(t.z.aufzug);

    // Ctrl at the start pans by the drag and keeps the selection.
    t.pan = {10, 20};
    t.g.druecken({-3000, 3000}, t.t, false, true);
    t.g.bewegen({-3040, 2970}, true);
    EXPECT_EQ(t.pan, (CADPoint{-30, -10}));
    t.g.bewegen({-2900, 3100}, false); // letting go of Ctrl later changes nothing
    t.g.loslassen({-2900, 3100});
    EXPECT_EQ(t.pan, (CADPoint{110, 120}));
    EXPECT_EQ(t.c.anzahlAusgewaehlt(), 2);
    EXPECT_FALSE(t.z.aufzug);

    // A click picks the element under it; a click on nothing clears.
    t.klick({1000, 5050});
    EXPECT_EQ(t.c.anzahlAusgewaehlt(), 1);
    t.klick({9000, 9000});
    EXPECT_TRUE(t.c.auswahlIstLeer());
}

TEST(ZeichenGestenTest, SelectionDragOnEmptyCanvasMovesTheUnderlayAtTheRelease) {
    Tisch t;
    const CADUnterlage u(UUID::generate(), t.c.dokument().geschosse[0].id, "plan.png", {0, 1000}, 0, 10, 100,
                         100, 1, false, false);
    t.c.unterlageHinzufuegen(u);
    t.klick({500, 500});
    EXPECT_EQ(t.c.dokument().unterlagen[0].position, (CADPoint{0, 1000}));
    t.g.druecken(Tisch::v({500, 500}), t.t, false, false);
    t.g.bewegen(Tisch::v({800, 300}), false);
    ASSERT_TRUE(t.z.unterlageZug);
    EXPECT_EQ(t.z.unterlageZug->live, (CADPoint{300, 800}));
    EXPECT_EQ(t.c.dokument().unterlagen[0].position, (CADPoint{0, 1000})); // only the release writes
    t.g.loslassen(Tisch::v({800, 300}));
    EXPECT_EQ(t.c.dokument().unterlagen[0].position, (CADPoint{300, 800}));
    EXPECT_FALSE(t.z.unterlageZug);
    EXPECT_FALSE(t.z.aufzug);
}

TEST(ZeichenGestenTest, HandleClickOpensTheTypedEntryAndDragMoves) {
    Tisch t;
    const UUID id = t.wand({0, 0}, {2000, 0});
    t.c.waehle(CADAuswahl::wand(id));
    const CADPoint x = t.c.griffPunkte(CADAuswahl::wand(id)).at(CADGriffArt::xAchse);
    t.klick(x);
    EXPECT_EQ(t.z.griffTippen, CADGriffArt::xAchse);
    EXPECT_EQ(t.z.tippText, "");
    EXPECT_FALSE(t.z.griffZug);
    // A click that moved a little prefills the live value with one decimal, ".0" dropped; only an
    // exact 0 leaves the entry empty.
    for (const auto& [weg, text] : {std::pair{2.5, "2.5"}, {2.0, "2"}, {0.03, "0"}}) {
        t.z.griffTippen.reset();
        t.ziehe(x, {x.x + weg, x.y});
        EXPECT_EQ(t.z.griffTippen, CADGriffArt::xAchse) << weg;
        EXPECT_EQ(t.z.tippText, text) << weg;
    }

    // The element follows the drag: 250 mm, not the arm's 800 on top.
    t.z.griffTippen.reset();
    t.ziehe(x, {x.x + 250, x.y});
    erwartePunkt(t.ersteWand().achseStart, {250, 0});
    erwartePunkt(t.ersteWand().achseEnde, {2250, 0});
    EXPECT_FALSE(t.z.griffZug);
}

TEST(ZeichenGestenTest, DimensionLineDragCommitsTheOffset) {
    Tisch t;
    t.c.aktivesWerkzeug.setze(Werkzeug::bemassung);
    t.klick({0, 0});
    t.klick({2000, 0});
    ASSERT_EQ(t.c.dokument().bemassungen.size(), 1u);
    const Bemassung b = t.c.dokument().bemassungen[0];
    const auto d =
        CADBemassungsFabrik::darstellung(b, t.c.dokument(), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(d);
    ASSERT_GE(d->masslinie.size(), 2u);
    const CADPoint m0 = d->masslinie.front(), m1 = d->masslinie.back();
    const double l = m0.abstand(m1);
    const CADPoint n{-(m1.y - m0.y) / l, (m1.x - m0.x) / l}; // left of the measuring direction
    t.c.aktivesWerkzeug.setze(Werkzeug::auswahl);
    t.z.ausgewaehlteBemassungId = b.id;
    // Grab the line a quarter along (the text sits on the middle) and drag it 300 mm to its left.
    const CADPoint griff{m0.x + (m1.x - m0.x) / 4, m0.y + (m1.y - m0.y) / 4};
    const CADPoint links{griff.x + 300 * n.x, griff.y + 300 * n.y};
    t.g.druecken(Tisch::v(griff), t.t, false, false);
    t.g.bewegen(Tisch::v(links), false);
    ASSERT_TRUE(t.z.bemassungsZug);
    EXPECT_EQ(t.z.bemassungsZug->griff, CADBemassungsGriffArt::masslinie);
    t.g.loslassen(Tisch::v(links));
    EXPECT_NEAR(t.c.dokument().bemassungen[0].versatz, b.versatz + 300, 1e-9);
    EXPECT_FALSE(t.z.bemassungsZug);
    EXPECT_FALSE(t.z.bemassungsLive);
}

TEST(ZeichenGestenTest, DeleteToolDeletesButShowsTheNoticeForAReference) {
    Tisch t;
    t.wand({0, 0}, {2000, 0});
    const std::string obj = "v 5000 5000 0\nv 6000 5000 0\nv 5000 6000 0\nf 1 2 3\n";
    const CADMeshReferenz ref = t.c.meshReferenzImportieren(std::vector<std::uint8_t>(obj.begin(), obj.end()),
                                                            "Dreieck", "dreieck.obj");
    const auto [a, e] = ref.kanten().at(0);
    t.c.aktivesWerkzeug.setze(Werkzeug::loeschen);
    t.ziehe({(a.x + e.x) / 2, (a.y + e.y) / 2}, {0, 0}); // acts once, at the press
    EXPECT_EQ(t.c.dokument().meshReferenzen.size(), 1u);
    EXPECT_EQ(t.c.dokument().waende.size(), 1u);
    const std::string text = CADModellTexte::text("cad.druck.referenz.nichtBearbeitbar");
    EXPECT_NE(text, "cad.druck.referenz.nichtBearbeitbar");
    EXPECT_EQ(t.hinweise, (std::vector<std::pair<std::string, std::string>>{{text, text}}));

    t.klick({1000, 50});
    EXPECT_TRUE(t.c.dokument().waende.empty());
    EXPECT_EQ(t.hinweise.size(), 1u);
}

TEST(ZeichenGestenTest, CalibrationTakesTwoReleasesAndDrawsNothing) {
    Tisch t;
    const UUID id = UUID::generate();
    t.c.unterlageKalibrierungAngefragt.setze(id);
    t.c.aktivesWerkzeug.setze(Werkzeug::wand);
    t.ziehe({0, 0}, {1000, 0});
    EXPECT_FALSE(t.c.zeichnetGerade());
    ASSERT_TRUE(t.z.kalibrierungVon);
    t.klick({3000, 0});
    ASSERT_TRUE(t.z.kalibrierungEingabe);
    EXPECT_EQ(t.z.kalibrierungEingabe->id, id);
    erwartePunkt(t.z.kalibrierungEingabe->von, {1000, 0});
    erwartePunkt(t.z.kalibrierungEingabe->bis, {3000, 0});
    EXPECT_FALSE(t.z.kalibrierungVon);
    EXPECT_TRUE(t.c.dokument().waende.empty());
}

} // namespace zeichen_gesten_tests
