// The layout probe: its passes and the moment of the after-build call, the tiles it finds by name
// and size, the palette and column reports it collects, and the values derived from them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteBeobachter.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteProbe.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"

namespace kelvo_werkzeugleiste_probe_tests {

using namespace kelvo::ui;
namespace Probe = KelvoWerkzeugleisteProbe;

// A measurement and a column report are made from their fields; the start of a measurement is
// written out where it is made.
static_assert(!std::is_default_constructible_v<Probe::Messung>);
static_assert(!std::is_default_constructible_v<Probe::Spalte>);

namespace {

// The object name, prefix plus id, is what the probe recognises a tile by; the accessible name is
// what it reports. The rectangle is relative to the parent, which owns the widget, so callers
// never delete it.
QWidget* kachel(QWidget* eltern, const char* id, QRect rahmen, const char* name = "") {
    auto* w = new QWidget(eltern);
    w->setObjectName(QString(Probe::kachelPraefix) + id);
    w->setAccessibleName(name);
    w->setGeometry(rahmen);
    return w;
}

// Expected tile with its top left corner at x, y and the nominal 35 × 35 size, so its centre lies
// 17.5 further right and down.
Probe::Kachel k(double x, double y, const std::string& name) {
    return {{x, y, 35, 35}, name};
}

} // namespace

TEST(WerkzeugleisteProbe, DerivedValuesOfAMeasurement) {
    // Both sides must lie strictly less than 2 away from 35: 36.9 and 33.1 pass, while exactly 37
    // or exactly 33 on one side already fails.
    for (const auto& [b, h, zaehlt] : {std::tuple{36.9, 33.1, true},
                                       {35.0, 35.0, true},
                                       {37.0, 35.0, false},
                                       {35.0, 33.0, false},
                                       {33.1, 36.9, true}})
        EXPECT_EQ(Probe::istKachelGroesse(b, h), zaehlt) << b << " × " << h;

    Probe::Messung m(std::nullopt, 0, {}, std::nullopt, std::nullopt);
    // Without a column report the empty share is absent, not 0, so that "not measured" stays
    // distinct from "completely filled".
    EXPECT_FALSE(m.sidebarLeer());
    EXPECT_FALSE(m.inspectorLeer());
    // The share is 1 − content / column, never below 0: 300 in 600 gives 0.5, and 700 in 600 would
    // be negative and gives 0. The pair 0.5 in 0 must not divide by zero; its result 0.5 matches a
    // column counted as 1 high.
    for (const auto& [inhalt, spalte, leer] :
         {std::tuple{300.0, 600.0, 0.5}, {700.0, 600.0, 0.0}, {0.5, 0.0, 0.5}, {0.0, 600.0, 1.0}})
        EXPECT_DOUBLE_EQ(Probe::leer({inhalt, spalte}), leer) << inhalt << " in " << spalte;
    m.sidebar = Probe::Spalte{300, 600};
    m.inspector = Probe::Spalte{700, 600};
    EXPECT_EQ(m.sidebarLeer(), 0.5);
    EXPECT_EQ(m.inspectorLeer(), 0.0);

    // The centres lie at x = 27.5, 72.5, 100, 137.5 and 27.5. The names a and b occur twice, so a
    // lookup by name has to return several tiles.
    m.kacheln = {k(10, 10, "a"), k(55, 10, "b"), k(82.5, 60, "b"), k(120, 10, "a"), k(10, 600, "c")};
    EXPECT_TRUE(m.kachelnInLeiste().empty()) << "no palette";
    m.leiste = KelvoLeistenRechteck{8, 8, 82, 252};
    // The palette spans 8 to 90 across and 8 to 260 down. The second b starts inside at 82.5 but
    // has its centre at 100, so its corner alone does not count; c lies too far down.
    EXPECT_EQ(m.kachelnInLeiste(), (std::vector{k(10, 10, "a"), k(55, 10, "b")}));
    // Centred exactly at 100 is not left of it.
    EXPECT_EQ(m.kachelnLinks(100, {"a", "b"}), (std::vector{k(10, 10, "a"), k(55, 10, "b")}));
    // This lookup ignores the palette's rectangle: c at y = 600 is returned although it lies
    // outside. Both tiles named a come back, in measured order.
    EXPECT_EQ(m.kachelnLinks(1000, {"a", "c"}),
              (std::vector{k(10, 10, "a"), k(120, 10, "a"), k(10, 600, "c")}));
}

TEST(WerkzeugleisteProbe, TilesAreFoundByNameAndSizeOncePerPlaceInWalkOrder) {
    QWidget view;
    kachel(&view, "a", {10, 10, 35, 35}, "Erste");
    kachel(&view, "doppelt", {10, 10, 36, 34}, "Zweite"); // same place: the first wins
    kachel(&view, "b", {60, 10, 36, 34}, "Dritte");
    // One point too wide: 37 is the first whole width that no longer counts as a tile.
    kachel(&view, "gross", {110, 10, 37, 35});
    auto* unsichtbar = kachel(&view, "versteckt", {160, 10, 35, 35});
    // An explicit hide survives showing the parent, so this tile stays invisible even while the
    // probe has the view on screen.
    unsichtbar->hide();
    auto* innen = new QWidget(&view);
    innen->setGeometry(0, 100, 200, 100);
    // Nested tiles are reported in the coordinates of the measured view: 5, 7 inside a container
    // at 0, 100 becomes 5, 107.
    kachel(innen, "innen", {5, 7, 35, 35});
    auto* fremd = new QWidget(&view);
    // Right size but no tile prefix in the object name, so the size alone must not be enough.
    fremd->setObjectName("etwas.anderes");
    fremd->setGeometry(200, 10, 35, 35);

    int aufrufe = 0;
    const auto m = Probe::messe(&view, {400, 300}, 0, [&] { ++aufrufe; });
    EXPECT_EQ(aufrufe, 0) << "no pass, no call";
    EXPECT_EQ(m.kacheln,
              (std::vector<Probe::Kachel>{
                  {{10, 10, 35, 35}, "Erste"}, {{60, 10, 36, 34}, "Dritte"}, {{5, 107, 35, 35}, ""}}));
    EXPECT_FALSE(m.leiste);
    EXPECT_EQ(m.spalten, 0);
    EXPECT_TRUE(m.kachelnInLeiste().empty());
    // The view lives on the stack. A parent left behind by the probe would own it and try to
    // delete it.
    EXPECT_EQ(view.parent(), nullptr) << "handed back";
    EXPECT_THROW(Probe::messe(&view, {400, 300}, -1), KelvoWerkzeugleisteProbeError);
}

TEST(WerkzeugleisteProbe, TheAfterBuildCallComesBeforeTheMiddlePass) {
    QWidget view;
    // The call comes after half the passes, rounded down: 5 passes split into 2 and 3, a single
    // pass into 0 and 1.
    for (const auto& [runden, davor, danach] : {std::tuple{5, 2, 3}, {1, 0, 1}, {2, 1, 1}}) {
        QElapsedTimer uhr;
        uhr.start();
        // With one pass the lower bound is 0, so the start value −1 makes a missing call fail
        // there too.
        qint64 aufruf = -1;
        int aufrufe = 0;
        Probe::messe(&view, {100, 100}, runden, [&] {
            ++aufrufe;
            aufruf = uhr.elapsed();
        });
        const qint64 gesamt = uhr.elapsed();
        EXPECT_EQ(aufrufe, 1);
        // Each pass runs the event loop for 50 ms: whole passes before the call and after it.
        EXPECT_GE(aufruf, davor * 50) << runden;
        EXPECT_GE(gesamt - aufruf, danach * 50) << runden;
    }
}

namespace {

// Supplies the models a palette needs, with their storage redirected to the test's own defaults.
class ProbeMitLeiste : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The defaults are set on the classes, not on an object, and must be in place before the
        // models are made: the customisation reads its stored values on construction.
        KelvoWerkzeugleisteGedaechtnis::setDefaults(defaults());
        ToolPaletteAnpassung::setDefaults(defaults());
        anpassung_ = std::make_unique<ToolPaletteAnpassung>();
        panels_ = std::make_unique<KelvoPanelState>(defaults());
    }
    void TearDown() override {
        // The models go first, while the test defaults are still set; then the classes return to
        // the standard defaults, as their setting outlasts this test.
        panels_.reset();
        anpassung_.reset();
        ToolPaletteAnpassung::setDefaults(kelvo::platform::UserDefaults::standard());
        KelvoWerkzeugleisteGedaechtnis::setDefaults(kelvo::platform::UserDefaults::standard());
        DefaultsTest::TearDown();
    }
    ToolSelection auswahl_{"w0"};
    std::unique_ptr<ToolPaletteAnpassung> anpassung_;
    std::unique_ptr<KelvoPanelState> panels_;
};

} // namespace

