/*
 * Draws a sample house in a real canvas widget, once per theme, and judges the grabbed picture by
 * the colour of chosen pixels. The fixture fills one document with walls, openings, rooms, a roof
 * and many smaller elements, and the controller takes that document over and selects the partition
 * wall. The view draws from the controller and fetches the underlay's PNG bytes through a callback
 * keyed by the fixture's underlay id. Container, theme, size and pending events have to be settled
 * before the grab, because the view's transform then turns model points into pixels of that
 * picture.
 */
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/canvas/CanvasContainer.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace zeichenflaeche_bild_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;

// The outer walls' axes span 8 by 6 m, with a partition at x = 4000. The element lists depend on
// the ids, so the constructor sets storeys and layers first.
struct Musterhaus {
    CADDocument d = CADDocument::neu("Musterhaus");
    UUID eg, og, ebene, rot;
    UUID unterlage = UUID::generate();

    // Reads eg, so it may be called only once the constructor has set that id.
    Wand wand(CADPoint a, CADPoint b, UUID auf) {
        Wand w(UUID::generate(), eg, auf, a, b, 240, 2800, WandAusrichtung::mittig, "", "vollwand");
        return w;
    }

    Musterhaus() {
        eg = d.geschosse[0].id;
        // The upper storey holds no elements; those that name a storey name eg.
        og = UUID::generate();
        Geschoss obergeschoss(og, "OG", 2800, 2800);
        d.geschosse.bearbeiten().push_back(obergeschoss);
        ebene = d.ebenen[0].id;
        // The id is stored in rot while the argument is evaluated. No other argument of this call
        // reads rot, so their order of evaluation doesn't matter.
        Ebene farbig((rot = UUID::generate()), "Bestand", true, false, "#C0392B", Linientyp::strich,
                     std::nullopt);
        d.ebenen.bearbeiten().push_back(farbig);

        // w3 is the one wall on the coloured layer, so its colour shows whether the layer's
        // setting is applied.
        const Wand w1 = wand({0, 0}, {8000, 0}, ebene), w2 = wand({8000, 0}, {8000, 6000}, ebene),
                   w3 = wand({8000, 6000}, {0, 6000}, rot), w4 = wand({0, 6000}, {0, 0}, ebene),
                   w5 = wand({4000, 0}, {4000, 6000}, ebene);
        // The partition w5 stands at index 4, and the test selects it by that index.
        d.waende = {w1, w2, w3, w4, w5};
        Oeffnung tuer(UUID::generate(), w1.id, ebene, 2000, 1000, 0, 0, OeffnungsArt::tuer,
                      AnschlagSeite::links, false, std::nullopt, std::nullopt);
        // Window and inner door start as copies of the door. They need ids and walls of their own,
        // or they would stand for the same opening in the same wall.
        Oeffnung fenster = tuer;
        fenster.id = UUID::generate();
        fenster.wandId = w2.id;
        fenster.art = OeffnungsArt::fenster;
        fenster.abstandAufAchse = 3000;
        fenster.breite = 1500;
        Oeffnung innen = tuer;
        innen.id = UUID::generate();
        innen.wandId = w5.id;
        innen.abstandAufAchse = 4500;
        innen.anschlag = AnschlagSeite::rechts;
        innen.oeffnetNachInnen = true;
        d.oeffnungen = {tuer, fenster, innen};

        // The outline follows the inner wall faces: walls 240 thick and centred on their axis
        // reach 120 to each side, hence 120 and 4000 - 120 = 3880. The room also has a hole of 1
        // by 1 m.
        Raum wohnen(
            UUID::generate(), eg, ebene, {{120, 120}, {3880, 120}, {3880, 5880}, {120, 5880}}, "Wohnen", {},
            2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
            {{{1500, 4000}, {2500, 4000}, {2500, 5000}, {1500, 5000}}}, 0, std::nullopt, std::nullopt);
        Raum kueche = wohnen;
        kueche.id = UUID::generate();
        kueche.name = "Küche";
        kueche.umriss = {{4120, 120}, {7880, 120}, {7880, 5880}, {4120, 5880}};
        // The copied hole lies between x 1500 and 2500, outside this room's outline, so it has to
        // go.
        kueche.loecher.clear();
        d.raeume = {wohnen, kueche};

        CADTreppe treppe(UUID::generate(), eg, ebene, {}, {5000, 1000}, 90, 1000, 16, std::nullopt,
                         std::nullopt);
        d.treppen = CADListe<CADTreppe>{treppe};

        // The roof has the footprint of the wall axes and sits at their middle, so the walls are
        // seen through its fill.
        CADDach dach(UUID::generate(), eg, ebene, "", CADDach::Form::satteldach, {4000, 3000}, 8000, 6000, 0,
                     35, 5600, 500, std::nullopt, std::nullopt);
        d.daecher = CADListe<CADDach>{dach};
        // This opening has no wall. It hangs on the roof by the roof's id, with a position
        // relative to it.
        Oeffnung dachfenster(UUID::generate(), std::nullopt, ebene, 0, 800, 1200, 0, OeffnungsArt::tuer,
                             AnschlagSeite::links, false, std::nullopt,
                             DachOeffnungsBezug{dach.id, -2000, -1500});
        // Has to come after the assignment of the three wall openings, which replaces the whole
        // list.
        d.oeffnungen.bearbeiten().push_back(dachfenster);
        const CADGaube gaube(UUID::generate(), dach.id, ebene, "", CADGaube::Typ::schleppgaube, 1500, 1500,
                             1500, 1500, 1200);
        d.gauben = CADListe<CADGaube>{gaube};

        // The section line extends 300 mm past the outer wall axes on both sides.
        const CADSchnitt schnitt(UUID::generate(), ebene, "A", {-300, 2500}, {8300, 2500}, true);
        d.schnitte = CADListe<CADSchnitt>{schnitt};

        CADSymbol bett(UUID::generate(), "sofa", eg, ebene, {2000, 1500, 0}, 0, 1, std::nullopt, std::nullopt,
                       std::nullopt);
        CADSymbol tuerSymbol = bett;
        tuerSymbol.id = UUID::generate();
        tuerSymbol.symbolId = "door-swing-left";
        tuerSymbol.einfuegepunkt = {6500, 4500, 0};
        tuerSymbol.drehungGrad = 30;
        d.symbole = {bett, tuerSymbol};

        CADLinie linie(UUID(), ebene, {400, 5500}, {3600, 5500}, 0);
        CADLinie rotLinie = linie;
        rotLinie.ebeneId = rot;
        rotLinie.start = {400, 5300};
        rotLinie.ende = {3600, 5300};
        d.linien = {linie, rotLinie};
        CADPolylinie poly(UUID(), ebene, {{2700, 900}, {3500, 1200}, {3100, 2000}}, 0, true);
        d.polylinien = {poly};
        CADBogen bogen(UUID(), ebene, {700, 3300}, 800, 0, 90, 0);
        d.boegen = {bogen};
        CADBeschriftung text(UUID(), rot, {6800, 700}, 0, "Nordseite", 0);
        d.beschriftungen = {text};
        d.koerper = {CADKoerper::vorlage(CADKoerper::Art::quader, eg, ebene, "Schrank", {6500, 2000, 0})};
        // Three points make a chain of two stretches of 4000 each. The points run along +x, so the
        // negative offset puts the chain below the house.
        Bemassung mass(UUID::generate(), ebene, BemassungsArt::kette, {{0, 0}, {4000, 0}, {8000, 0}}, -1000,
                       {}, CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt);
        d.bemassungen = {mass};

        // The 40 by 20 given here matches the size of the image that unterlagenBild makes.
        d.unterlagen = {CADUnterlage(unterlage, eg, "", {-1000, 7500}, 5, 100, 40, 20, 0.4, false, false)};
        d.rasterMm = 1000;
    }
};

