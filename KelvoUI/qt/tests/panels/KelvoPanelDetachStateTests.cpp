// The floating set and dock arrangement: loading, moving, docking, snapshots and what is stored.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

using namespace kelvo::ui;
using kelvo::json::JSONValue;

namespace {

using Ids = std::vector<std::string>;
using Menge = std::set<std::string>;

class DetachStateTest : public test::DefaultsTest {
protected:
    // Each call builds a new state on the same defaults and destroys the one before, so a
    // reference from an earlier call must not be used afterwards. The floating ids come from the
    // second argument; dock.schwebend is overwritten.
    KelvoPanelDetachState& zustand(const KelvoDockZustand& dock = {}, const Ids& schwebend = {}) {
        zustand_ = std::make_unique<KelvoPanelDetachState>(defaults());
        zustand_->configure("KelvoCAD");
        // Without ids nothing is applied, so tests that store values first see what configure
        // loaded. A dock holding just frames doesn't count as content here and would be dropped.
        if (!dock.links.empty() || !dock.rechts.empty() || !schwebend.empty()) {
            KelvoDockZustand z = dock;
            z.schwebend = schwebend;
            zustand_->anwenden(z);
        }
        return *zustand_;
    }
    std::unique_ptr<KelvoPanelDetachState> zustand_;
};

// One stored frame entry for a panel, shared by the tests below. Its finite numbers make it the
// readable counterpart to the damaged ones.
const JSONValue eintrag = JSONValue::parse(
    R"({"ansicht":{"art":"p","kennung":"6F9619FF-8B86-D011-B42D-00C04FC964FF"},"bildschirm":"S","relativ":{"x":0,"y":0,"width":0.5,"height":0.5},"absolut":{"x":0,"y":0,"width":100,"height":100},"vollbild":false})");

} // namespace

TEST_F(DetachStateTest, ConfigureTakesFloatingIdsFromBothKeys) {
    defaults().set("kelvo.KelvoCAD.panels.detached", JSONValue::parse(R"(["a"])"));
    defaults().set("kelvo.KelvoCAD.panels.dock",
                   JSONValue::parse(R"({"links":["a","b"],"rechts":[],"schwebend":["b"],"rahmen":{}})"));
    auto& z = zustand();
    // The floating set is the union of both keys: "a" comes from the detached list and "b" from
    // schwebend. Both also stay in links, so a floating panel keeps its place on a side.
    EXPECT_EQ(z.abgekoppelt(), (Menge{"a", "b"}));
    EXPECT_EQ(z.dock().links, (Ids{"a", "b"}));
    EXPECT_TRUE(z.istAbgekoppelt("b"));
}

TEST_F(DetachStateTest, DamagedArrangementIsEmptyAndOverwrittenByTheNextSave) {
    KELVO_JQ_NOETIG();
    defaults().set("kelvo.KelvoCAD.panels.detached", JSONValue::parse(R"(["x"])"));
    // The schwebend key is missing, so the arrangement is dropped as a whole, including "a". The
    // detached key is read separately, which is why "x" still floats.
    defaults().set("kelvo.KelvoCAD.panels.dock",
                   JSONValue::parse(R"({"links":["a"],"rechts":[],"rahmen":{}})"));
    auto& z = zustand();
    EXPECT_EQ(z.dock(), KelvoDockZustand{});
    EXPECT_EQ(z.abgekoppelt(), (Menge{"x"}));
    EXPECT_TRUE(z.rahmenMomentaufnahme().empty());
    // The move triggers the save. What is written comes from memory: "q" on the right and "x" as
    // floating, with the unreadable links gone.
    z.verschiebe("q", KelvoDockSeite::rechts, std::nullopt, {});
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.dock"])"),
              R"({"links":[],"rechts":["q"],"schwebend":["x"],"rahmen":{}})");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.framesByDisplay"])"), "{}");
}