TEST_F(ProbeMitLeiste, ReportsThePaletteItsTilesAndTheColumnFill) {
    std::vector<ToolPaletteItem> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            {"w" + std::to_string(i), KelvoGlyph::cursor, "W" + std::to_string(i), std::nullopt, {}});
    // A sidebar column beside the drawing: 300 of content in a column of 600.
    auto* view = new QWidget;
    auto* spalte = new QWidget(view);
    spalte->setGeometry(0, 0, 200, 600);
    auto* inhalt = new QWidget(spalte);
    inhalt->setGeometry(0, 0, 200, 300);
    // Reports the content's height against the column's through the sidebar hook, which yields the
    // pair 300 and 600 checked below.
    new KelvoSpaltenMass(inhalt, spalte, &KelvoSpaltenMessung::sidebar);
    // The builder captures the items by reference and hands the palette a plain pointer to the
    // customisation, so the view has to be destroyed before either of them.
    auto* leiste = new KelvoWerkzeugleisteModifier(
        new QWidget, 20, 20, "haupt",
        kelvoToolPaletteBauer([&] { return new ToolPalette(items, auswahl_, anpassung_.get()); }), *panels_,
        *anpassung_, view);
    leiste->setGeometry(200, 0, 1000, 700);

    // Of 3 passes one runs before the call and two after it, so the switch to two columns has time
    // to be laid out before the measurement is taken.
    const auto m = Probe::messe(view, {1200, 700}, 3, [&] { anpassung_->setSpalten(2); });
    // The measurement holds values, not widgets, and stays valid after the view is gone.
    delete view;
    ASSERT_TRUE(m.leiste);
    // Two columns are 4 + 35 + 4 + 35 + 4 = 82 wide. Twelve tools make 6 rows, so the height is 14
    // + 4 + 6 × 39 = 252.
    EXPECT_EQ(*m.leiste, (KelvoLeistenRechteck{208, 28, 82, 252}));
    EXPECT_EQ(m.spalten, 2);
    ASSERT_EQ(m.kacheln.size(), 12u) << "the hidden window keeps no copy of the tiles";
    EXPECT_EQ(m.kachelnInLeiste().size(), 12u);
    // The second tool sits in the first row, one step of 39 (a tile of 35 and a gap of 4) to the
    // right.
    EXPECT_EQ(m.kacheln[1].rahmen, (KelvoLeistenRechteck{208 + 4 + 39, 28 + 14 + 4, 35, 35}));
    EXPECT_EQ(m.kacheln[1].name, "W1");
    // The limit is 247. W0 and W2 share the first column with centres at 229.5; W1 has its centre
    // at 268.5 and drops out.
    EXPECT_EQ(m.kachelnLinks(208 + 4 + 35, {"W0", "W1", "W2"}).size(), 2u);
    ASSERT_TRUE(m.sidebar);
    EXPECT_EQ(*m.sidebar, (Probe::Spalte{300, 600}));
    EXPECT_EQ(m.sidebarLeer(), 0.5);
    // No measuring object was made for the inspector, so its report stays absent.
    EXPECT_FALSE(m.inspector);
    // The hooks are gone after the call.
    EXPECT_FALSE(KelvoWerkzeugleisteBeobachter::globalHook());
    EXPECT_FALSE(KelvoSpaltenMessung::sidebar());
}

} // namespace kelvo_werkzeugleiste_probe_tests
