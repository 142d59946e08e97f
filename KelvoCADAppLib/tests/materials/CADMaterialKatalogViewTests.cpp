// The material picker on the offscreen platform: tiles, assignment to a target or the callback, the
// form's colour, scale and direction with one undo step per gesture, and its picture in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCADAppLib/materials/BildKachel.hpp"
#include "KelvoCADAppLib/materials/CADMaterialKatalogView.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace material_katalog_view_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;

// Checks how the material picker turns clicks and form edits into changes of the document, counted
// in undo steps. A click on a tile assigns the material to the target if there is one, and
// otherwise goes to the callback. Edits in the form write to the document, and changing a built-in
// material stores a copy under the same id. Tiles are addressed by index, so the order of the
// built-ins matters throughout.
const UUID putzId = *UUID::parse("CADD0002-0000-4000-8000-000000000002");
// Dereferencing the parse result relies on a well-formed text. With fixed ids a test can recognise
// a built-in material and its document copy alike.
const UUID betonId = *UUID::parse("CADD0003-0000-4000-8000-000000000003");

// Holds one wall and one room, neither with a material at first, so an assigned material must come
// from the click under test.
struct Haus {
    CADDocument d = CADWerkzeugController::standardDokument();
    UUID wand = UUID::generate();
    UUID raum = UUID::generate();
    Haus() {
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende = {w};
        Raum r(raum, d.geschosse[0].id, {}, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500,
               {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
               std::nullopt, std::nullopt);
        d.raeume = {r};
    }
};

// The controller's publication arrives on the next turn; a closed popover goes with the deferred deletes.
void weiter() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Lists the captions in tile order, so comparing with it checks the number and the sequence of the
// tiles as well as their names.
QStringList namen(const CADMaterialKatalogView& v) {
    QStringList out;
    for (auto* k : v.kacheln())
        out << k->accessibleName();
    return out;
}

// Holds just what the document itself stores. A built-in material appears here once an edit has
// made a copy of it.
std::vector<CADMaterial> dokumentMaterialien(const CADWerkzeugController& c) {
    return listenzugriff::alle<CADMaterial>(c.dokument().materialien);
}

// A target is one of its cases, each with its element.
static_assert(!std::is_default_constructible_v<CADMaterialKatalogView::Ziel>);

TEST(CADMaterialKatalogView, ZeigtDieFuenfEingebautenOhneFormular) {
    CADWerkzeugController controller;
    CADMaterialKatalogView view(controller, std::nullopt, {});
    // This order is what the indexes in the other tests refer to: 0 is Holz, 1 is Putz and 2 is
    // Beton.
    EXPECT_EQ(namen(view), (QStringList{"Holz", "Putz", "Beton", "Metall", "Uni weiß"}));
    // Named by their caption alone: no tooltip of their own.
    for (auto* k : view.kacheln())
        EXPECT_TRUE(k->toolTip().isEmpty()) << k->accessibleName().toStdString();
    // Without a chosen material there is nothing to edit, so the form does not exist at all rather
    // than being hidden.
    EXPECT_EQ(view.formular(), nullptr);
    for (auto* k : view.kacheln()) {
        EXPECT_FALSE(k->istGewaehlt());
        EXPECT_FALSE(k->bild().isNull());
        EXPECT_EQ(k->bildRechteck().size(), QSize(56, 56));
    }
}

TEST(CADMaterialKatalogView, KlickSetztDasMaterialDesZielsInEinemSchritt) {
    const struct { bool wand; } faelle[] = {{true}, {false}};
    for (const auto& f : faelle) {
        const Haus haus;
        CADWerkzeugController controller(haus.d);
        // Counts calls of the callback, which must stay at zero here: with a target the picker
        // writes the material itself.
        int rufe = 0;
        const auto ziel = f.wand ? CADMaterialKatalogView::Ziel::wand(haus.wand)
                                 : CADMaterialKatalogView::Ziel::raum(haus.raum);
        CADMaterialKatalogView view(controller, ziel, [&](const CADMaterial&) { ++rufe; });
        view.resize(320, 400);
        view.show();
        QTest::mouseClick(view.kacheln()[2], Qt::LeftButton);
        weiter();
        const auto materialId =
            f.wand ? controller.dokument().waende[0].materialId : controller.dokument().raeume[0].materialId;
        EXPECT_EQ(materialId, betonId) << f.wand;
        // Assigning is one undoable step, and the tile's mark follows from the element's new
        // material.
        EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
        EXPECT_EQ(rufe, 0);
        EXPECT_TRUE(view.kacheln()[2]->istGewaehlt());
        EXPECT_FALSE(view.kacheln()[1]->istGewaehlt());
        ASSERT_NE(view.formular(), nullptr);
        EXPECT_EQ(view.gewaehlt()->name, "Beton");
    }
}

TEST(CADMaterialKatalogView, OhneZielNurDerRueckruf) {
    const Haus haus;
    CADWerkzeugController controller(haus.d);
    std::vector<CADMaterial> erhalten;
    CADMaterialKatalogView view(controller, std::nullopt,
                                [&](const CADMaterial& m) { erhalten.push_back(m); });
    view.show();
    QTest::mouseClick(view.kacheln()[0], Qt::LeftButton);
    weiter();
    ASSERT_EQ(erhalten.size(), 1u);
    // The callback receives the complete material, not just its id, and the document stays
    // untouched.
    EXPECT_EQ(erhalten[0], CADMaterialKatalog::holz());
    EXPECT_EQ(controller.anzahlUndoSchritte(), 0);
    EXPECT_FALSE(controller.dokument().waende[0].materialId.has_value());
    // An element that no longer exists: nothing happens, no step.
    CADMaterialKatalogView weg(controller, CADMaterialKatalogView::Ziel::koerper(UUID::generate()), {});
    QTest::mouseClick(weg.kacheln()[0], Qt::LeftButton);
    EXPECT_EQ(controller.anzahlUndoSchritte(), 0);
}

// The picker opens the colour popover, the user picks several colours, closes it: one step, and the
// built-in Putz gets a document copy under its own id.
TEST(CADMaterialKatalogView, FarbeDesEingebautenPutzErgibtEineKopieInEinemSchritt) {
    CADWerkzeugController controller;
    CADMaterialKatalogView view(controller, std::nullopt, {});
    view.show();
    QTest::mouseClick(view.kacheln()[1], Qt::LeftButton);
    ASSERT_NE(view.farbFeld(), nullptr);
    auto* well = view.farbFeld();
    EXPECT_EQ(well->bindung()->wert(), (DT::KelvoColor{0.93, 0.91, 0.87, 1}));
    well->umschalten();
    ASSERT_TRUE(well->isPresented());
    // Two picks while the popover is open stand for one gesture. The form shows the latest colour
    // at once, but the undo count stays at 0 until the popover closes.
    well->bindung()->setze({0.5, 0.2, 0.1, 1});
    well->bindung()->setze({0.4, 0.3, 0.2, 1});
    weiter();
    EXPECT_EQ(controller.anzahlUndoSchritte(), 0);
    EXPECT_EQ(well->bindung()->wert(), (DT::KelvoColor{0.4, 0.3, 0.2, 1}));
    well->popover()->close();
    weiter();
    EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
    const auto eigene = dokumentMaterialien(controller);
    ASSERT_EQ(eigene.size(), 1u);
    // The copy keeps the built-in's id, so an element that refers to Putz gets the new colour
    // without being changed itself.
    EXPECT_EQ(eigene[0].id, putzId);
    EXPECT_EQ(eigene[0].farbe, (CADFarbe{0.4, 0.3, 0.2}));
    EXPECT_EQ(eigene[0].musterArt, CADMaterial::MusterArt::putz);

    // The document's materials come before the built-ins, so the copy takes index 0 and the
    // built-in Putz moves from 1 to 2.
    EXPECT_EQ(namen(view), (QStringList{"Putz", "Holz", "Putz", "Beton", "Metall", "Uni weiß"}));
    EXPECT_TRUE(view.kacheln()[0]->istGewaehlt());
    // Both tiles carry the same id and are marked together, while the form works on the copy.
    EXPECT_TRUE(view.kacheln()[2]->istGewaehlt());
    EXPECT_EQ(view.gewaehlt()->farbe, (CADFarbe{0.4, 0.3, 0.2}));
    EXPECT_EQ(view.farbFeld(), well); // the same form, now on the copy
    EXPECT_NE(view.kacheln()[0]->bild(), view.kacheln()[2]->bild());

    // Opening and closing without a pick writes nothing.
    well->umschalten();
    well->popover()->close();
    weiter();
    EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
}

TEST(CADMaterialKatalogView, SkalierungNimmtNurWerteUeberNull) {
    CADWerkzeugController controller;
    CADMaterialKatalogView view(controller, std::nullopt, {});
    view.show();
    QTest::mouseClick(view.kacheln()[2], Qt::LeftButton);
    QLineEdit* feld = view.skalierungFeld();
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->text(), QStringLiteral("800"));
    // The cases share one controller, so their order matters and the step count runs on. A
    // repeated 250 changes nothing and adds no step. "1,5 m" is read with a decimal comma and a
    // unit, as 1500.
    const struct {
        const char* eingabe;
        double skalierung;
        int schritte;
    } faelle[] = {
        {"0", 800, 0}, {"-5", 800, 0}, {"abc", 800, 0}, {"250", 250, 1}, {"250", 250, 1}, {"1,5 m", 1500, 2},
    };
    for (const auto& f : faelle) {
        feld->setFocus();
        // The old text is selected so that typing replaces it instead of adding to it.
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(f.eingabe));
        QTest::keyClick(feld, Qt::Key_Return);
        weiter();
        EXPECT_EQ(controller.anzahlUndoSchritte(), f.schritte) << f.eingabe;
        EXPECT_EQ(CADMaterialKatalog::material(betonId, controller.dokument())->skalierung, f.skalierung)
            << f.eingabe;
        // The field is rewritten after each input, so a refused "abc" gives way to the value still
        // in force.
        EXPECT_EQ(feld->text(), CADMaterialKatalogView::skalierungText(f.skalierung)) << f.eingabe;
    }
}

