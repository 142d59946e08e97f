// The symbol catalogue and the symbol drawings with their boxes.
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {
namespace {

namespace K = CADSymbolKatalog;
namespace G = CADSymbolGrafik;

// Catalogue entries and drawing parts are made with every field.
static_assert(!std::is_default_constructible_v<CADSymbolKatalogEintrag>);
static_assert(!std::is_constructible_v<CADSymbolKatalogEintrag, std::string, std::string>);
// These checks run at compile time: a default constructor or a shorter one added later stops the
// build of this file instead of failing a test run.
static_assert(!std::is_default_constructible_v<G::Linienzug>);
static_assert(!std::is_constructible_v<G::Linienzug, std::vector<CADPoint>>);
static_assert(!std::is_default_constructible_v<G::Bogen>);
static_assert(!std::is_constructible_v<G::Bogen, CADPoint, double, double>);
static_assert(!std::is_default_constructible_v<G::Kreis>);
static_assert(!std::is_constructible_v<G::Kreis, CADPoint>);

// Pins the order of the catalogue as well as its content: the first entry and places 8 and 9 of
// the first group are read by position, so moving an entry breaks the test even when no id
// changes.
TEST(CADSymbolKatalog, EintraegeSucheUndGruppen) {
    ASSERT_EQ(K::eintraege().size(), 45u);
    // The set drops repeats: 45 entries with one id used twice would leave 44 ids and fail the
    // second count.
    std::set<std::string> ids;
    for (const auto& e : K::eintraege())
        ids.insert(e.id);
    EXPECT_EQ(ids.size(), 45u);
    EXPECT_EQ(K::eintrag("door-swing-left"), K::eintraege()[0]);
    // The lookup is exact. Other case, a leading space, an empty id and spaces in place of the
    // hyphens each give nothing, not the standard entry.
    for (const char* falsch : {"DOOR-SWING-LEFT", " door-swing-left", "", "door swing left"})
        EXPECT_FALSE(K::eintrag(falsch)) << falsch;
    EXPECT_EQ(K::standardEintrag(), (CADSymbolKatalogEintrag{"sofa", "Sofa", K::Kategorie::moebel}));

    const auto gruppen = K::gruppiert();
    // ASSERT because gruppen[0] is indexed below. The sizes add up to the whole catalogue, 13 + 14
    // + 11 + 7 = 45, and are compared in group order.
    ASSERT_EQ(gruppen.size(), 4u);
    std::vector<std::size_t> groessen;
    for (const auto& [k, e] : gruppen)
        groessen.push_back(e.size());
    EXPECT_EQ(groessen, (std::vector<std::size_t>{13, 14, 11, 7}));
    const auto& tueren = gruppen[0].second;
    EXPECT_EQ(tueren[8].id, "window-roof");
    EXPECT_EQ(tueren[9].id, "door-revolving");

    for (const auto k : K::alleKategorien)
        EXPECT_EQ(K::kategorie(K::rohwert(k)), k);
    EXPECT_EQ(K::rohwert(K::Kategorie::sanitaerKueche), "Sanitär & Küche");
    EXPECT_FALSE(K::kategorie("Möbel "));
}

TEST(CADSymbolKatalog, AnzeigeNameMitUndOhneUebersetzung) {
    const auto wc = *K::eintrag("wc");
    // The source stays installed until it is replaced, so it is emptied again below. Left in
    // place, it would rename this entry for later tests in the same process.
    CADModellTexte::setzeQuelle([](std::string_view key) -> std::optional<std::string> {
        if (key == "cad.symbol.name.wc") return "Toilette";
        return std::nullopt;
    });
    EXPECT_EQ(wc.anzeigeName(), "Toilette");
    CADModellTexte::setzeQuelle({});
    // A key no table knows gives the stored German name.
    EXPECT_EQ((CADSymbolKatalogEintrag{"gibts-nicht", "Unbekannt", K::Kategorie::moebel}).anzeigeName(),
              "Unbekannt");
}

// Every catalogue drawing has parts and a box; every part lies within the box.
TEST(CADSymbolGrafik, JedeZeichnungLiegtInIhremRahmen) {
    // The address of the substitute is kept, not a copy: grafik returns a drawable result even for
    // an unknown id, so only comparing addresses shows a catalogue id that has no drawing of its
    // own.
    const G::Grafik& ersatz = G::grafik("gibts-nicht");
    for (const auto& e : K::eintraege()) {
        const G::Grafik& g = G::grafik(e.id);
        EXPECT_NE(&g, &ersatz) << e.id;
        const auto r = g.rahmen();
        // ASSERT because r is dereferenced from here on, and a drawing without parts has no box.
        ASSERT_TRUE(r) << e.id;
        // Strictly less: a drawing made of a single level or upright line would have a box without
        // height or width.
        EXPECT_LT(r->min.x, r->max.x) << e.id;
        EXPECT_LT(r->min.y, r->max.y) << e.id;
        const auto drin = [&](double x, double y) {
            return r->min.x <= x && x <= r->max.x && r->min.y <= y && y <= r->max.y;
        };
        for (const auto& l : g.linienzuege) {
            EXPECT_GE(l.punkte.size(), 2u) << e.id;
            for (const auto& p : l.punkte)
                EXPECT_TRUE(drin(p.x, p.y)) << e.id;
        }
        // An arc counts with its whole circle, whatever part of it is drawn. Two opposite corners
        // are enough, because the box is parallel to the axes.
        for (const auto& b : g.boegen)
            EXPECT_TRUE(drin(b.zentrum.x - b.radius, b.zentrum.y - b.radius) &&
                        drin(b.zentrum.x + b.radius, b.zentrum.y + b.radius))
                << e.id;
        for (const auto& k : g.kreise)
            EXPECT_TRUE(drin(k.mittelpunkt.x - k.radius, k.mittelpunkt.y - k.radius) &&
                        drin(k.mittelpunkt.x + k.radius, k.mittelpunkt.y + k.radius))
                << e.id;
    }
}

TEST(CADSymbolGrafik, RahmenUndErsatz) {
    struct Fall {
        const char* id;
        G::Rahmen rahmen;
    };
    for (const Fall& f :
         {Fall{"door-swing-left", {{-1350, -900}, {500, 900}}},
          Fall{"counter-corner", {{-600, -600}, {600, 600}}}, Fall{"bed-140", {{-700, -1000}, {700, 1000}}},
          Fall{"dining-table", {{-900, -900}, {900, 900}}}, Fall{"fridge", {{-350, -900}, {350, 1250}}},
          Fall{"network-outlet", {{-150, -150}, {150, 150}}}, Fall{"WC", {{-200, -200}, {200, 200}}},
          Fall{"", {{-200, -200}, {200, 200}}}})
        EXPECT_EQ(G::grafik(f.id).rahmen(), f.rahmen) << f.id;
    EXPECT_EQ(G::grafik("WC"), G::grafik("gibts-nicht"));
    // A circle around (10, 0) with radius 5 reaches from 10 - 5 = 5 to 10 + 5 = 15 in x and from
    // -5 to 5 in y.
    const G::Grafik nurKreis{{}, {}, {{{10, 0}, 5}}};
    EXPECT_EQ(nurKreis.rahmen(), (G::Rahmen{{5, -5}, {15, 5}}));
    // No parts means no box at all, not a box of size zero at the origin.
    EXPECT_FALSE(G::Grafik{}.rahmen());
    // The wall line is one shared shape.
    EXPECT_EQ(G::grafik("window-single").linienzuege[0], G::grafik("door-double").linienzuege[0]);
    EXPECT_EQ(G::grafik("table").linienzuege[1].punkte, (std::vector<CADPoint>{{-700, -400}, {-400, -100}}));
}

} // namespace
} // namespace kelvo::cad
