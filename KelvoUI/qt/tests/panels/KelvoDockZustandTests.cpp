// Dock values and their JSON form, and the frame clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"
#include "KelvoUI/qt/panels/KelvoRahmenKlemme.hpp"

using namespace kelvo::ui;
using kelvo::json::JSONValue;

// A frame is made from its four numbers and the optional screen; no number is 0 by itself.
static_assert(!std::is_default_constructible_v<KelvoDockRahmen>);

namespace {

// The text is parsed inside the EXPECT_THROW statements below, which accept just KelvoDockFehler.
// Texts such as 1e999 must therefore get through the parser and be turned down by the dock reader,
// or those tests fail.
JSONValue json(std::string_view text) {
    return JSONValue::parse(text);
}

} // namespace

TEST(KelvoDockZustand, FramesReadAndWriteTheScreenNameOnlyWhenPresent) {
    // A missing screen and a null one read as the same frame, and the unknown key is skipped.
    // Writing leaves the screen out instead of writing null, so both texts come back in the same
    // short form.
    for (const char* text : {R"({"x":1,"y":2,"width":3,"height":4})",
                             R"({"x":1,"y":2,"width":3,"height":4,"bildschirm":null,"extra":true})"}) {
        const KelvoDockRahmen r = dockRahmenAusJSON(json(text));
        EXPECT_EQ(r, (KelvoDockRahmen{1, 2, 3, 4, std::nullopt})) << text;
        EXPECT_EQ(toJSON(r).serialized(), R"({"x":1,"y":2,"width":3,"height":4})");
    }
    // The keys come in reverse, while the text expected below has the writer's own fixed order.
    // The comparison is on exact text, so a change of key order fails here.
    const auto benannt =
        dockRahmenAusJSON(json(R"({"bildschirm":"DP-1","height":4.5,"width":3,"y":-2,"x":1})"));
    EXPECT_EQ(toJSON(benannt).serialized(), R"({"x":1,"y":-2,"width":3,"height":4.5,"bildschirm":"DP-1"})");
    // The four numbers match, so the inequality comes from the screen name alone: equality of
    // frames has to include it.
    EXPECT_NE(benannt, (KelvoDockRahmen{1, -2, 3, 4.5, std::nullopt}));
}

TEST(KelvoDockZustand, UnreadableFramesAndArrangementsFailWhole) {
    // In turn: a missing height, a number given as text, two numbers that overflow a double to
    // plus and minus infinity, a screen name that is no text, and an array in place of the object.
    for (const char* text :
         {R"({"x":1,"y":2,"width":3})", R"({"x":1,"y":2,"width":"3","height":4})",
          R"({"x":1e999,"y":2,"width":3,"height":4})", R"({"x":1,"y":2,"width":3,"height":-1e999})",
          R"({"x":1,"y":2,"width":3,"height":4,"bildschirm":7})", "[]"})
        EXPECT_THROW(dockRahmenAusJSON(json(text)), KelvoDockFehler) << text;

    EXPECT_THROW(dockZustandAusJSON(json(R"({"links":[],"rechts":[],"rahmen":{}})")), KelvoDockFehler);
    // One entry that is no string rejects the whole arrangement; it is not skipped to save the
    // readable "a".
    EXPECT_THROW(dockZustandAusJSON(json(R"({"links":["a",1],"rechts":[],"schwebend":[],"rahmen":{}})")),
                 KelvoDockFehler);
    // A frame error inside the arrangement spreads outwards in the same way: here the height is
    // missing, and in the next check x is infinite.
    EXPECT_THROW(dockZustandAusJSON(json(
                     R"({"links":[],"rechts":[],"schwebend":[],"rahmen":{"a":{"x":1,"y":2,"width":3}}})")),
                 KelvoDockFehler);
    EXPECT_THROW(
        dockZustandAusJSON(json(
            R"({"links":[],"rechts":[],"schwebend":[],"rahmen":{"a":{"x":1e999,"y":2,"width":3,"height":4}}})")),
        KelvoDockFehler);
    // EXPECT_THROW can't look into the exception, so this case catches it by hand to check the
    // kind and the path. ADD_FAILURE reports the case where nothing is thrown.
    try {
        dockZustandAusJSON(json(R"({"links":[],"rechts":[],"rahmen":{}})"));
        ADD_FAILURE() << "an arrangement without schwebend was read";
    } catch (const KelvoDockFehler& fehler) {
        EXPECT_EQ(fehler.kind, KelvoDockFehler::Kind::missingKey);
        EXPECT_EQ(fehler.context(), "$.schwebend");
    }
}

TEST(KelvoDockZustand, ArrangementRoundTripsAllFourKeys) {
    const auto leer =
        dockZustandAusJSON(json(R"({"rahmen":{},"schwebend":[],"rechts":[],"links":[],"mehr":1})"));
    EXPECT_EQ(leer, KelvoDockZustand{});
    // An empty arrangement still writes all four keys. The reader needs this: without schwebend,
    // for example, it reports a missing key.
    EXPECT_EQ(toJSON(leer).serialized(), R"({"links":[],"rechts":[],"schwebend":[],"rahmen":{}})");

    // The second "c" is kept and the order is unchanged, so reading neither sorts nor removes
    // duplicates. Code that takes lists from stored text can't count on unique ids.
    const auto z = dockZustandAusJSON(json(
        R"({"links":["a"],"rechts":["c","b","c"],"schwebend":["b"],"rahmen":{"b":{"x":0,"y":0,"width":320,"height":420}}})"));
    EXPECT_EQ(z.liste(KelvoDockSeite::rechts), (std::vector<std::string>{"c", "b", "c"}));
    EXPECT_EQ(dockZustandAusJSON(toJSON(z)), z);
}

