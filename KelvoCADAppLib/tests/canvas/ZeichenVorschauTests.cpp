// What is under way on the canvas: smart preview, stroke and edit preview, live dimension, gumball and
// selection frame, painted into images and grabbed from the canvas in both themes.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/canvas/CanvasContainer.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <functional>

namespace zeichen_vorschau_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::ui::PlattformFarben;
namespace DT = kelvo::ui::DesignTokens;

// Runs a single drawing routine on a transparent image of 300 by 300 pixels. Nothing else paints
// there, so a pixel with alpha above 0 comes from that routine, and a transform has to place the
// probed points inside the image.
QImage male(const CADWerkzeugController& c, const ZeichenTransform& t, const ZeichenZustand& z,
            const std::function<void(ZeichenRoutinen&)>& was) {
    QImage bild(300, 300, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    ZeichenRoutinen routinen(painter, t, {c, z, PlattformFarben::hell(), {}, nullptr});
    was(routinen);
    // Painting ends before the image is handed out, so no painter is still active on it.
    painter.end();
    return bild;
}

// Cuts the fraction off both coordinates, and they must lie inside the image, as QImage::pixel
// gives no usable value beyond its edge.
int alpha(const QImage& bild, double x, double y) {
    return qAlpha(bild.pixel(static_cast<int>(x), static_cast<int>(y)));
}

// Stops at the first pixel that isn't fully transparent, so even a faint antialiased edge counts
// as drawn.
bool leer(const QImage& bild) {
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(bild.pixel(x, y)) != 0) return false;
        }
    }
    return true;
}

// A wall of 2000 mm along the x axis and a symbol 1000 mm above its middle. Both ids are made
// before the elements, so tests can name them without searching the document.
struct Grundriss {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID wand = UUID::generate();
    UUID symbol = UUID::generate();

    Grundriss() {
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, {0, 0}, {2000, 0}, 200, 2800, WandAusrichtung::mittig,
               "", "vollwand");
        d.waende = {w};
        CADSymbol s(symbol, "stuhl", d.geschosse[0].id, d.ebenen[0].id, {1000, 1000, 0}, 0, 1, std::nullopt,
                    std::nullopt, std::nullopt);
        d.symbole = {s};
    }
};

TEST(ZeichenVorschauTest, SmartPreviewCirclesAre200MillimetresButAtLeast8Points) {
    // 200 mm at 0.02 points per mm are 4 points, raised to 8. At 0.1 they are 20 points, above the
    // minimum.
    EXPECT_EQ(ZeichenRoutinen::smartVorschauRadius(0.02), 8);
    EXPECT_DOUBLE_EQ(ZeichenRoutinen::smartVorschauRadius(0.1), 20);

    const Grundriss g;
    CADWerkzeugController c(g.d);
    // The symbol and an id that names nothing would follow the wall.
    c.smartZugMitziehende = [&](const UUID&, const auto&) { return std::vector{g.symbol, UUID::generate()}; };
    // Carrying out the drag does nothing here, as the test looks only at the preview.
    c.smartWandZugAusfuehren = [](const UUID&, const auto&) {};
    c.beginneVorschau(CADAuswahl::wand(g.wand));
    // The move leaves each point where it is, so the ring is expected around the symbol's own
    // position.
    c.aktualisiereVorschau([](const CADPoint& q) { return q; });
    // The id that names nothing is kept among the members, so the drawing routine has to cope with
    // it.
    ASSERT_EQ(c.smartVorschauMitglieder().size(), 2u);
    const ZeichenZustand z;
    // One scale falls under the 8 point minimum, the other is above it.
    for (const double s : {0.02, 0.1}) {
        // View y runs downwards. At scale 0.1 the symbol's (1000, 1000) lands at (100 + 100, 200 -
        // 100) = (200, 100).
        const ZeichenTransform t{s, {100, 200}};
        const QImage bild = male(c, t, z, [](ZeichenRoutinen& r) { r.smartVorschau(); });
        const CADPoint m = t.zuAnsicht({1000, 1000});
        const double r = ZeichenRoutinen::smartVorschauRadius(s);
        // The ring is probed on its rightmost point, then 3 points further out, where it must have
        // ended.
        EXPECT_GT(alpha(bild, m.x + r, m.y), 0) << s;
        EXPECT_EQ(alpha(bild, m.x + r + 3, m.y), 0) << s;
        EXPECT_EQ(alpha(bild, m.x, m.y), 0) << s; // a ring, not a disc
        // Nothing but the ring and the wall's body: the symbol's own drawing (the unknown symbol's
        // square of 400 mm) is not shown.
        if (s == 0.1) {
            // At scale 0.1 the 400 mm square would have its corners 20 points from the centre both
            // ways. That is about 28 points on the diagonal, so the ring of radius 20 can't colour
            // them.
            EXPECT_EQ(alpha(bild, m.x + 20, m.y + 20), 0);
            EXPECT_EQ(alpha(bild, m.x - 20, m.y - 20), 0);
        }
    }
}