TEST_F(DetachStateTest, FramesPerScreenSetNeedFiniteFrames) {
    std::string unendlich = eintrag.serialized();
    // The search text fits the absolute frame alone, as the relative width is 0.5. The count 11 is
    // the length of "width":100 with its quotes, so both must change together.
    unendlich.replace(unendlich.find(R"("width":100)"), 11, R"("width":1e999)");
    // An array instead of an object, an entry without its other parts, and an infinite width. Any
    // one of them leaves the whole set of frames empty.
    const std::vector<std::string> beschaedigt{R"({"S":[]})", R"({"S":{"a":{"relativ":{}}}})",
                                               R"({"S":{"a":)" + unendlich + "}}"};
    for (const std::string& gespeichert : beschaedigt) {
        defaults().set("kelvo.KelvoCAD.panels.framesByDisplay", JSONValue::parse(gespeichert));
        EXPECT_TRUE(zustand().rahmenMomentaufnahme().empty()) << gespeichert;
    }
    defaults().set("kelvo.KelvoCAD.panels.framesByDisplay",
                   JSONValue::parse(R"({"S":{"a":)" + eintrag.serialized() + "}}"));
    EXPECT_EQ(zustand().rahmenMomentaufnahme().at("S").at("a"), eintrag);
}

TEST_F(DetachStateTest, NothingIsStoredBeforeConfigure) {
    KelvoPanelDetachState z(defaults());
    // This state has no app id yet. The next call replaces both side lists, so links is empty at
    // the end whatever this move did; the floating set changes in memory while no file appears.
    z.verschiebe("a", KelvoDockSeite::links, std::nullopt, {});
    z.anwenden({{}, {}, {"b"}, {}});
    EXPECT_EQ(z.dock().links, (Ids{}));
    EXPECT_TRUE(z.istAbgekoppelt("b"));
    EXPECT_FALSE(std::filesystem::exists(defaults().filePath()));
}

TEST_F(DetachStateTest, MovingBetweenSides) {
    auto& z = zustand({{"a", "b"}, {"c"}, {}, {}});
    z.verschiebe("a", KelvoDockSeite::rechts, "c", {});
    EXPECT_EQ(z.dock().links, (Ids{"b"}));
    EXPECT_EQ(z.dock().rechts, (Ids{"a", "c"}));
    // An unknown anchor means the end of the list: "a" leaves its place before "c" and is
    // appended, giving c, a.
    z.verschiebe("a", KelvoDockSeite::rechts, "fremd", {});
    EXPECT_EQ(z.dock().rechts, (Ids{"c", "a"}));
    z.verschiebe("c", KelvoDockSeite::rechts, "c", {}); // before itself: appended
    EXPECT_EQ(z.dock().rechts, (Ids{"a", "c"}));
    EXPECT_EQ(z.dock().links, (Ids{"b"}));
    // A side found in the lists beats the default passed in; the default counts for panels in
    // neither list, such as "neu".
    EXPECT_EQ(z.seite("a", KelvoDockSeite::links), KelvoDockSeite::rechts);
    EXPECT_EQ(z.seite("neu", KelvoDockSeite::links), KelvoDockSeite::links);
}

TEST_F(DetachStateTest, KnownPanelsDecideWhatASideShows) {
    auto& z = zustand({{"r", "s"}, {"q"}, {}, {}});
    const std::vector<BekannterPanel> bekannt{
        {"p", KelvoDockSeite::links}, {"q", KelvoDockSeite::rechts}, {"r", KelvoDockSeite::links}};
    // "s" is stored but not known, so it isn't shown. "p" is known but in neither list, so it
    // follows the stored panels on its own default side.
    EXPECT_EQ(z.ids(KelvoDockSeite::links, bekannt), (Ids{"r", "p"}));
    EXPECT_EQ(z.ids(KelvoDockSeite::rechts, bekannt), (Ids{"q"}));
    // Here an empty list of known panels shows nothing, while verschiebe with an empty list works
    // on the stored lists, as in the test above.
    EXPECT_EQ(z.ids(KelvoDockSeite::links, {}), (Ids{}));
    // With known panels the move starts from the shown lists: s is dropped, p placed.
    z.verschiebe("q", KelvoDockSeite::links, "r", bekannt);
    EXPECT_EQ(z.dock().links, (Ids{"q", "r", "p"}));
    EXPECT_EQ(z.dock().rechts, (Ids{}));
}

