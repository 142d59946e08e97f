// Cell hatch patterns: JSON form, built-ins, lookup, wall cut styles.
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/patterns/CADMuster.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/patterns/CADSchnittstilAufloesung.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace kelvo::cad {
namespace {

// A resolution is one of its two cases; there is no resolution of nothing.
static_assert(!std::is_default_constructible_v<CADSchnittstilAufloesung>);
// An element is one case with its whole payload.
static_assert(!std::is_default_constructible_v<CADMuster::Element>);
static_assert(!std::is_default_constructible_v<CADMuster::Bogen>);
static_assert(!std::is_default_constructible_v<CADMuster::Kreis>);

json::JSONValue jsonVon(std::string_view text) {
    return json::JSONValue::parse(text);
}

// A fixed, well-formed id shared by the reading cases, so that a failure there can only come from
// the key under test.
const char* idText = "11111111-2222-4333-8444-555555555555";

TEST(CADMuster, LesenFuelltVorgabenUndRepariertDieZelle) {
    struct Fall {
        std::string extra;
        double zelle;
    };
    // Zero and -5 fall back to 100 while 0.5 is kept, so the rule is "greater than zero", not "at
    // least one". The empty extra covers the missing key.
    for (const auto& f : std::vector<Fall>{{"", 100},
                                           {R"(,"zellenGroesseMm":0)", 100},
                                           {R"(,"zellenGroesseMm":-5)", 100},
                                           {R"(,"zellenGroesseMm":0.5)", 0.5}}) {
        // Each extra brings its own leading comma and lands between the id and the closing brace,
        // so an empty one still gives valid JSON. Only the id is always present; the name "Muster"
        // and the empty element list are therefore defaults of the reader.
        const auto m = ausJSON<CADMuster>(jsonVon(std::string(R"({"id":")") + idText + "\"" + f.extra + "}"));
        EXPECT_EQ(m.name, "Muster");
        EXPECT_EQ(m.zellenGroesseMm, f.zelle) << f.extra;
        EXPECT_TRUE(m.elemente.empty());
    }
    // The repair also holds without JSON, in the constructor and in erstelle. NaN needs its own
    // case: it fails every comparison, so a check written as "size <= 0" would let it through.
    EXPECT_EQ(CADMuster(UUID::generate(), "x", 0, {}).zellenGroesseMm, 100);
    EXPECT_EQ(CADMuster::erstelle(UUID::generate(), "x", std::nan(""), {}).zellenGroesseMm, 100);
    // A pattern is made with all four fields; there is no empty one.
    static_assert(!std::is_default_constructible_v<CADMuster>);
}

TEST(CADMuster, SchreibtAlleVierSchluesselUndLiestBogenZurueck) {
    // Empty values must still be written. If the empty name were left out, reading it back would
    // give "Muster" instead of "".
    const auto leer = zuJSON(CADMuster::erstelle(UUID::generate(), "", 50, {}));
    ASSERT_TRUE(leer.asObject());
    EXPECT_EQ(*leer.asObject()->get("name")->asString(), "");
    EXPECT_TRUE(leer.asObject()->get("elemente")->asArray());

    // This arc runs from 270 to 90 degrees, so its end is smaller than its start. Reading must
    // keep both angles as given, neither swapping nor normalising them.
    const auto bogen = jsonVon(
        R"({"art":"bogen","zentrum":{"x":0,"y":50},"radius":18,"startWinkelGrad":270,"endWinkelGrad":90})");
    const auto e = ausJSON<CADMuster::Element>(bogen);
    // Tied to the position in the list: reordering the elements of holz breaks this even if the
    // drawing stays the same.
    EXPECT_EQ(e, CADMusterKatalog::holz().elemente[5]);
    const auto zurueck = zuJSON(e);
    // Compares a vector, so the order of the keys counts as well as their presence.
    EXPECT_EQ(zurueck.asObject()->keys(),
              (std::vector<std::string>{"art", "zentrum", "radius", "startWinkelGrad", "endWinkelGrad"}));

    // The built-ins survive a round trip through the document form.
    for (const auto& m : CADMusterKatalog::alle())
        EXPECT_EQ(ausJSON<CADMuster>(zuJSON(m)), m) << m.name;
}

TEST(CADMuster, FehlerhafteElementeScheitern) {
    // One defect per text: no art, an unknown art, a circle without radius, a line without its
    // second end. Unlike the cell size, none of these is repaired.
    for (const char* text :
         {R"({"zentrum":{"x":0,"y":0},"radius":1})", R"({"art":"ellipse"})",
          R"({"art":"kreis","zentrum":{"x":0,"y":0}})", R"({"art":"linie","von":{"x":0,"y":0}})"}) {
        EXPECT_THROW(ausJSON<CADMuster::Element>(jsonVon(text)), CADJSONFehler) << text;
    }
    // The id is the one key of a pattern without a default; a missing name or element list is
    // filled in.
    EXPECT_THROW(ausJSON<CADMuster>(jsonVon(R"({"name":"ohne id"})")), CADJSONFehler);
}

TEST(CADMusterKatalog, AlleUndLookup) {
    const auto& alle = CADMusterKatalog::alle();
    ASSERT_EQ(alle.size(), 6u);
    EXPECT_EQ(alle[0].name, "Beton (Punktraster)");
    EXPECT_EQ(alle[5].name, "Doppelschräg");
    EXPECT_EQ(CADMusterKatalog::leichtSchraffur().zellenGroesseMm, 200);

    CADDocument d = CADDocument::neu("Unbenannt");
    // The id is spelled out instead of taken from daemmung() because walls refer to patterns by
    // id. Changing a built-in's id would pass every comparison with itself but fail here.
    const auto daemmung = CADMusterKatalog::muster(*UUID::parse("CADC0003-0000-4000-8000-000000000003"), d);
    ASSERT_TRUE(daemmung);
    EXPECT_EQ(*daemmung, CADMusterKatalog::daemmung());
    // leichtSchraffur has a getter of its own, yet the lookup by id does not find it, just as it
    // finds nothing for an unknown id.
    EXPECT_FALSE(CADMusterKatalog::muster(CADMusterKatalog::leichtSchraffur().id, d));
    EXPECT_FALSE(CADMusterKatalog::muster(UUID::generate(), d));

    // A document pattern with a built-in's id shadows it.
    auto eigen =
        CADMuster::erstelle(CADMusterKatalog::beton().id, "Mein Beton", 30, {CADMuster::Kreis{{1, 1}, 1}});
    listenzugriff::haengeAn(d.muster, eigen);
    EXPECT_EQ(CADMusterKatalog::muster(eigen.id, d), eigen);
}

TEST(CADSchnittstil, Aufloesung) {
    CADDocument d = CADDocument::neu("Unbenannt");
    Wand w(UUID(), UUID(), UUID(), CADPoint(), CADPoint(), 200, 2800, WandAusrichtung::mittig, "",
           "daemmung");
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, d),
              CADSchnittstilAufloesung::fest(CADSchnittstil::daemmung));
    // The style name is matched with its case: "Daemmung" is not "daemmung". An unknown name
    // resolves to vollwand instead of failing, and so does the empty one below.
    w.schnittstil = "Daemmung";
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, d),
              CADSchnittstilAufloesung::fest(CADSchnittstil::vollwand));
    w.schnittstil = "";
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, d),
              CADSchnittstilAufloesung::fest(CADSchnittstil::vollwand));

    const auto eigen =
        CADMuster::erstelle(UUID::generate(), "Eigen", 80, {CADMuster::Linie{{0, 0}, {80, 0}}});
    listenzugriff::haengeAn(d.muster, eigen);
    // The wall carries both a style and a pattern id, and the pattern wins. "leicht" is chosen
    // because it differs from the vollwand default, so the fallback below can be told apart from
    // it.
    w.schnittstil = "leicht";
    w.schnittMusterId = eigen.id;
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, d), CADSchnittstilAufloesung::eigen(eigen));
    // The wall keeps its id, which now points at nothing. Resolution then returns to the wall's
    // own style, leicht.
    listenzugriff::entferne(d.muster, eigen.id);
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, d),
              CADSchnittstilAufloesung::fest(CADSchnittstil::leicht));

    w.schnittMusterId = CADMusterKatalog::holz().id;
    // A fresh document without own patterns, so holz can only come from the built-ins. The wall's
    // style is still "leicht", so a built-in pattern beats it too.
    EXPECT_EQ(CADSchnittstilAufloesung::aufloesen(w, CADDocument::neu("Unbenannt")),
              CADSchnittstilAufloesung::eigen(CADMusterKatalog::holz()));
}

} // namespace
} // namespace kelvo::cad
