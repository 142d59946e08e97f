// The layout overflow probe: tolerance, which subtrees it enters, scroll content, the report and the
// panel opening it does before measuring a column.
#include <gtest/gtest.h>

#include <type_traits>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/KelvoLayoutProbe.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::ui;
using Ausreisser = KelvoLayoutProbe::Ausreisser;

// A finding is made from its description and overhang.
static_assert(!std::is_default_constructible_v<Ausreisser>);
// The column check takes no store pointer: the shared store, or another one given by reference.
template <class Store>
concept befundMitZeiger = requires(Store store) {
    KelvoLayoutProbe::spaltenBefund({}, std::string(), std::vector<std::string>(), std::vector<QSize>(),
                                    store);
};
static_assert(!befundMitZeiger<PanelLayoutStore*>);
static_assert(befundMitZeiger<PanelLayoutStore&>);

namespace {

QWidget* kind(QWidget* eltern, const QRect& r) {
    auto* w = new QWidget(eltern);
    w->setGeometry(r);
    return w;
}

QScrollArea* rollbereich(QWidget* eltern, Qt::ScrollBarPolicy waagrecht, Qt::ScrollBarPolicy senkrecht,
                         QSize inhalt) {
    auto* bereich = new QScrollArea(eltern);
    bereich->setFrameShape(QFrame::NoFrame);
    bereich->setHorizontalScrollBarPolicy(waagrecht);
    bereich->setVerticalScrollBarPolicy(senkrecht);
    bereich->setGeometry(0, 0, 100, 100);
    auto* dokument = new QWidget;
    dokument->resize(inhalt);
    // Far outside, but inside a scroll area: never visited.
    kind(dokument, QRect(500, 500, 50, 50));
    bereich->setWidget(dokument);
    return bereich;
}

} // namespace

TEST(KelvoLayoutProbeTest, SelfChecksFindTheirOverflow) {
    EXPECT_TRUE(KelvoLayoutProbe::findetUeberlauf());
    EXPECT_TRUE(KelvoLayoutProbe::findetRollbereichUeberlauf());
    EXPECT_STREQ(KelvoUI::version, "0.7.6-beta");
}

TEST(KelvoLayoutProbeTest, OverhangBeyondTheToleranceOnAnyEdgeIsReported) {
    QWidget wurzel;
    wurzel.resize(200, 200);
    kind(&wurzel, QRect(10, 10, 100, 100));
    struct Fall {
        QRectF grenze;
        double ueberstand; // 0: nothing reported
    } faelle[] = {
        {{10, 10, 100, 100}, 0},       {{10, 10, 99.5, 100}, 0}, {{10, 10, 99.49, 100}, 0.51},
        {{10.51, 10, 200, 200}, 0.51}, {{0, 10.5, 200, 200}, 0}, {{0, 0, 200, 96}, 14},
    };
    for (const auto& f : faelle) {
        const auto befunde = KelvoLayoutProbe::ueberstehende(wurzel, f.grenze, 0.5);
        if (f.ueberstand == 0) {
            EXPECT_TRUE(befunde.empty()) << f.grenze.x() << "," << f.grenze.width();
            continue;
        }
        ASSERT_EQ(befunde.size(), 1u) << f.grenze.x() << "," << f.grenze.width();
        EXPECT_EQ(befunde[0].beschreibung, QStringLiteral("QWidget {{10, 10}, {100, 100}}"));
        EXPECT_NEAR(befunde[0].ueberstand, f.ueberstand, 1e-9);
    }
}

TEST(KelvoLayoutProbeTest, DescendsIntoPlainChildrenButNotIntoScrollAreasOrMarkedClippers) {
    QWidget wurzel;
    wurzel.resize(300, 300);
    // Deep and inside: nothing. A grandchild laid out beyond its parent and the root: found, in root
    // coordinates, named by its class without namespace.
    QWidget* tief =
        kind(kind(kind(&wurzel, QRect(10, 10, 200, 200)), QRect(5, 5, 100, 100)), QRect(1, 1, 10, 10));
    (void)tief;
    auto* mitte = kind(&wurzel, QRect(100, 100, 100, 100));
    auto* text = new QLabel(QStringLiteral("x"), mitte);
    text->setGeometry(150, 20, 80, 20);
    auto* geschnitten = kind(&wurzel, QRect(0, 200, 50, 50));
    geschnitten->setProperty(KelvoLayoutProbe::schneidetAb, true);
    kind(geschnitten, QRect(0, 0, 900, 900));
    auto* versteckt = kind(&wurzel, QRect(0, 0, 900, 900));
    versteckt->hide();

    // Both directions scroll: no content finding. One that cannot scroll sideways: one for the content.
    rollbereich(&wurzel, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {400, 400})->move(0, 0);
    auto* eng = rollbereich(&wurzel, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, {160, 40});
    eng->move(150, 0);
    wurzel.setAttribute(Qt::WA_DontShowOnScreen);
    wurzel.show();

    const auto befunde = KelvoLayoutProbe::ueberstehende(wurzel, QRectF(0, 0, 300, 300), 0.5);
    ASSERT_EQ(befunde.size(), 2u);
    EXPECT_EQ(befunde[0].beschreibung, QStringLiteral("QLabel {{250, 120}, {80, 20}}"));
    EXPECT_EQ(befunde[0].ueberstand, 30);
    EXPECT_EQ(befunde[1].beschreibung,
              QStringLiteral("NSScrollView-Inhalt sprengt die nicht rollende Achse {{150, 0}, {100, 100}}"));
    EXPECT_EQ(befunde[1].ueberstand, 160 - eng->viewport()->width());
    // A scroll area itself overhanging gives its own finding as well.
    eng->move(250, 0);
    EXPECT_EQ(KelvoLayoutProbe::ueberstehende(wurzel, QRectF(0, 0, 300, 300), 0.5).size(), 3u);
}

