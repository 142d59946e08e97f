// The plan's spatial index against a scan of the lists: the same walls after any sequence of edits,
// copies and returns to older copies; dependent boxes (openings, dimensions) following their walls.
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo::cad::test {

namespace planindextest {

// The walls whose axis grown by the thickness meets q, or whose box is not finite: the contract.
std::vector<std::uint32_t> gescannt(const CADDocument& d, const CADPlanRahmen& q) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < d.waende.size(); ++i) {
        const Wand& w = d.waende[i];
        const double r = std::abs(w.dicke);
        const CADPlanRahmen b{
            std::min(w.achseStart.x, w.achseEnde.x) - r, std::min(w.achseStart.y, w.achseEnde.y) - r,
            std::max(w.achseStart.x, w.achseEnde.x) + r, std::max(w.achseStart.y, w.achseEnde.y) + r};
        const bool endlich = std::isfinite(w.achseStart.x) && std::isfinite(w.achseStart.y) &&
                             std::isfinite(w.achseEnde.x) && std::isfinite(w.achseEnde.y) &&
                             std::isfinite(w.dicke);
        if (!endlich || (b.x0 <= q.x1 && q.x0 <= b.x1 && b.y0 <= q.y1 && q.y0 <= b.y1))
            out.push_back(static_cast<std::uint32_t>(i));
    }
    return out;
}

Wand zufallsWand(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> ort(0, 100000), laenge(-6000, 6000);
    const CADPoint a{ort(rng), ort(rng)};
    auto w = wand(a, {a.x + laenge(rng), a.y + (rng() % 2 ? laenge(rng) : 0.0)}, double(rng() % 400));
    switch (rng() % 60) {
    case 0:
        w.achseEnde.x = NAN;
        break; // never finite: always listed
    case 1:
        w.achseEnde = {a.x + 2e6, a.y + 2e6};
        break; // over too many cells
    case 2:
        w.achseEnde = w.achseStart;
        break; // a point
    default:
        break;
    }
    return w;
}

} // namespace planindextest

TEST(CADPlanIndex, FindetNachJedemSchrittWasDerScanFindet) {
    using namespace planindextest;
    std::mt19937_64 rng(119);
    std::uniform_real_distribution<double> ort(-5000, 105000), seite(0, 20000);
    std::vector<Wand> start;
    for (int i = 0; i < 1200; ++i)
        start.push_back(zufallsWand(rng));
    auto d = CADDocument::neu("Unbenannt");
    d.waende = CADListe<Wand>(start);
    std::vector<CADDocument> stand{d}; // older copies sharing the index, as undo steps do

    for (int schritt = 0; schritt < 200; ++schritt) {
        const auto n = d.waende.size();
        switch (rng() % 8) {
        case 0:
        case 1:
        case 2:
            if (n) d.waende.bearbeiten(rng() % n).achseStart.x += seite(rng) - 10000;
            break;
        case 3:
            d.waende.push_back(zufallsWand(rng));
            break;
        case 4: {
            const auto weg = rng() % 97;
            std::size_t k = 0;
            d.waende.entferneWenn([&](const Wand&) { return k++ % 97 == weg; });
            break;
        }
        case 5:
            if (rng() % 10 == 0) {
                for (auto& w : d.waende.bearbeiten())
                    w.dicke += 10;
            }
            break;
        case 6:
            d = stand[rng() % stand.size()];
            break;
        default:
            if (rng() % 20 == 0)
                d.waende = CADListe<Wand>(std::vector<Wand>(start.begin(), start.begin() + 500));
            break;
        }
        stand.push_back(d);
        for (int k = 0; k < 6; ++k) {
            const CADPoint a{ort(rng), ort(rng)};
            CADPlanRahmen q{a.x, a.y, a.x + seite(rng) * (k == 0 ? 5 : 0.1), a.y + seite(rng) * 0.1};
            // The whole plan and a band across it, as the strips of a paint ask.
            if (k == 4) q = {-1e6, -1e6, 1e6, 1e6};
            if (k == 5) q = {-1e6, a.y, 1e6, a.y + seite(rng)};
            ASSERT_EQ(planSuche(d, q).waende, gescannt(d, q)) << "Schritt " << schritt;
        }
        // Many boxes in one search: overlapping bands that together cover the plan (one pass over the
        // boxes), and a few small ones that do not (a search each).
        std::vector<CADPlanRahmen> baender, kleine;
        for (int k = 0; k < 5; ++k)
            baender.push_back({-1e6, -10000 + k * 24000.0 - 300, 1e6, -10000 + (k + 1) * 24000.0 + 300});
        for (int k = 0; k < 3; ++k) {
            const CADPoint a{ort(rng), ort(rng)};
            kleine.push_back({a.x, a.y, a.x + seite(rng) * 0.2, a.y + seite(rng) * 0.2});
        }
        for (const auto* boxen : {&baender, &kleine}) {
            const auto je = planSucheJe(d, *boxen);
            ASSERT_EQ(je.size(), boxen->size());
            for (std::size_t k = 0; k < boxen->size(); ++k)
                ASSERT_EQ(je[k].waende, gescannt(d, (*boxen)[k])) << "Schritt " << schritt << ", Box " << k;
        }
    }
}

