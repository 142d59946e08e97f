// The pattern picker: the document's patterns before the built-ins, assignment to a room or a wall's
// cut, the callback without a target, and its picture in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/plan/CADMusterVorschau.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/materials/BildKachel.hpp"
#include "KelvoCADAppLib/materials/CADMusterKatalogView.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace muster_katalog_view_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;

const UUID holzId = *UUID::parse("CADC0002-0000-4000-8000-000000000002");

struct Haus {
    CADDocument d = CADWerkzeugController::standardDokument();
    UUID wand = UUID::generate();
    UUID raum = UUID::generate();
    Haus() {
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "daemmung");
        d.waende = {w};
        Raum r(raum, d.geschosse[0].id, {}, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500,
               {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
               std::nullopt, std::nullopt);
        d.raeume = {r};
    }
};

void weiter() {
    QApplication::processEvents();
    QApplication::processEvents();
}

CADRohElement roh(const CADMuster& m) {
    return CADRohElement{zuJSON(m)};
}

// A target is one of its cases, each with its element.
static_assert(!std::is_default_constructible_v<CADMusterKatalogView::Ziel>);

TEST(CADMusterKatalogView, EigeneMusterVorDenEingebauten) {
    CADWerkzeugController controller;
    CADMusterKatalogView view(controller, std::nullopt, {});
    EXPECT_EQ(view.kacheln().size(), 6u);
    EXPECT_EQ(view.kacheln()[1]->accessibleName(), QStringLiteral("Holz (Bretter)"));
    EXPECT_TRUE(view.keineHinweis()->isHidden());

    // One pattern of its own and one under a built-in's id: both listed, the built-in as well.
    const CADMuster eigen =
        CADMuster::erstelle(UUID::generate(), "Kacheln", 50, {CADMuster::Linie{{0, 0}, {50, 0}}});
    CADMuster schatten = CADMusterKatalog::holz();
    schatten.name = "Holz (eigen)";
    controller.musterHinzufuegen(roh(eigen));
    controller.musterHinzufuegen(roh(schatten));
    weiter();
    const auto kacheln = view.kacheln();
    ASSERT_EQ(kacheln.size(), 8u);
    EXPECT_EQ(kacheln[0]->accessibleName(), QStringLiteral("Kacheln"));
    EXPECT_EQ(kacheln[1]->accessibleName(), QStringLiteral("Holz (eigen)"));
    EXPECT_EQ(kacheln[3]->accessibleName(), QStringLiteral("Holz (Bretter)"));
    const auto alle = view.alleMuster();
    EXPECT_EQ(std::count_if(alle.begin(), alle.end(), [](const CADMuster& m) { return m.id == holzId; }), 2);
    for (auto* k : kacheln) {
        EXPECT_EQ(k->bild().size(), QSize(96, 96));
        EXPECT_EQ(k->bildRechteck().size(), QSize(56, 56));
    }
}