TEST(KelvoLayoutProbeTest, ReportCountsAllTakesTheLargestAndListsThree) {
    EXPECT_EQ(KelvoLayoutProbe::bericht({}), QStringLiteral("kein Überstand"));
    const std::vector<Ausreisser> fuenf{{QStringLiteral("A"), 1},
                                        {QStringLiteral("B"), 2},
                                        {QStringLiteral("C"), 0.6},
                                        {QStringLiteral("D"), 5.26},
                                        {QStringLiteral("E"), 3}};
    EXPECT_EQ(KelvoLayoutProbe::bericht(fuenf),
              QStringLiteral("5 Unteransicht(en) ragen hinaus — größter Überstand 5.3 pt: A · B · C"));
    EXPECT_EQ(KelvoLayoutProbe::bericht({{QStringLiteral("QLabel {{0, 0}, {1, 1}}"), 0.75}}),
              QStringLiteral(
                  "1 Unteransicht(en) ragen hinaus — größter Überstand 0.8 pt: QLabel {{0, 0}, {1, 1}}"));
}

TEST(KelvoLayoutProbeTest, HostsContentAtEachSizeAfterOpeningThePanels) {
    // The root starts missing, as on a first start.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-probe");
    const auto wurzel = ordner / "wurzel";
    kelvo::platform::PlatformFolders::setOverrideRoot(wurzel);
    {
        kelvo::platform::UserDefaults ablage("com.kelvocreate.test-probe");
        PanelLayoutStore store(ablage, "Andere");
        store.setzeSichtbar("ebenen", false);
        store.setAppID("Kelvo");
        store.setzeSichtbar("ebenen", false);
        store.setzeAufgeklappt("ebenen", false, PanelLayoutEntry{true, true, 0});
        store.setzeReihenfolge("ebenen", 3);

        // A column whose content needs 240 px: fine at 260, overflowing at 200 (its layout's minimum
        // does not widen the host).
        const auto spalte = [] {
            auto w = std::make_unique<QWidget>();
            auto* liste = new QVBoxLayout(w.get());
            liste->setContentsMargins(0, 0, 0, 0);
            auto* zeile = new QWidget;
            zeile->setFixedWidth(240);
            liste->addWidget(zeile);
            return w;
        };
        EXPECT_TRUE(
            KelvoLayoutProbe::spaltenBefund(spalte, "Kelvo", {"ebenen", "eigenschaften"}, {}, store).empty());
        for (const char* id : {"ebenen", "eigenschaften"})
            EXPECT_EQ(store.eintrag(id), (PanelLayoutEntry{true, true, id == std::string("ebenen") ? 3 : 0}))
                << id;
        // Stored at once: a second store over the same defaults reads the opened state.
        PanelLayoutStore nochmal(ablage, "Kelvo");
        EXPECT_TRUE(nochmal.eintrag("ebenen")->isExpanded);
        EXPECT_FALSE(PanelLayoutStore(ablage, "Andere").istSichtbar("ebenen")) << "another app is untouched";

        const auto befunde = KelvoLayoutProbe::spaltenBefund(spalte, "Kelvo", {"ebenen"},
                                                             {QSize(260, 100), QSize(200, 100)}, store);
        ASSERT_EQ(befunde.size(), 2u);
        EXPECT_EQ(befunde[0].groesse, QSize(260, 100));
        EXPECT_TRUE(befunde[0].ausreisser.empty())
            << KelvoLayoutProbe::bericht(befunde[0].ausreisser).toStdString();
        EXPECT_EQ(befunde[1].groesse, QSize(200, 100));
        ASSERT_EQ(befunde[1].ausreisser.size(), 1u)
            << KelvoLayoutProbe::bericht(befunde[1].ausreisser).toStdString();
        EXPECT_EQ(befunde[1].ausreisser[0].ueberstand, 40);
    }
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
}
