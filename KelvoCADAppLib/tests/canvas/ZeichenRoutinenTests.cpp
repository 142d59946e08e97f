/*
 * Paints small CAD documents into in-memory images and judges the drawing routines by single
 * pixels, by whole images and by the counters of their caches. A test fills a document, hands it
 * to a controller and lets a ZeichenRoutinen draw it through a ZeichenTransform, which scales,
 * shifts and turns y over: model y grows upward, view y downward. Whole images are compared with
 * others painted in the same run, not with stored pictures. The cache tests keep one cache over
 * several paints or requests, so their steps build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace zeichen_routinen_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::ui::PlattformFarben;

// Paints one or more routines into a transparent image.
QImage male(const CADWerkzeugController& controller, const ZeichenTransform& t, QSize groesse,
            const std::function<void(ZeichenRoutinen&)>& was, const ZeichenZustand& zustand = {}) {
    // The size is in view points, one to a pixel here. Every pixel starts at alpha 0, so whatever
    // alpha is found later comes from the routine under test.
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fourth value holds the bytes of underlays by id, the fifth the cache of their decoded
    // images; this helper paints with neither. A test that needs them, or the text cache as a
    // sixth value, builds its own ZeichenRoutinen.
    ZeichenRoutinen routinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}, nullptr});
    was(routinen);
    painter.end();
    return bild;
}

// The strongest alpha within a pixel of the view point.
int deckung(const QImage& bild, const ZeichenTransform& t, CADPoint modell) {
    // Looking at 3 × 3 pixels absorbs the cut to whole numbers and strokes that fall between two
    // pixels. Pixels outside the image are skipped, so a point well outside gives 0: a check for 0
    // tells something only if its point lies in the image.
    const CADPoint v = t.zuAnsicht(modell);
    int best = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(static_cast<int>(v.x) + dx, static_cast<int>(v.y) + dy);
            if (bild.rect().contains(p)) best = std::max(best, qAlpha(bild.pixel(p)));
        }
    }
    return best;
}

// A single pixel of alpha 1 already counts as drawn. It suits only images filled with transparent,
// as one filled with white is never empty by this measure.
bool leer(const QImage& bild) {
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(bild.pixel(x, y)) != 0) return false;
        }
    }
    return true;
}

// The order of the members is binding: they are initialised from top to bottom, the wall takes the
// ids of storey and layer from dokument, and the door takes the wall's id and layer from wand.
struct Haus {
    CADDocument dokument = CADDocument::neu("Unbenannt");
    Wand wand;
    Oeffnung tuer;
    Raum raum{{},           {},           {},           {},
              "Raum",       {},           2500,         {},
              std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
              {},           {},           {},           0,
              std::nullopt, std::nullopt};
    UUID geschoss;

    // The wall is 200 mm thick and centred on its axis, so it covers y from −100 to 100. The door
    // sits at 2000 with a width of 1000, so its jambs are at 1500 and 2500 on the axis.
    Haus()
        : wand(UUID::generate(), dokument.geschosse[0].id, dokument.ebenen[0].id, {0, 0}, {4000, 0}, 200,
               2800, WandAusrichtung::mittig, "", "vollwand")
        , tuer(UUID::generate(), wand.id, wand.ebeneId, 2000, 1000, 0, 0, OeffnungsArt::tuer,
               AnschlagSeite::links, false, std::nullopt, std::nullopt) {
        geschoss = dokument.geschosse[0].id;
        raum.id = UUID::generate();
        raum.geschossId = geschoss;
        raum.ebeneId = wand.ebeneId;
        raum.name = "Wohnen";
        // 4000 × 3000 mm make the 12.00 m² the label tests expect, and the mean of the four
        // corners is (2000, 1500).
        raum.umriss = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
        // The lists are filled last, once the room is complete. A later change to wand, tuer or
        // raum does not reach the document; a test that wants it there has to change the document
        // itself.
        dokument.waende = {wand};
        dokument.oeffnungen = {tuer};
        dokument.raeume = {raum};
    }
};

// The limit itself does not count: 100 mm at 0.08 points per mm are exactly 8 points and draw
// nothing, while 0.081 gives 8.1 points and a grid.
TEST(ZeichenRoutinenTest, GridAppearsAboveEightPointsPerStep) {
    CADDocument d = CADDocument::neu("Unbenannt");
    d.rasterMm = 100;
    const CADWerkzeugController controller(d);
    const auto raster = [](ZeichenRoutinen& r) { r.raster(QSizeF(200, 200)); };
    EXPECT_TRUE(leer(male(controller, {0.08, {3, 3}}, {200, 200}, raster)));
    const ZeichenTransform fein{0.081, {3, 3}};
    const QImage bild = male(controller, fein, {200, 200}, raster);
    EXPECT_FALSE(leer(bild));
    // A vertical line every 8.1 points, one through the origin.
    EXPECT_GT(deckung(bild, fein, {0, -500}), 0);
    // Ten steps right of the origin: 3 + 1000 × 0.081 = 84 in the view. The model y of −500 is
    // negative because the origin lies near the top edge and only lower points fall into the
    // image, here at 3 + 40.5 = 43.5.
    EXPECT_GT(deckung(bild, fein, {1000, -500}), 0);
}

TEST(ZeichenRoutinenTest, DoorBlanksTheWallAndSwingsOutward) {
    const Haus haus;
    const CADWerkzeugController controller(haus.dokument);
    // The axis runs in the view from (100, 300) to (500, 300) and the wall is 20 pixels thick. The
    // jambs lie at x = 250 and 350, and the image leaves room for a swing of 100 pixels on either
    // side.
    const ZeichenTransform t{0.1, {100, 300}};
    const QImage bild = male(controller, t, {600, 500}, [](ZeichenRoutinen& r) {
        r.elemente({CADAuswahl::Art::wand, CADAuswahl::Art::oeffnung});
    });
    // The wall body beside the opening is translucent grey, inside it opaque white.
    const auto farbe = [&](CADPoint p) {
        // Reads exactly one pixel, without the tolerance of deckung, because colours are compared
        // here. QImage::pixel returns the colour with its alpha divided out again, so it can be
        // held against plain colour values.
        const CADPoint v = t.zuAnsicht(p);
        return QColor::fromRgba(bild.pixel(static_cast<int>(v.x), static_cast<int>(v.y)));
    };
    // 153 of 255 is an opacity of 60 percent. The four points at 1400, 1600, 2400 and 2600 lie 100
    // mm, or 10 pixels, to either side of the jambs, so a shifted or wrongly sized opening shows
    // up.
    EXPECT_EQ(farbe({1000, 50}).alpha(), 153);
    EXPECT_EQ(farbe({1400, 50}).alpha(), 153);
    EXPECT_EQ(farbe({1600, 50}), QColor(Qt::white));
    EXPECT_EQ(farbe({2400, -50}), QColor(Qt::white));
    EXPECT_EQ(farbe({2600, 50}).alpha(), 153);
    // The swing runs from the far jamb (2500, 0) around the hinge at 1500 to (1500, −1000), on the
    // right of the axis; nothing on the left.
    const double r = 1000 / std::sqrt(2.0);
    // The middle of the quarter circle: r is about 707, and (2207, −707) is 1000 mm from the hinge
    // at (1500, 0). The point checked for 0 below is its mirror image across the axis.
    EXPECT_GT(deckung(bild, t, {1500 + r, -r}), 100);
    EXPECT_GT(deckung(bild, t, {1500, -1000}), 100);
    EXPECT_EQ(deckung(bild, t, {1500 + r, r}), 0);
}

TEST(ZeichenRoutinenTest, RoomLabelShowsNameAndAreaAtTheVertexMean) {
    Haus haus;
    EXPECT_EQ(ZeichenRoutinen::raumBeschriftung(haus.raum, haus.dokument), "Wohnen\n12.00 m²");
    // A name is shown verbatim, format characters included.
    haus.raum.name = "%@ %1 %d";
    EXPECT_EQ(ZeichenRoutinen::raumBeschriftung(haus.raum, haus.dokument), "%@ %1 %d\n12.00 m²");

    // The document's room is still called Wohnen; only the fixture's own room was renamed above.
    const CADWerkzeugController controller(haus.dokument);
    const ZeichenTransform t{0.1, {100, 450}};
    const QImage bild =
        male(controller, t, {600, 500}, [](ZeichenRoutinen& r) { r.elemente({CADAuswahl::Art::raum}); });
    // Text pixels around (2000, 1500), only the faint fill between label and outline.
    int text = 0;
    // The view point is (300, 300), and the loops cover 61 × 25 pixels around it. Alpha above 100
    // separates the strokes of the letters from the faint fill, which also covers this area.
    const CADPoint mitte = t.zuAnsicht({2000, 1500});
    for (int y = -12; y <= 12; ++y) {
        for (int x = -30; x <= 30; ++x) {
            if (qAlpha(bild.pixel(static_cast<int>(mitte.x) + x, static_cast<int>(mitte.y) + y)) > 100)
                ++text;
        }
    }
    EXPECT_GT(text, 20);
    // This point lies in the view at (200, 190), 40 pixels below the upper outline and well away
    // from the label, so only the fill should be found there.
    EXPECT_LT(deckung(bild, t, {1000, 2600}), 30);
}

// A whole large plan in view: the 200 mm wall is 0.6 pixels thick, the 4 × 3 m room 12 × 9 pixels.
TEST(ZeichenRoutinenTest, BelowAPixelWallsRoomsAndOpeningsStayVisibleAndSmallRoomsKeepTheirLabel) {
    Haus haus;
    // The second wall gets an id of its own, as the door refers to its wall by id. It therefore
    // stays without an opening and can be checked as a plain wall.
    Wand zweite = haus.wand.mitId(UUID::generate());
    zweite.achseStart = {0, 3000};
    zweite.achseEnde = {4000, 3000};
    haus.dokument.waende = {haus.wand, zweite};
    // The axes fall at y = 30.5 and 30.5 − 9 = 21.5, the middle of pixel rows 30 and 21. With
    // whole numbers here the strokes would spread over two rows and come out weaker.
    const ZeichenTransform t{0.003, {20.5, 30.5}}; // the axes along pixel rows
    const auto bild = [&](const CADWerkzeugController& c) {
        return male(c, t, {40, 40}, [](ZeichenRoutinen& r) {
            r.elemente({CADAuswahl::Art::raum, CADAuswahl::Art::wand, CADAuswahl::Art::oeffnung});
        });
    };
    const CADWerkzeugController controller(haus.dokument);
    const QImage klein = bild(controller);
    const auto farbe = [&](const QImage& b, CADPoint p) {
        const CADPoint v = t.zuAnsicht(p);
        return QColor::fromRgba(b.pixel(static_cast<int>(v.x), static_cast<int>(v.y)));
    };
    // The axis of the plain wall, the opening as a blue stroke on its span, the room's faint fill.
    EXPECT_GT(farbe(klein, {600, 3000}).alpha(), 100);
    // The opening spans x = 25 to 28 in the view, three pixels, and this reads pixel (26, 30).
    // Asking for clearly more blue than red tells its stroke from a grey wall stroke.
    const QColor oeffnung = farbe(klein, {2000, 0});
    EXPECT_GT(oeffnung.blue(), oeffnung.red() + 60);
    EXPECT_GT(farbe(klein, {2000, 1500}).alpha(), 0);
    // The label is drawn also where the room is smaller than its line: strong pixels inside the outline.
    const CADPoint links = t.zuAnsicht({0, 3000}), rechts = t.zuAnsicht({4000, 0});
    int stark = 0;
    // The corners lie at (20.5, 21.5) and (32.5, 30.5), the first being the upper left one in the
    // view. The inset leaves columns 22 to 30 and rows 23 to 28, 54 pixels, so the strokes of the
    // walls and the outline are not counted as text.
    for (int y = static_cast<int>(links.y) + 2; y < static_cast<int>(rechts.y) - 1; ++y) {
        for (int x = static_cast<int>(links.x) + 2; x < static_cast<int>(rechts.x) - 1; ++x)
            stark += qAlpha(klein.pixel(x, y)) > 100 ? 1 : 0;
    }
    EXPECT_GT(stark, 5);
}

// Rooms' labels are gathered into one call to Qt, yet a label stays under what the rooms draw after it:
// as if each room were painted on its own in turn. The small room's label reaches over the large room's
// fill, which is drawn after it; their outlines lie apart.
TEST(ZeichenRoutinenTest, GatheredRoomLabelsStayUnderWhatRoomsDrawAfterThem) {
    Haus haus;
    Raum klein = haus.raum, gross = haus.raum;
    klein.name = "Abstellraum";
    // 50 mm are 5 pixels, far less than the name needs. The large room begins at 120 mm, 7 pixels
    // further right, so the centred label runs into its fill.
    klein.umriss = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    gross.id = UUID::generate();
    gross.umriss = {{120, -1500}, {3000, -1500}, {3000, 1500}, {120, 1500}};
    const ZeichenTransform t{0.1, {100.25, 300.5}};
    const QSize groesse(420, 600);
    // Walls and openings are taken out, so the documents differ only in their rooms.
    const auto mitRaeumen = [&](std::vector<Raum> raeume) {
        CADDocument d = haus.dokument;
        d.waende = {};
        d.oeffnungen = {};
        d.raeume = raeume;
        return std::make_unique<CADWerkzeugController>(d);
    };
    const auto beide = mitRaeumen({klein, gross}), nurKlein = mitRaeumen({klein}),
               nurGross = mitRaeumen({gross});
    const auto raeume = [](ZeichenRoutinen& r) { r.elemente({CADAuswahl::Art::raum}); };
    const QImage zusammen = male(*beide, t, groesse, raeume);
    QImage nacheinander(groesse, QImage::Format_ARGB32_Premultiplied);
    nacheinander.fill(Qt::transparent);
    QPainter painter(&nacheinander);
    painter.setRenderHint(QPainter::Antialiasing);
    // The reference needs two controllers painting into one image, which male cannot do as it
    // starts a new image on each call. The small room comes first, as in the document with both;
    // the other order would put its label on top.
    for (const auto* c : {nurKlein.get(), nurGross.get()}) {
        const ZeichenZustand zustand;
        ZeichenRoutinen routinen(painter, t, {*c, zustand, PlattformFarben::hell(), {}, nullptr});
        raeume(routinen);
    }
    painter.end();
    EXPECT_EQ(zusammen, nacheinander);
    // The label does reach over the large room.
    EXPECT_NE(zusammen, male(*nurKlein, t, groesse, raeume));
}

TEST(ZeichenRoutinenTest, KeptLabelsShowAnEditAtTheNextPaint) {
    const Haus haus;
    CADWerkzeugController controller(haus.dokument);
    const ZeichenTransform t{0.1, {100, 450}};
    const QSize groesse(600, 500);
    // Outlives the single paints, so that lines laid out in one frame can be found again in the
    // next.
    ZeichenTextCache texte;
    const auto mitCache = [&] {
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter painter(&bild);
        painter.setRenderHint(QPainter::Antialiasing);
        const ZeichenZustand zustand;
        ZeichenRoutinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}, nullptr, &texte})
            .alle(QSizeF(groesse));
        painter.end();
        return bild;
    };
    const auto frisch = [&] {
        return male(controller, t, groesse, [&](ZeichenRoutinen& r) { r.alle(QSizeF(groesse)); });
    };

    const QImage vorher = mitCache();
    EXPECT_EQ(vorher, frisch());
    // The second paint draws from kept lines and must not differ by a pixel. The count is taken
    // only after it, so that the differences below belong to the edits alone.
    EXPECT_EQ(mitCache(), vorher);
    const auto gesetzt = texte.anzahlGesetzt();
    // Renamed and grown: both label lines change, and the kept lines of the old label go.
    aendereDokument(controller, [](CADDocument& d) {
        Raum& raum = d.raeume.bearbeiten(0);
        raum.name = "Küche";
        // Moving the two right corners to 5000 gives 15.00 m², so the area line changes along with
        // the name. That makes the two new layouts expected below.
        raum.umriss[1].x = 5000;
        raum.umriss[2].x = 5000;
    });
    const QImage nachher = mitCache();
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(nachher, frisch());
    EXPECT_EQ(texte.anzahlGesetzt(), gesetzt + 2);
    EXPECT_EQ(texte.anzahl(), 2u);
    // A name back to the old one is laid out again only once.
    aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(0).name = "Wohnen"; });
    EXPECT_EQ(mitCache(), frisch());
    EXPECT_EQ(mitCache(), frisch());
    EXPECT_EQ(texte.anzahlGesetzt(), gesetzt + 3);
}

// A room's label is formatted again only when what it is made from differs from what was kept at its place.
TEST(ZeichenRoutinenTest, KeptRoomLabelsAreMadeAgainOnlyWhenTheirRoomOrTheirMakingChanged) {
    ZeichenTextCache texte;
    // The first four fields are what a label is kept by; gemacht is the expected answer, whether
    // the callback has to run.
    struct Fall {
        std::size_t stelle;
        std::string fassung, name;
        double flaeche;
        bool gemacht;
    };
    // The rows share one cache and run in order, so each expectation rests on the rows before it;
    // a new row belongs at the end. The change from 0 to −0.0 must make the label again although
    // the two compare equal with ==. The return to place 0 after place 1 must not, as each place
    // keeps its own entry.
    const Fall faelle[] = {
        {0, "de", "Bad", 12, true},    {0, "de", "Bad", 12, false},    {0, "de", "Flur", 12, true},
        {0, "de", "Flur", 12.5, true}, {0, "de", "Flur", 0, true},     {0, "de", "Flur", -0.0, true},
        {1, "de", "Flur", -0.0, true}, {0, "de", "Flur", -0.0, false}, {0, "en", "Flur", -0.0, true},
        {1, "en", "Flur", -0.0, true},
    };
    int runde = 0;
    for (const auto& f : faelle) {
        bool gemacht = false;
        // A different text in each round shows which call made the label: a stale one would carry
        // an earlier number. In rounds where the callback does not run, this text goes unused.
        const std::string text = "#" + std::to_string(++runde);
        const std::string& etikett = texte.etikett(f.stelle, f.fassung, f.name, f.flaeche, [&] {
            gemacht = true;
            return text;
        });
        EXPECT_EQ(gemacht, f.gemacht) << runde;
        if (gemacht) {
            EXPECT_EQ(etikett, text) << runde;
        }
    }
}

// Each frame asks for texts mostly in the order of the one before; a text of the same length in another's
// place, or the same text in another font, still gets its own lines.
TEST(ZeichenRoutinenTest, KeptTextLinesAreThoseOfTheTextAskedForWhateverTheOrder) {
    ZeichenTextCache texte;
    QFont normal("sans-serif");
    normal.setPixelSize(11);
    // Differs from normal only in weight, so a cache that went by text and size alone would hand
    // out the wrong lines.
    QFont fett = normal;
    fett.setBold(true);
    const auto zeilen = [&](const QFont& font, const std::string& text) {
        QStringList r;
        for (const auto* z : texte.zeilen(font, text))
            r << z->text.text();
        return r;
    };
    // frameEnde closes the frame: lines that were not asked for since the last one are dropped.
    // Without it the count at the end of the test would also include the lines of earlier frames.
    const auto frame = [&](const std::vector<std::pair<const QFont*, std::string>>& folge) {
        QList<QStringList> r;
        for (const auto& [font, text] : folge)
            r << zeilen(*font, text);
        texte.frameEnde();
        return r;
    };
    const QList<QStringList> erwartet{{"Raum 1", "12 m²"}, {"Raum 2", "14 m²"}, {"Raum 3"}};
    EXPECT_EQ(frame({{&normal, "Raum 1\n12 m²"}, {&normal, "Raum 2\n14 m²"}, {&normal, "Raum 3"}}), erwartet);
    EXPECT_EQ(frame({{&normal, "Raum 1\n12 m²"}, {&normal, "Raum 2\n14 m²"}, {&normal, "Raum 3"}}), erwartet);
    const auto gesetzt = texte.anzahlGesetzt();
    const QList<QStringList> anders{
        {"Raum 1", "12 m²"}, {"Raum 4", "14 m²"}, {"Raum 1", "12 m²"}, {"Raum 3"}};
    // The bold Raum 1 and 12 m² are new, and so is Raum 4, which has the length of the Raum 2 kept
    // in its place. 14 m², the normal Raum 1 with its area, and Raum 3 are found again although
    // their positions have shifted.
    EXPECT_EQ(frame({{&fett, "Raum 1\n12 m²"},
                     {&normal, "Raum 4\n14 m²"},
                     {&normal, "Raum 1\n12 m²"},
                     {&normal, "Raum 3"}}),
              anders);
    EXPECT_EQ(texte.anzahlGesetzt(), gesetzt + 3) << "the bold lines and the new name";
    // Raum 2 was not used in the frame before and has to be laid out again. Afterwards only Raum
    // 3, Raum 2 and 14 m² remain, hence the count of 3.
    EXPECT_EQ(frame({{&normal, "Raum 3"}, {&normal, "Raum 2\n14 m²"}}),
              (QList<QStringList>{{"Raum 3"}, {"Raum 2", "14 m²"}}));
    EXPECT_EQ(texte.anzahl(), 3u);
}

// A kept line drawn as its glyphs lays the pixels drawStaticText lays for it: at whole, fractional and
// negative places, under a clip, over pixels of every kind, a label's lines gathered into one call.
TEST(ZeichenRoutinenTest, KeptLinesDrawnAsGlyphsLayThePixelsOfTheirStaticText) {
    ZeichenTextCache texte;
    QFont normal("sans-serif");
    normal.setPixelSize(11);
    QFont fett = normal;
    fett.setBold(true);
    QFont serif("serif");
    serif.setPointSizeF(9.5);
    const QString zeilen[] = {"Raum 12345", "12.00 m²", "  zwei  Leerzeichen ", " ", "", "Wände → Türen",
                              "ÄÖÜ äöü ß",  "1/64",     "\t|\u00a0|\u2009|"};
    // 20.015625 is 20 + 1/64 and 20.0078125 is 20 + 1/128, steps where rounding to fixed-point
    // glyph positions may tip over. 97.4999 and 64.5001 lie just below and above a half, and the
    // negative places cut the text at the image's edge.
    const QPointF orte[] = {{20, 20},        {20.3, 20.7}, {20.015625, 20.0078125}, {-3.7, 30.2},
                            {150.99, -4.49}, {1e-9, 33.5}, {97.4999, 64.5001},      {-0.2, 8.6}};
    const QColor farben[] = {QColor(20, 30, 40), QColor(200, 40, 90, 160)};
    // White, and pixels of every colour and opacity beneath.
    QImage grund(180, 80, QImage::Format_ARGB32_Premultiplied);
    // The lower half wraps its channels round at 256 to get a wide mix of values. setPixel stores
    // the number as it is in this format, so the colours have to be premultiplied beforehand.
    for (int y = 0; y < grund.height(); ++y)
        for (int x = 0; x < grund.width(); ++x)
            grund.setPixel(
                x, y, y < 40 ? 0xffffffffu : qPremultiply(qRgba(x * 7, y * 13, x * y, (x * 31 + y) & 255)));
    for (const QFont* font : {&normal, &fett, &serif}) {
        for (const QColor& farbe : farben) {
            for (const bool clip : {false, true}) {
                QImage soll = grund, ist = grund;
                QPainter s(&soll), i(&ist);
                // Both painters get the same font, pen and clip, so a difference between the
                // images can come only from the way the text is drawn.
                for (QPainter* p : {&s, &i}) {
                    p->setFont(*font);
                    p->setPen(farbe);
                    if (clip) p->setClipRect(QRect(10, 5, 90, 50));
                }
                ASSERT_TRUE(ZeichenGlyphen::moeglich(i));
                ZeichenGlyphen glyphen;
                int k = 0;
                for (const QString& text : zeilen) {
                    for (const QPointF& ort : orte) {
                        const auto& zeile = texte.zeile(*font, text);
                        s.drawStaticText(ort, zeile.text);
                        // nimm may refuse a line. Then the gathered ones have to be painted first
                        // and this one directly after, so that the order of drawing stays that of
                        // the reference.
                        if (!glyphen.nimm(i, zeile, ort)) {
                            glyphen.male(i);
                            i.drawStaticText(ort, zeile.text);
                        }
                        // A label's two lines in one call, every other time.
                        if (++k % 2 == 0) glyphen.male(i);
                    }
                }
                // Paints what is still gathered. Nine texts at eight places make 72 rounds, an
                // even number, so at present nothing is left and the call must cope with that;
                // with an odd number the last line would be missing without it.
                glyphen.male(i);
                s.end();
                i.end();
                EXPECT_EQ(ist, soll) << font->family().toStdString() << " " << farbe.name().toStdString()
                                     << " clip " << clip;
            }
        }
    }
    // The image is left unfilled because only the painter's transform is asked about. Both a
    // rotation and a shift by half a pixel rule out the glyph path; the reset in between keeps the
    // second answer from resting on the rotation.
    QImage bild(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter gedreht(&bild);
    gedreht.rotate(10);
    EXPECT_FALSE(ZeichenGlyphen::moeglich(gedreht));
    gedreht.resetTransform();
    gedreht.translate(0.5, 0);
    EXPECT_FALSE(ZeichenGlyphen::moeglich(gedreht));
}

TEST(ZeichenRoutinenTest, HiddenStoreyHidesWallsRoomsAndOpenings) {
    const Haus haus;
    CADWerkzeugController controller(haus.dokument);
    const ZeichenTransform t{0.1, {100, 450}};
    const auto bau = [](ZeichenRoutinen& r) {
        r.elemente({CADAuswahl::Art::raum, CADAuswahl::Art::wand, CADAuswahl::Art::oeffnung});
    };
    // Shows that the same call does draw something while the storey is visible; otherwise the
    // check for an empty image below would prove nothing.
    EXPECT_FALSE(leer(male(controller, t, {600, 500}, bau)));
    // The state sits in the controller, not in the document. The opening is built with a wall and
    // a layer but no storey, so it has to disappear by way of its wall.
    controller.ausgeblendeteGeschosse.setze({haus.geschoss});
    EXPECT_TRUE(leer(male(controller, t, {600, 500}, bau)));
}

TEST(ZeichenRoutinenTest, ThreeRisersGiveTwoTreadLines) {
    CADDocument d = CADDocument::neu("Unbenannt");
    CADTreppe treppe(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {}, {0, 0}, 0, 1000, 3,
                     std::nullopt, 300);
    d.treppen = CADListe<CADTreppe>{treppe};
    const CADWerkzeugController controller(d);
    const auto kanten = CADTreppenGeometrie::stufenKanten(treppe, d);
    // Has to stop the test on failure, as the second and third edge are accessed below.
    ASSERT_EQ(kanten.size(), 3u);
    const ZeichenTransform t{0.5, {100, 400}};
    const QImage bild =
        male(controller, t, {600, 600}, [](ZeichenRoutinen& r) { r.elemente({CADAuswahl::Art::treppe}); });
    // A quarter across the flight, away from the walking line: lines at the second and third
    // nosing, only the faint fill between them.
    const auto viertel = [&](const std::pair<CADPoint, CADPoint>& k) {
        return CADPoint{k.first.x + (k.second.x - k.first.x) / 4, k.first.y + (k.second.y - k.first.y) / 4};
    };
    EXPECT_GT(deckung(bild, t, viertel(kanten[1])), 80);
    EXPECT_GT(deckung(bild, t, viertel(kanten[2])), 80);
    // Only x is averaged and y is taken from the second edge, which fits a flight running along x
    // as this one does. With a turned stair y would have to be averaged too.
    const CADPoint zwischen{(viertel(kanten[1]).x + viertel(kanten[2]).x) / 2, viertel(kanten[1]).y};
    EXPECT_LT(deckung(bild, t, zwischen), 60);
}

// Encodes a 10 × 10 image of one opaque colour as PNG in memory, so the tests need no image files.
// PNG is lossless, so the decoded pixels can be compared exactly with the colour.
QByteArray png(QColor farbe) {
    QImage bild(10, 10, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

TEST(ZeichenRoutinenTest, AKeptUnderlayDrawsThePixelsOfOneDecodedInTheFrame) {
    // Translucent pixels, drawn turned, scaled and half opaque: the kept image is stored premultiplied.
    QImage quelle(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < quelle.height(); ++y) {
        for (int x = 0; x < quelle.width(); ++x)
            quelle.setPixel(x, y, qRgba(x * 6, y * 8, (x * y) % 256, (x * 7 + y * 13) % 256));
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quelle.save(&puffer, "PNG"));
    CADDocument d = CADDocument::neu("Unbenannt");
    // The anchor falls at (20, 10) in the view, and 40 × 30 pixels of 60 mm each become 240 × 180
    // points. Even turned by 7 degrees, most of it lies within the 300 × 240 image.
    const CADUnterlage u(UUID::generate(), d.geschosse[0].id, "", {100, 2900}, 7, 60, 40, 30, 0.5, false,
                         false);
    d.unterlagen = {u};
    const CADWerkzeugController controller(d);
    UnterlagenBildCache cache;
    // With a cache the decoded image is kept for the next paint; with nullptr the bytes are
    // decoded within the frame. Both ways start from the same white ground.
    const auto bildMit = [&](UnterlagenBildCache* c) {
        QImage bild(300, 240, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        painter.setRenderHint(QPainter::Antialiasing);
        const ZeichenZustand zustand;
        ZeichenRoutinen routinen(painter, ZeichenTransform{0.1, {10, 300}},
                                 {controller, zustand, PlattformFarben::hell(), {{u.id, bytes}}, c});
        routinen.unterlagen();
        painter.end();
        return bild;
    };
    const QImage einmal = bildMit(&cache);
    // Relies on the paint above having stored the image, as the result is dereferenced directly.
    EXPECT_EQ(cache.gespeichert(u.id, bytes)->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(bildMit(&cache), einmal);
    EXPECT_EQ(bildMit(nullptr), einmal);
    // Keeps the equalities above from holding merely because no underlay was drawn at all.
    EXPECT_NE(einmal.pixel(100, 100), qRgb(255, 255, 255));
}

TEST(ZeichenRoutinenTest, UnderlaysDecodeOncePerBytesAndFollowTheirStorey) {
    UnterlagenBildCache cache;
    const UUID id = UUID::generate();
    const QByteArray rot = png(Qt::red);
    ASSERT_TRUE(cache.bild(id, rot));
    // The same bytes in another QByteArray object must be recognised, so the counter stays at 1.
    ASSERT_TRUE(cache.bild(id, QByteArray(rot)));
    EXPECT_EQ(cache.anzahlDekodiert(), 1);
    EXPECT_EQ(cache.bild(id, png(Qt::blue))->pixelColor(0, 0), QColor(Qt::blue));
    // New bytes under the same id were decoded anew just before, and bytes that are no image give
    // a null result but still count as an attempt: 1 + 1 + 1 = 3.
    EXPECT_FALSE(cache.bild(id, QByteArray("kein Bild")));
    EXPECT_EQ(cache.anzahlDekodiert(), 3);

    CADDocument d = CADDocument::neu("Unbenannt");
    const CADUnterlage u(id, d.geschosse[0].id, "", {0, 1000} /* top left */, 0, 100, 10, 10, 1, false,
                         false);
    d.unterlagen = {u};
    CADWerkzeugController controller(d);
    const ZeichenTransform t{0.1, {50, 150}};
    const auto unterlagen = [&](ZeichenRoutinen& r) { r.unterlagen(); };
    const auto bildMit = [&](const CADWerkzeugController& c) {
        QImage bild(200, 200, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter painter(&bild);
        ZeichenZustand zustand;
        ZeichenRoutinen routinen(painter, t, {c, zustand, PlattformFarben::hell(), {{id, rot}}, &cache});
        unterlagen(routinen);
        painter.end();
        return bild;
    };
    // 10 px of 100 mm at 0.1 points per mm: 100 points from the anchor at (50, 50) down and right.
    const QImage bild = bildMit(controller);
    EXPECT_EQ(bild.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(bild.pixelColor(160, 100).alpha(), 0);
    controller.ausgeblendeteGeschosse.setze({u.geschossId});
    EXPECT_TRUE(leer(bildMit(controller)));
}

TEST(ZeichenRoutinenTest, ArcFromZeroToNinetyRunsUpward) {
    CADDocument d = CADDocument::neu("Unbenannt");
    CADBogen bogen(UUID(), d.ebenen[0].id, CADPoint{}, 1000, 0, 90, 0);
    d.boegen = {bogen};
    const CADWerkzeugController controller(d);
    const ZeichenTransform t{0.1, {200, 200}};
    const QImage bild =
        male(controller, t, {400, 400}, [](ZeichenRoutinen& r) { r.elemente({CADAuswahl::Art::bogen}); });
    const double r = 1000 / std::sqrt(2.0);
    // The middle of the arc at 45 degrees: r is about 707, in the view (270.7, 129.3), above the
    // centre at (200, 200). The mirrored points below and to the left have to stay empty, which
    // rules out a wrong direction or a full circle.
    EXPECT_GT(deckung(bild, t, {r, r}), 100);
    EXPECT_EQ(deckung(bild, t, {r, -r}), 0);
    EXPECT_EQ(deckung(bild, t, {-r, r}), 0);
}

TEST(ZeichenRoutinenTest, SelectedLinesPolylinesAndMeshReferencesLookAsBefore) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const UUID ebene = d.ebenen[0].id;
    const CADLinie schlicht{UUID::generate(), ebene, {0, 0}, {2000, 0}, 0};
    const CADLinie gewaehlt{UUID::generate(), ebene, {0, 1000}, {2000, 1000}, 0};
    CADPolylinie poly(UUID::generate(), ebene, {{0, -1000}, {2000, -1000}}, 0, false);
    // The nine numbers are three corners with x, y and z each, a flat triangle whose lower edge
    // runs along y = 1500. The check at (1000, 1500) below hits the middle of that edge.
    CADMeshReferenz referenz(UUID::generate(), "Referenz", "", {0, 1500, 0, 2000, 1500, 0, 1000, 1800, 0}, {},
                             std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    d.linien = {schlicht, gewaehlt};
    d.polylinien = {poly};
    d.meshReferenzen = {referenz};
    CADWerkzeugController controller(d);
    const ZeichenTransform t{0.1, {50, 250}};
    const auto geometrie = [](ZeichenRoutinen& r) {
        r.elemente({CADAuswahl::Art::linie, CADAuswahl::Art::referenz});
    };
    const QImage vorher = male(controller, t, {300, 450}, geometrie);
    // Line and mesh must be visible before the selection, or two images lacking them would count
    // as equal.
    ASSERT_GT(deckung(vorher, t, {1000, 1000}), 0);
    ASSERT_GT(deckung(vorher, t, {1000, 1500}), 0);

    controller.waehle(std::vector{CADAuswahl::linie(gewaehlt.id), CADAuswahl::polylinie(poly.id),
                                  CADAuswahl{CADAuswahl::Art::referenz, referenz.id}});
    // Makes sure all three elements were really selected; with an empty selection the comparison
    // below would hold trivially. These element routines are expected to draw selected elements
    // just like the others.
    ASSERT_EQ(controller.auswahlMenge().size(), 3u);
    EXPECT_EQ(male(controller, t, {300, 450}, geometrie), vorher);
}

} // namespace zeichen_routinen_tests