TEST(CADMaterialKatalogView, RichtungSchreibtEinmalProZugInFuenferSchritten) {
    CADWerkzeugController controller;
    CADMaterialKatalogView view(controller, std::nullopt, {});
    view.show();
    QTest::mouseClick(view.kacheln()[0], Qt::LeftButton);
    QSlider* regler = view.richtungRegler();
    ASSERT_NE(regler, nullptr);
    EXPECT_EQ(regler->minimum(), 0);
    EXPECT_EQ(regler->maximum(), 360);
    // A drag through several values: one step when it is let go.
    regler->setSliderDown(true);
    for (int v : {10, 22, 40, 47})
        regler->setValue(v);
    // Values snap to the nearest multiple of five, so 47 becomes 45.
    EXPECT_EQ(regler->value(), 45);
    regler->setSliderDown(false);
    weiter();
    EXPECT_EQ(controller.anzahlUndoSchritte(), 1);
    EXPECT_EQ(
        CADMaterialKatalog::material(CADMaterialKatalog::holz().id, controller.dokument())->richtungGrad, 45);
    // Each key press is a gesture of its own.
    regler->setFocus();
    QTest::keyClick(regler, Qt::Key_Right);
    // Each press moves by five, from 45 through 50 to 55. With the drag's one step that makes
    // three, even though no event loop turn separates the presses.
    QTest::keyClick(regler, Qt::Key_Right);
    weiter();
    EXPECT_EQ(controller.anzahlUndoSchritte(), 3);
    EXPECT_EQ(
        CADMaterialKatalog::material(CADMaterialKatalog::holz().id, controller.dokument())->richtungGrad, 55);
    EXPECT_EQ(regler->value(), 55);
}