// Makes the underlay's PNG in memory. The lighter block fills only the top left quarter, so a
// flipped or turned picture can be recognised.
QByteArray unterlagenBild() {
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(QColor(120, 170, 90));
    QPainter p(&bild);
    p.fillRect(0, 0, 20, 10, QColor(200, 200, 80));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer puffer(&bytes);
    // QBuffer writes straight into bytes, and QImage::save needs a device that is open for
    // writing.
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

TEST(ZeichenflaecheBildTest, SampleHouseInBothThemes) {
    const QString ordner = QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-canvas");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        const Musterhaus haus;
        CADWerkzeugController controller(haus.d);
        controller.waehle(CADAuswahl::wand(haus.d.waende[4].id));
        kelvo::ui::CanvasZoomModel zoom(100, 20, 800, 25);
        const QByteArray bytes = unterlagenBild();
        auto* view = new ZeichenflaecheView(
            controller, "", &zoom, true,
            [&] {
                return std::map<UUID, QByteArray>{{haus.unterlage, bytes}};
            },
            nullptr);
        kelvo::ui::CanvasContainer container(view, nullptr);
        kelvo::ui::setKelvoTheme(&container, *theme);
        container.resize(1080, 880);
        container.show();
        QCoreApplication::processEvents();
        // The view has to fill the container, or its coordinates would not be pixels of the
        // grabbed picture.
        ASSERT_EQ(view->size(), QSize(1080, 880));
        const QImage bild = container.grab().toImage();
        // Saved before the colours are checked, so the picture is there to look at when one of
        // them fails.
        ASSERT_TRUE(bild.save(ordner + "/musterhaus-" + QString::fromStdString(theme->name) + ".png"));

        const ZeichenTransform t = view->transform();
        const auto pixel = [&](CADPoint p) {
            const CADPoint v = t.zuAnsicht(p);
            return QColor(bild.pixel(static_cast<int>(v.x), static_cast<int>(v.y)));
        };
        const QColor grund = kelvo::ui::qColor(DT::Color::backgroundPrimary(*theme));
        // Points off the grid lines (every metre): a grey wall, the selected wall orange, the wall on
        // the red layer red, the door's opening blank under the roof's faint fill.
        const QColor grau = pixel({700, 80});
        EXPECT_NE(grau, grund);
        EXPECT_LT(std::abs(grau.red() - grau.blue()), 40);
        // 80 mm beside the partition's axis, as x = 4000 itself is a grid line.
        const QColor orange = pixel({4080, 1500});
        EXPECT_GT(orange.red(), orange.blue() + 60);
        // On w3, whose layer is red while the layer of the other walls is not.
        const QColor rot = pixel({6300, 6080});
        EXPECT_GT(rot.red(), rot.green() + 60);
        // Within the wall's thickness but inside the door's opening. The same brightness is asked
        // for in the dark theme too.
        EXPECT_GT(pixel({2200, 60}).lightness(), 230);
        // The corner square between the rulers.
        EXPECT_EQ(QColor(bild.pixel(5, 5)), kelvo::ui::qColor(DT::Color::backgroundSecondary(*theme)));
    }
}

} // namespace zeichenflaeche_bild_tests