// A tile keeps its place while its pattern's id stays and paints the pattern as it is now: after an
// edit of the pattern it shows exactly what a tile of the edited pattern shows, not the old picture.
TEST(CADMusterKatalogView, EineKachelZeichnetIhrGeaendertesMusterOhneNeueListe) {
    CADWerkzeugController controller;
    const UUID id = UUID::generate();
    const CADMuster senkrecht =
        CADMuster::erstelle(id, "Streifen", 100, {CADMuster::Linie{{50, 0}, {50, 100}}});
    const CADMuster waagrecht =
        CADMuster::erstelle(id, "Streifen quer", 100, {CADMuster::Linie{{0, 50}, {100, 50}}});
    controller.musterHinzufuegen(roh(senkrecht));
    CADMusterKatalogView view(controller, std::nullopt, {});
    view.resize(300, 260);
    view.show();
    weiter();
    QPointer<BildKachel> kachel = view.kacheln()[0];
    // A plain-style button: no cursor of its own.
    EXPECT_EQ(kachel->cursor().shape(), Qt::ArrowCursor);
    const QRect innen = kachel->bildRechteck().adjusted(1, 1, -1, -1);
    // In one format: a tile inside the view and a tile on its own grab into different ones.
    const auto bild = [&](BildKachel& k) {
        return k.grab(innen).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage vorher = bild(*kachel);

    aendereDokument(controller, [&](CADDocument& d) { listenzugriff::ersetze(d.muster, 0, waagrecht); });
    weiter();
    ASSERT_EQ(view.kacheln().size(), 7u);
    ASSERT_EQ(kachel.data(), view.kacheln()[0]) << "the same tile, not a new list of tiles";
    EXPECT_EQ(kachel->accessibleName(), QStringLiteral("Streifen quer"));
    EXPECT_EQ(kachel->bild(), bildAusPng(CADMusterVorschau::png(waagrecht, 96)));

    BildKachel vergleich(bildAusPng(CADMusterVorschau::png(waagrecht, 96)), QStringLiteral("Streifen quer"),
                         56, 72, false);
    vergleich.resize(kachel->size());
    const QImage nachher = bild(*kachel);
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(nachher, bild(vergleich));
}

TEST(CADMusterKatalogView, KlickSetztRaumMusterOderWandSchnitt) {
    const Haus haus;
    {
        CADWerkzeugController controller(haus.d);
        CADMusterKatalogView view(controller, CADMusterKatalogView::Ziel::raum(haus.raum), {});
        QTest::mouseClick(view.kacheln()[1], Qt::LeftButton);
        EXPECT_EQ(controller.dokument().raeume[0].musterId, holzId);
        EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
    }
    {
        CADWerkzeugController controller(haus.d);
        CADMusterKatalogView view(controller, CADMusterKatalogView::Ziel::wand(haus.wand), {});
        QTest::mouseClick(view.kacheln()[1], Qt::LeftButton);
        EXPECT_EQ(controller.dokument().waende[0].schnittMusterId, holzId);
        EXPECT_EQ(controller.dokument().waende[0].schnittstil, "vollwand");
        EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
    }
}

TEST(CADMusterKatalogView, OhneZielNurDerRueckruf) {
    const Haus haus;
    CADWerkzeugController controller(haus.d);
    std::vector<CADMuster> erhalten;
    CADMusterKatalogView view(controller, std::nullopt, [&](const CADMuster& m) { erhalten.push_back(m); });
    QTest::mouseClick(view.kacheln()[4], Qt::LeftButton);
    ASSERT_EQ(erhalten.size(), 1u);
    EXPECT_EQ(erhalten[0], CADMusterKatalog::schraffur90());
    EXPECT_EQ(controller.anzahlUndoSchritte(), 0);
}

TEST(CADMusterKatalogViewBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-materials"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        CADWerkzeugController controller;
        CADMusterKatalogView view(controller, std::nullopt, {});
        view.resize(300, 260);
        const QImage bild =
            kelvo::ui::test::themenBild(view, ordner, QStringLiteral("pattern-picker"), *thema);
        ASSERT_EQ(bild.size(), QSize(300, 260));
        // Schraffur 90°: white ground, a grey line at 12.5 % of the 56-point picture (the 0.6-pixel
        // stroke of the 96-pixel preview falls across two pixels).
        auto* k = view.kacheln()[4];
        const QRect r = k->bildRechteck().translated(k->mapTo(&view, QPoint(0, 0)));
        EXPECT_TRUE(k->isVisible());
        EXPECT_EQ(QColor(bild.pixel(r.left() + 14, r.center().y())), QColor(Qt::white));
        int dunkel = 255;
        for (int x = r.left() + 5; x <= r.left() + 9; ++x)
            dunkel = std::min(dunkel, qGray(bild.pixel(x, r.center().y())));
        EXPECT_LT(dunkel, 200);
    }
}

} // namespace muster_katalog_view_tests