TEST(CADMaterialKatalogView, VerschwundenesMaterialNimmtDasFormularMit) {
    CADWerkzeugController controller;
    CADMaterial eigen = CADMaterial::erstelle(UUID::generate(), "Klinker", {0.6, 0.2, 0.1},
                                              CADMaterial::MusterArt::ohne, 500, 0);
    // Added through the controller, so the material has an undo step of its own that can be taken
    // back below.
    controller.materialHinzufuegen(CADRohElement{zuJSON(eigen)});
    CADMaterialKatalogView view(controller, std::nullopt, {});
    view.show();
    ASSERT_EQ(namen(view).size(), 6);
    // The document's own material stands first, so index 0 is Klinker and not Holz.
    QTest::mouseClick(view.kacheln()[0], Qt::LeftButton);
    ASSERT_NE(view.formular(), nullptr);
    controller.rueckgaengig();
    weiter();
    EXPECT_EQ(namen(view).size(), 5);
    // Undo removes the chosen material from under the form. The choice is dropped with it, so
    // nothing can be edited that no longer exists.
    EXPECT_EQ(view.formular(), nullptr);
    EXPECT_FALSE(view.gewaehlt().has_value());
}

TEST(CADMaterialKatalogViewBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-materials"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        CADWerkzeugController controller;
        CADMaterialKatalogView view(controller, std::nullopt, {});
        view.resize(300, 380);
        QTest::mouseClick(view.kacheln()[0], Qt::LeftButton);
        const QImage bild =
            kelvo::ui::test::themenBild(view, ordner, QStringLiteral("material-picker"), *thema);
        ASSERT_EQ(bild.size(), QSize(300, 380));
        // Three tiles in the first row, the chosen one framed in the accent colour.
        auto* holz = view.kacheln()[0];
        // Equal heights of the first and third tile show that three fit into one row at this
        // width.
        ASSERT_EQ(holz->mapTo(&view, QPoint(0, 0)).y(), view.kacheln()[2]->mapTo(&view, QPoint(0, 0)).y());
        const QRect r = holz->bildRechteck().translated(holz->mapTo(&view, QPoint(0, 0)));
        // The frame is drawn just outside the swatch, so the pixel above its top edge is read,
        // halfway along and away from the corners.
        EXPECT_EQ(QColor(bild.pixel(r.center().x(), r.top() - 1)),
                  kelvo::ui::qColor(DT::Color::accent(*thema)));
        // The swatch's grey ground inside the frame, the form below the grid.
        EXPECT_EQ(QColor(bild.pixel(r.left() + 1, r.top() + 1)), QColor(245, 245, 245));
        ASSERT_NE(view.formular(), nullptr);
        EXPECT_TRUE(view.formular()->isVisible());
        EXPECT_GT(view.formular()->mapTo(&view, QPoint(0, 0)).y(), r.bottom());
    }
}

} // namespace material_katalog_view_tests