TEST(CADPlanIndex, OeffnungenUndBemassungenFolgenIhrenWaenden) {
    auto d = CADDocument::neu("Unbenannt");
    std::vector<Wand> waende;
    for (int i = 0; i < 500; ++i)
        waende.push_back(wand({i * 10000.0, 0}, {i * 10000.0 + 4000, 0}));
    d.waende = CADListe<Wand>(waende);
    auto o = oeffnung(waende[300].id, 900, 2100);
    o.abstandAufAchse = 2000;
    d.oeffnungen.push_back(o);
    d.bemassungen.push_back(Bemassung(
        UUID::generate(), d.ebenen[0].id, BemassungsArt::linear, {{0, 0}, {1, 1}}, 500,
        std::vector<BemassungsAnker>{BemassungsAnker::wandEndpunkt(waende[300].id, WandAnkerEnde::start),
                                     BemassungsAnker::wandEndpunkt(waende[300].id, WandAnkerEnde::ende)},
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // Anchored to an opening: the index does not follow it, so it is always listed.
    d.bemassungen.push_back(Bemassung(
        UUID::generate(), d.ebenen[0].id, BemassungsArt::linear, {{0, 0}, {1, 1}}, 500,
        std::vector<BemassungsAnker>{BemassungsAnker::oeffnungMitte(o.id), BemassungsAnker::punkt({1, 1})},
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));

    const auto bei = [](double x, double y) { return CADPlanRahmen::um({x, y}, 10); };
    const auto vorher = d;
    EXPECT_EQ(planSuche(d, bei(3002000, 0)).oeffnungen, std::vector<std::uint32_t>{0});
    EXPECT_EQ(planSuche(d, bei(3002000, 0)).bemassungen, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(planSuche(d, bei(500, 0)).bemassungen, std::vector<std::uint32_t>{1});

    // The wall moves; neither the opening nor the dimension changed, yet both go with it.
    auto& w = d.waende.bearbeiten(300);
    w.achseStart.y = w.achseEnde.y = 50000;
    EXPECT_TRUE(planSuche(d, bei(3002000, 0)).oeffnungen.empty());
    EXPECT_EQ(planSuche(d, bei(3002000, 50000)).oeffnungen, std::vector<std::uint32_t>{0});
    EXPECT_EQ(planSuche(d, bei(3002000, 50000)).bemassungen, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(planSuche(d, bei(3002000, 0)).bemassungen, std::vector<std::uint32_t>{1});

    // The older copy (an undo step) finds them where they were.
    EXPECT_EQ(planSuche(vorher, bei(3002000, 0)).oeffnungen, std::vector<std::uint32_t>{0});

    // Without its wall the opening has no place; a dimension keeps its stored points.
    const auto id = waende[300].id;
    d.waende.entferneWenn([&](const Wand& x) { return x.id == id; });
    EXPECT_TRUE(planSuche(d, bei(3002000, 50000)).oeffnungen.empty());
    EXPECT_TRUE(planSuche(d, CADPlanRahmen{-1e9, -1e9, 1e9, 1e9}).oeffnungen.empty());
    EXPECT_EQ(planSuche(d, bei(0, 0)).bemassungen, (std::vector<std::uint32_t>{0, 1}));
    // A new wall of that id brings it back.
    const auto neu = wand({0, 90000}, {4000, 90000}).mitId(id);
    d.waende.push_back(neu);
    EXPECT_EQ(planSuche(d, bei(2000, 90000)).oeffnungen, std::vector<std::uint32_t>{0});
}

// A plan big enough that its first build makes the lists' boxes side by side: the same answers, and
// the openings still follow their walls afterwards.
TEST(CADPlanIndex, GrosserPlanBeimErstenAufbau) {
    using namespace planindextest;
    auto d = CADDocument::neu("Unbenannt");
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    for (int i = 0; i < 11000; ++i) {
        waende.push_back(wand({(i % 100) * 10000.0, (i / 100) * 10000.0},
                              {(i % 100) * 10000.0 + 4000, (i / 100) * 10000.0}));
        auto o = oeffnung(waende.back().id, 900, 2100);
        o.abstandAufAchse = 2000;
        oeffnungen.push_back(o);
    }
    d.waende = CADListe<Wand>(waende);
    d.oeffnungen = CADListe<Oeffnung>(oeffnungen);
    bauePlanIndex(d);

    const auto bei = [](double x, double y) { return CADPlanRahmen::um({x, y}, 10); };
    for (const int i : {0, 99, 5050, 10999}) {
        const double x = (i % 100) * 10000.0 + 2000, y = (i / 100) * 10000.0;
        EXPECT_EQ(planSuche(d, bei(x, y)).oeffnungen, std::vector<std::uint32_t>{std::uint32_t(i)}) << i;
        EXPECT_EQ(planSuche(d, bei(x, y)).waende, std::vector<std::uint32_t>{std::uint32_t(i)}) << i;
    }
    for (const CADPlanRahmen q :
         {CADPlanRahmen{-1e9, -1e9, 1e9, 1e9}, CADPlanRahmen{-1e9, 49000, 1e9, 71000}})
        EXPECT_EQ(planSuche(d, q).waende, gescannt(d, q));
    EXPECT_EQ(planSuche(d, CADPlanRahmen{-1e9, -1e9, 1e9, 1e9}).oeffnungen.size(), 11000u);

    auto& w = d.waende.bearbeiten(5050);
    w.achseStart.y = w.achseEnde.y = -30000;
    EXPECT_TRUE(planSuche(d, bei(502000, 500000)).oeffnungen.empty());
    EXPECT_EQ(planSuche(d, bei(502000, -30000)).oeffnungen, std::vector<std::uint32_t>{5050});
}

TEST(CADPlanIndex, OeffnungFolgtIhremNeuenWirt) {
    auto d = CADDocument::neu("Unbenannt");
    std::vector<Wand> waende;
    for (int i = 0; i < 300; ++i)
        waende.push_back(wand({i * 10000.0, 0}, {i * 10000.0 + 4000, 0}));
    d.waende = CADListe<Wand>(waende);
    auto o = oeffnung(waende[10].id, 900, 2100);
    o.abstandAufAchse = 2000;
    d.oeffnungen.push_back(o);
    const auto bei = [](double x, double y) { return CADPlanRahmen::um({x, y}, 10); };
    EXPECT_EQ(planSuche(d, bei(102000, 0)).oeffnungen, std::vector<std::uint32_t>{0});

    // Edited in place onto another wall: it leaves the old one's place and no longer follows it.
    d.oeffnungen.bearbeiten(0).wandId = waende[200].id;
    EXPECT_TRUE(planSuche(d, bei(102000, 0)).oeffnungen.empty());
    EXPECT_EQ(planSuche(d, bei(2002000, 0)).oeffnungen, std::vector<std::uint32_t>{0});
    d.waende.bearbeiten(10).achseStart.y = d.waende.bearbeiten(10).achseEnde.y = 50000;
    EXPECT_TRUE(planSuche(d, bei(102000, 50000)).oeffnungen.empty());
    d.waende.bearbeiten(200).dicke = 300;
    d.waende.bearbeiten(200).achseStart.y = d.waende.bearbeiten(200).achseEnde.y = 70000;
    EXPECT_EQ(planSuche(d, bei(2002000, 70000)).oeffnungen, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(planSuche(d, bei(2002000, 0)).oeffnungen.empty());
}

// The canvas draws the openings a view's search finds: the box holds the leaf and the door's swing,
// which reach beyond the centre by up to the width, in either direction.
TEST(CADPlanIndex, OeffnungenSindDortWoIhrAufschlagLiegt) {
    auto d = CADDocument::neu("Unbenannt");
    std::vector<Wand> waende;
    for (int i = 0; i < 500; ++i)
        waende.push_back(wand({i * 10000.0, 0}, {i * 10000.0 + 4000, 0}, 200));
    d.waende = CADListe<Wand>(waende);
    auto o = oeffnung(waende[300].id, 900, 2100);
    o.abstandAufAchse = 2000;
    d.oeffnungen.push_back(o);
    const double x = 3002000;
    for (const auto& [p, gefunden] : std::vector<std::pair<CADPoint, bool>>{{{x, 0}, true},
                                                                            {{x, -1330}, true},
                                                                            {{x, 1330}, true},
                                                                            {{x - 1330, 0}, true},
                                                                            {{x + 1330, -1330}, true},
                                                                            {{x, 5000}, false},
                                                                            {{x + 5000, 0}, false}}) {
        EXPECT_EQ(planSuche(d, CADPlanRahmen::um(p, 10)).oeffnungen.size(), gefunden ? 1u : 0u)
            << p.x << ", " << p.y;
    }
}

TEST(CADPlanIndex, ListenOhneIndexUndLeereSuchen) {
    auto d = CADDocument::neu("Unbenannt");
    EXPECT_TRUE(planSuche(d, CADPlanRahmen::um({0, 0}, 1e9)).waende.empty());
    CADPlanTreffer t;
    EXPECT_EQ(t.von(CADAuswahl::Art::wand), &t.waende);
    EXPECT_EQ(t.von(CADAuswahl::Art::symbol), nullptr);
    d.waende.push_back(wand({0, 0}, {1000, 0}));
    // A box that is empty or not a number meets nothing.
    EXPECT_TRUE(planSuche(d, CADPlanRahmen{10, 10, 0, 0}).waende.empty());
    EXPECT_TRUE(planSuche(d, CADPlanRahmen::um({NAN, 0}, 10)).waende.empty());
    EXPECT_EQ(planSuche(d, CADPlanRahmen::zwischen({500, 300}, {400, -300})).waende,
              std::vector<std::uint32_t>{0});
}

} // namespace kelvo::cad::test