TEST(KelvoDockZustand, SidesAndFramesFromRectangles) {
    EXPECT_EQ(dockSeite("links"), KelvoDockSeite::links);
    EXPECT_EQ(dockSeite("rechts"), KelvoDockSeite::rechts);
    // The match is exact, including case, and a name that doesn't match gives an empty result
    // here, whereas dockSeiteAusJSON throws.
    EXPECT_FALSE(dockSeite("Links"));
    EXPECT_EQ(rawValue(KelvoDockSeite::rechts), "rechts");
    for (const auto seite : alleDockSeiten)
        EXPECT_EQ(dockSeiteAusJSON(toJSON(seite)), seite);
    EXPECT_EQ(toJSON(KelvoDockSeite::links).serialized(), R"("links")");
    // Any other text is corrupted data, another kind of value a type mismatch.
    const std::pair<const char*, KelvoDockFehler::Kind> falsch[] = {
        {R"("Links")", KelvoDockFehler::Kind::dataCorrupted},
        {R"("")", KelvoDockFehler::Kind::dataCorrupted},
        {R"(0)", KelvoDockFehler::Kind::typeMismatch},
        {R"(null)", KelvoDockFehler::Kind::typeMismatch},
    };
    for (const auto& [text, kind] : falsch) {
        try {
            dockSeiteAusJSON(json(text));
            ADD_FAILURE() << text;
        } catch (const KelvoDockFehler& f) {
            EXPECT_EQ(f.kind, kind) << text;
        }
    }

    // The negative width loses its sign but the corner stays at x 10. This differs from
    // QRectF::normalized(), which would move the corner to 10 - 30 = -20.
    const auto r = KelvoDockRahmen::aus(QRectF(10, 20, -30, 40), std::nullopt);
    EXPECT_EQ(r, (KelvoDockRahmen{10, 20, 30, 40, std::nullopt}));
    EXPECT_EQ(r.rect(), QRectF(10, 20, 30, 40));

    // Frames compare by their doubles, and NaN is unequal to itself, so a frame holding one can't
    // be found again by comparison.
    const KelvoDockRahmen nan{std::nan(""), 0, 1, 1, std::nullopt};
    EXPECT_NE(nan, nan);
}

TEST(KelvoRahmenKlemme, KeepsFramesOnAScreen) {
    const KlemmBildschirm gross{"A", QRectF(0, 0, 1440, 875)};
    const KlemmBildschirm zweiter{"B", QRectF(1440, 0, 1280, 1024)};
    struct Fall {
        const char* was;
        KelvoDockRahmen rahmen;
        std::vector<KlemmBildschirm> bildschirme;
        KelvoDockRahmen erwartet;
    };
    // The results follow from a minimum size of 160 by 120 and the screen's edges. Pushed in from
    // the right: x is 1440 - 200 = 1240 and y is 875 - 150 = 725. At x 1340 a 200 wide frame has
    // 100 on both screens, so the first wins; at x 1400 it has 40 on A and 160 on B, so B wins and
    // x rises to 1440. The result carries the chosen screen's name, except that an empty screen
    // list changes nothing, not even a size below the minimum.
    const std::vector<Fall> faelle{
        {"small frame grows in place", {100, 200, 100, 50, std::nullopt}, {gross}, {100, 200, 160, 120, "A"}},
        {"too wide: screen width at minX",
         {300, 100, 2000, 300, std::nullopt},
         {gross},
         {0, 100, 1440, 300, "A"}},
        {"larger than the screen: its minimum corner",
         {50, 50, 3000, 2000, std::nullopt},
         {gross},
         {0, 0, 1440, 875, "A"}},
        {"crossing the right edge is pushed in",
         {1400, 800, 200, 150, std::nullopt},
         {gross},
         {1240, 725, 200, 150, "A"}},
        {"no overlap: the named screen",
         {-5000, -5000, 200, 150, "B"},
         {gross, zweiter},
         {1440, 0, 200, 150, "B"}},
        {"no overlap, unknown name: the first",
         {-5000, -5000, 200, 150, "X"},
         {gross, zweiter},
         {0, 0, 200, 150, "A"}},
        {"equal overlap keeps the first",
         {1340, 0, 200, 150, std::nullopt},
         {gross, zweiter},
         {1240, 0, 200, 150, "A"}},
        {"more overlap wins", {1400, 0, 200, 150, std::nullopt}, {gross, zweiter}, {1440, 0, 200, 150, "B"}},
        {"unnamed screens give no name",
         {100, 200, 100, 50, "A"},
         {{std::nullopt, gross.rect}},
         {100, 200, 160, 120, std::nullopt}},
        {"no screens: unchanged", {1, 2, 3, 4, "Z"}, {}, {1, 2, 3, 4, "Z"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(klemme(f.rahmen, f.bildschirme), f.erwartet) << f.was;

    // NaN makes every ordering comparison false, so plain minimum and maximum steps could let it
    // through. The test asks for finite numbers without fixing which ones.
    const auto ohneZahl =
        klemme({std::nan(""), std::nan(""), std::nan(""), std::nan(""), std::nullopt}, {gross});
    EXPECT_TRUE(std::isfinite(ohneZahl.x) && std::isfinite(ohneZahl.y) && std::isfinite(ohneZahl.width) &&
                std::isfinite(ohneZahl.height));
}