TEST(ZeichenVorschauTest, LiveDimensionStandsSixteenPointsOffButAtLeast50Millimetres) {
    // The offset is in millimetres: 16 points at scale 1 are only 16 mm, raised to 50, and at 0.1
    // they are 160 mm.
    EXPECT_EQ(ZeichenRoutinen::liveBemassungsVersatz(1), 50);
    EXPECT_DOUBLE_EQ(ZeichenRoutinen::liveBemassungsVersatz(0.1), 160);
    // 16 / 1e-7 would be 1.6e8. The expected 1.6e7 is 16 / 1e-6, so the scale counts as at least
    // 1e-6 and the division stays bounded near zero.
    EXPECT_EQ(ZeichenRoutinen::liveBemassungsVersatz(1e-7), 1.6e7);
    EXPECT_EQ(ZeichenRoutinen::liveBemassungsText("2.00 m", "0°"), "2.00 m · 0°");

    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    c.beginneLinie({0, 0});
    const ZeichenZustand z;
    const auto live = [](ZeichenRoutinen& r) { r.liveBemassung(); };
    const ZeichenTransform t{0.1, {20, 150}};
    // A stroke of no length has nothing to measure, so nothing is drawn.
    EXPECT_TRUE(leer(male(c, t, z, live))); // the pointer still on the start point
    c.aktualisiereEnde({2000, 0}, false);
    // The stroke runs along y = 150 from x 20 to 220; its dimension line 16 points above, left of it.
    const QImage bild = male(c, t, z, live);
    // The dimension line lies at 150 - 16 = 134. The stroke at 150 stays blank because this
    // routine doesn't draw it, and 166 would be the wrong side.
    EXPECT_GT(alpha(bild, 50, 134), 0);
    EXPECT_EQ(alpha(bild, 50, 150), 0);
    EXPECT_EQ(alpha(bild, 50, 166), 0);
    // At 1 point per mm, 50 mm are 50 points.
    const QImage nah = male(c, {1, {20, 150}}, z, live);
    // The minimum wins here: 150 - 50 = 100. A line at 134 would mean that the 16 points had been
    // used.
    EXPECT_GT(alpha(nah, 50, 100), 0);
    EXPECT_EQ(alpha(nah, 50, 134), 0);

    // With these four tools the routine draws no live dimension.
    for (const Werkzeug w : {Werkzeug::treppe, Werkzeug::dach, Werkzeug::schnitt, Werkzeug::bemassung}) {
        c.aktivesWerkzeug.setze(w);
        EXPECT_TRUE(leer(male(c, t, z, live)));
    }
}

TEST(ZeichenVorschauTest, StrokeArcCentreAndPolylinePreviews) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    ZeichenZustand z;
    const ZeichenTransform t{0.1, {20, 150}};
    const auto vorschau = [](ZeichenRoutinen& r) { r.vorschau(); };
    c.aktivesWerkzeug.setze(Werkzeug::polylinie);
    // The placed points land at (20, 150) and (220, 150), the live end at (220, 50).
    c.polyliniePunktHinzufuegen({0, 0}, false);
    c.polyliniePunktHinzufuegen({2000, 0}, false);
    c.aktualisiereEnde({2000, 1000}, false);
    // The placed points and on to the live end.
    const QImage zwei = male(c, t, z, vorschau);
    // The first two probes are the middles of the two legs. The third, (120, 100), is the middle
    // of the direct way from the live end back to the first point, so no closing line may be
    // drawn.
    EXPECT_GT(alpha(zwei, 120, 150), 0);
    EXPECT_GT(alpha(zwei, 220, 100), 0);
    EXPECT_EQ(alpha(zwei, 120, 100), 0);

    // The polyline is dropped before the tool changes, so it can't show up in the arc's picture.
    c.abbrucheZeichnen();
    c.aktivesWerkzeug.setze(Werkzeug::bogen);
    // The arc's centre is held in the view state, not in the controller. It lands at (120, 150),
    // as a solid dot that ends less than 6 points from its middle.
    z.bogenMitte = CADPoint{1000, 0};
    const QImage mitte = male(c, t, z, vorschau);
    EXPECT_EQ(alpha(mitte, 120, 150), 255);
    EXPECT_EQ(alpha(mitte, 126, 150), 0);
}