TEST_F(DetachStateTest, DockingAndSnapshots) {
    auto& z = zustand({{"a"}, {"b"}, {}, {}}, {"z", "b", "m"});
    // The ids went in as z, b, m and come out sorted, because they are held in a set. Comparisons
    // with a snapshot must expect that order.
    EXPECT_EQ(z.momentaufnahme().schwebend, (Ids{"b", "m", "z"}));

    // The spy is attached after the setup, so the signals from applying the first arrangement
    // aren't counted.
    QSignalSpy gedockt(&z, &KelvoPanelDetachState::abgekoppeltGeaendert);
    z.andocken("a"); // docked already
    EXPECT_EQ(gedockt.count(), 0);
    z.andocken("a", KelvoDockSeite::links);
    EXPECT_EQ(z.dock().links, (Ids{"a"}));
    // "b" floats and has its place on the right. Docking with a side ends the floating and moves
    // it to the end of that side.
    z.andocken("b", KelvoDockSeite::links);
    EXPECT_EQ(z.dock().links, (Ids{"a", "b"}));
    EXPECT_FALSE(z.istAbgekoppelt("b"));
    EXPECT_EQ(defaults().object("kelvo.KelvoCAD.panels.detached")->serialized(), R"(["m","z"])");

    // A snapshot without floating panels docks them; one naming a docked panel makes it float.
    z.anwenden({{"a"}, {"b"}, {"a"}, {{"a", {1, 2, 300, 400, "S"}}}});
    EXPECT_EQ(z.abgekoppelt(), (Menge{"a"}));
    EXPECT_EQ(z.dock().rahmen.at("a"), (KelvoDockRahmen{1, 2, 300, 400, "S"}));
}

TEST_F(DetachStateTest, ResetDocksAllAndKeepsTheFrames) {
    KELVO_JQ_NOETIG();
    auto& z = zustand({{"a"}, {"b"}, {}, {}}, {"a", "b"});
    // The frames per screen set are stored apart from the arrangement, so the reset can empty the
    // lists and the floating set without touching them.
    z.setzeRahmenJeKonstellation({{"S", {{"a", eintrag}}}});
    z.zuruecksetzen();
    EXPECT_TRUE(z.abgekoppelt().empty());
    EXPECT_EQ(z.dock(), KelvoDockZustand{});
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.detached"])"), "[]");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.framesByDisplay"].S.a.absolut.width)"), "100");

    // A second state on the same defaults stands for a restart: it gets the frames from storage,
    // not from the first object's memory.
    KelvoPanelDetachState wieder(defaults());
    wieder.configure("KelvoCAD");
    EXPECT_EQ(wieder.rahmenMomentaufnahme(), z.rahmenMomentaufnahme());
}

TEST_F(DetachStateTest, ClampAgainstTheCurrentScreens) {
    const auto bildschirme = KelvoPanelDetachState::bildschirme();
    // An ASSERT, because the lines below index both screens and would read past the end on a setup
    // with fewer.
    ASSERT_EQ(bildschirme.size(), 2u);
    EXPECT_EQ(bildschirme[0].name, "Links");
    EXPECT_EQ(bildschirme[0].rect, QRectF(0, 0, 1920, 1080));
    // The second screen, top-aligned with the 1080 high primary, starts 56 up in y-up terms.
    EXPECT_EQ(bildschirme[1].rect, QRectF(1920, 56, 1280, 1024));
    EXPECT_EQ(KelvoPanelDetachState::klemmeAufBildschirme({100, 200, 100, 50, std::nullopt}),
              (KelvoDockRahmen{100, 200, 160, 120, "Links"}));
    // x 5000 is past both screens, which end at 1920 + 1280 = 3200, so the name decides. The width
    // grows to 160 and x becomes 3200 - 160 = 3040.
    EXPECT_EQ(KelvoPanelDetachState::klemmeAufBildschirme({5000, 200, 100, 50, "Rechts"}),
              (KelvoDockRahmen{3040, 200, 160, 120, "Rechts"}));
    // A second screen top-aligned to the right of a 875 high primary, and a bar of 25 atop the primary.
    EXPECT_EQ(KelvoPanelDetachState::yOben(QRect(1440, 0, 1280, 1024), 875), QRectF(1440, -149, 1280, 1024));
    EXPECT_EQ(KelvoPanelDetachState::yOben(QRect(0, 25, 1440, 850), 875), QRectF(0, 0, 1440, 850));
}