TEST(ZeichenVorschauTest, GumballThickensTheDraggedAxisAndFrameIgnoresTheCorner) {
    const Grundriss g;
    CADWerkzeugController c(g.d);
    c.waehle(CADAuswahl::wand(g.wand));
    ZeichenZustand z;
    const ZeichenTransform t{0.1, {50, 250}};
    const auto gumball = [](ZeichenRoutinen& r) { r.gumball(); };
    // The centroid (1000, 0) lies at (150, 250); the x arm ends 80 points right, the y arm 80 up.
    const auto breite = [](const QImage& bild, bool senkrecht) {
        // Counts the solid pixels across an arm, halfway along it, over 13 samples. The threshold
        // of 60 leaves out faint antialiased edges.
        int n = 0;
        for (int i = -6; i <= 6; ++i)
            n += alpha(bild, senkrecht ? 150 + i : 190, senkrecht ? 210 : 250 + i) > 60;
        return n;
    };
    const QImage ruhe = male(c, t, z, gumball);
    // Both arms are equally wide at rest, so the difference checked further down can only come
    // from the drag.
    EXPECT_EQ(breite(ruhe, false), breite(ruhe, true));
    // The two arm ends: 150 + 80 = 230 to the right and 250 - 80 = 170 upwards.
    const QColor x = ruhe.pixelColor(230, 250), y = ruhe.pixelColor(150, 170);
    EXPECT_GT(x.red(), x.blue() + 100);  // orange
    EXPECT_GT(y.green(), y.blue() + 50); // green
    EXPECT_GT(y.green(), y.red());
    z.griffZug = CADGriffArt::xAchse;
    const QImage zug = male(c, t, z, gumball);
    EXPECT_GT(breite(zug, false), breite(zug, true));
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    // With a drawing tool active the handles are not drawn at all.
    EXPECT_TRUE(leer(male(c, t, z, gumball)));

    ZeichenZustand a, b;
    // The same rectangle, pulled open from opposite corners.
    a.aufzug = Aufzug{{0, 0}, {1000, 1000}};
    b.aufzug = Aufzug{{1000, 1000}, {0, 0}};
    const auto aufzug = [](ZeichenRoutinen& r) { r.aufzug(); };
    const QImage bildA = male(c, t, a, aufzug);
    // Two blank images would be equal too, so the frame has to be there before the comparison
    // means anything.
    EXPECT_FALSE(leer(bildA));
    EXPECT_EQ(bildA, male(c, t, b, aufzug));
}

TEST(ZeichenVorschauTest, GumballValueTexts) {
    // 12.25 is stored exactly and lies halfway between 12.2 and 12.3. The expected text takes the
    // even last digit.
    EXPECT_EQ(ZeichenRoutinen::gumballText(CADGriffArt::drehung, 12.25), "12.2°");
    EXPECT_EQ(ZeichenRoutinen::gumballText(CADGriffArt::xAchse, 249.6), "250 mm");
}

TEST(ZeichenVorschauTest, StrokeAndGumballPicturesInBothThemes) {
    const QString ordner = QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-canvas");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Makes four pictures. Document, controller and view are built anew for each, so no stroke or
    // selection carries over.
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        for (const bool strich : {true, false}) {
            const Grundriss g;
            CADWerkzeugController c(g.d);
            if (strich) {
                c.aktivesWerkzeug.setze(Werkzeug::wand);
                c.beginneLinie({-300, 800});
                c.aktualisiereEnde({2200, 800}, false);
            } else {
                c.waehle(CADAuswahl::wand(g.wand));
            }
            kelvo::ui::CanvasZoomModel zoom(100, 20, 800, 25);
            auto* view = new ZeichenflaecheView(c, "", &zoom, false, nullptr, nullptr);
            // Declared after the controller and the zoom model, the container goes before them, so
            // the objects the view was given outlive it.
            kelvo::ui::CanvasContainer container(view, nullptr);
            kelvo::ui::setKelvoTheme(&container, *theme);
            container.resize(640, 480);
            container.show();
            // Lets Qt handle the pending show and layout events, so that the picture and the
            // transform read below belong to the final size.
            QCoreApplication::processEvents();
            const QImage bild = container.grab().toImage();
            const QString name = QStringLiteral("%1-%2.png")
                                     .arg(strich ? QStringLiteral("wandstrich") : QStringLiteral("gumball"),
                                          QString::fromStdString(theme->name));
            ASSERT_TRUE(bild.save(ordner + "/" + name));

            const ZeichenTransform t = view->transform();
            // Uses view coordinates directly as image pixels. That holds while the view starts at
            // the container's top left corner and one point is one pixel.
            const auto farbe = [&](CADPoint p) {
                const CADPoint v = t.zuAnsicht(p);
                return bild.pixelColor(static_cast<int>(v.x), static_cast<int>(v.y));
            };
            const QColor grund = kelvo::ui::qColor(DT::Color::backgroundPrimary(*theme));
            if (strich) {
                // The orange stroke, and the dimension line 16 points above it.
                const QColor s = farbe({1500, 800});
                EXPECT_GT(s.red(), s.blue() + 60) << name.toStdString();
                const CADPoint mitte = t.zuAnsicht({700, 800});
                // 16 points above is right only while the scale is at most 16 / 50 = 0.32 points
                // per mm. Beyond that the 50 mm minimum would set the line further off.
                EXPECT_NE(bild.pixelColor(static_cast<int>(mitte.x), static_cast<int>(mitte.y) - 16), grund)
                    << name.toStdString();
            } else {
                const QColor x = farbe({1000 + 800, 0});
                EXPECT_GT(x.red(), x.blue() + 60) << name.toStdString();
                // The arm is 80 points long, which is 800 mm at 0.1 points per mm, so the probe
                // lies on it up to that scale.
                const QColor y = farbe({1000, 800});
                EXPECT_GT(y.green(), y.blue()) << name.toStdString();
            }
        }
    }
}

} // namespace zeichen_vorschau_tests
