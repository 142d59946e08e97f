#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenStreifen.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zeichen_streifen_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::ui::PlattformFarben;

// A plan whose strokes, fills and labels cross the seams of three strips over 900 × 700 points:
// rooms on a grid with their walls and doors, diagonal walls and lines, an arc, a text, a dimension, a
// section line and a roof.
CADDocument streifenPlan() {
    CADDocument d = CADDocument::neu("Streifen");
    const UUID geschoss = d.geschosse[0].id, ebene = d.ebenen[0].id;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    std::vector<Raum> raeume;
    const auto wand = [&](CADPoint a, CADPoint b, double dicke) {
        Wand w(UUID::generate(), geschoss, ebene, a, b, dicke, 2800, WandAusrichtung::mittig, "", "vollwand");
        waende.push_back(w);
        return w.id;
    };
    for (int i = 0; i < 12; ++i) {
        const double x = (i % 4) * 4000.0, y = (i / 4) * 3000.0;
        const CADPoint ecken[] = {{x, y}, {x + 4000, y}, {x + 4000, y + 3000}, {x, y + 3000}};
        for (int k = 0; k < 4; ++k) {
            const UUID id = wand(ecken[k], ecken[(k + 1) % 4], 200);
            if (k == 3) {
                Oeffnung o(UUID::generate(), id, ebene, 1000, 900, 0, 0, OeffnungsArt::tuer,
                           AnschlagSeite::links, false, std::nullopt, std::nullopt);
                oeffnungen.push_back(o);
            }
        }
        Raum r(UUID::generate(), geschoss, ebene, {ecken[0], ecken[1], ecken[2], ecken[3]},
               "Raum " + std::to_string(i + 1), {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
               FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        raeume.push_back(r);
    }
    wand({0, 0}, {16000, 9000}, 300);
    wand({16000, 0}, {0, 9000}, 115);
    d.waende = waende;
    d.oeffnungen = oeffnungen;
    d.raeume = raeume;
    CADLinie linie(UUID(), ebene, {500, 8500}, {15500, 700}, 0);
    d.linien = {linie};
    CADBogen bogen(UUID(), ebene, {8000, 4500}, 3300, 10, 250, 0);
    d.boegen = {bogen};
    CADBeschriftung text(UUID(), ebene, {12000, 6160}, 0, "Nordseite", 0);
    d.beschriftungen = {text};
    Bemassung mass(UUID::generate(), ebene, BemassungsArt::linear, {{0, 0}, {0, 9000}}, -800, {},
                   CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt);
    d.bemassungen = {mass};
    // Strokes wider than a pixel across both seams: a dashed section line with its marks, a roof.
    const CADSchnitt schnitt(UUID::generate(), ebene, "A", {1300, -300}, {14700, 9300}, true);
    d.schnitte = CADListe<CADSchnitt>{schnitt};
    CADDach dach(UUID::generate(), geschoss, ebene, "", CADDach::Form::satteldach, {6000, 4500}, 7000, 6500,
                 0, 35, 5600, 500, std::nullopt, std::nullopt);
    d.daecher = CADListe<CADDach>{dach};
    d.rasterMm = 1000;
    return d;
}

// 900 × 700 points with the plan's 16 × 9 m filling most of it; the first row of labels and the text
// lie across the seams of three strips (rows 466 and 233).
const ZeichenTransform streifenTransform{0.05, {50, 541}};

// The layer of 900 × 700 points through the painter, without the spare column.
QImage dokumentBild(ZeichenMaler& maler, const CADWerkzeugController& controller, double dpr = 1) {
    QImage bild(QSize(static_cast<int>(900 * dpr) + 1, static_cast<int>(700 * dpr)),
                QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(dpr);
    const ZeichenZustand zustand;
    maler.maleDokument(bild, streifenTransform, {controller, zustand, PlattformFarben::hell(), {}});
    return bild.copy(0, 0, bild.width() - 1, bild.height());
}

// The same layer through one painter over the whole image, clipped to all of it but the spare column.
QImage einePaint(const CADWerkzeugController& controller) {
    QImage bild(901, 700, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setClipRect(0, 0, 900, 700);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZeichenZustand zustand;
    ZeichenRoutinen routinen(painter, streifenTransform, {controller, zustand, PlattformFarben::hell(), {}});
    routinen.dokumentEbene(QSizeF(900, 700));
    painter.end();
    return bild.copy(0, 0, 900, 700);
}

// Rows that differ between two images of one size.
std::set<int> andereZeilen(const QImage& a, const QImage& b) {
    std::set<int> zeilen;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                zeilen.insert(y);
                break;
            }
        }
    }
    return zeilen;
}

TEST(ZeichenStreifenTest, StripsCoverEveryRowOnceAndSmallImagesStayWhole) {
    const ZeichenStreifen streifen(3);
    for (const auto& [hoehe, erwartet] :
         std::vector<std::pair<int, int>>{{700, 3}, {130, 2}, {127, 1}, {1, 1}}) {
        const auto teile = streifen.streifen(900, hoehe);
        ASSERT_EQ(static_cast<int>(teile.size()), erwartet) << hoehe;
        int oben = 0;
        for (const auto& t : teile) {
            EXPECT_EQ(t.top(), oben);
            EXPECT_EQ(t.width(), 900);
            EXPECT_GE(t.height(), std::min(hoehe, ZeichenStreifen::mindestHoehe));
            oben = t.bottom() + 1;
        }
        EXPECT_EQ(oben, hoehe);
    }
    EXPECT_TRUE(streifen.streifen(0, 700).empty());
    EXPECT_EQ(ZeichenStreifen(0).anzahl(), 1);
    EXPECT_EQ(ZeichenStreifen(99).anzahl(), ZeichenStreifen::maximum);
}

TEST(ZeichenStreifenTest, StripsAreCutWhereTheRowsCostsSplitEvenly) {
    const ZeichenStreifen streifen(3);
    const auto oberkanten = [&](const std::vector<double>& kosten) {
        std::vector<int> kanten;
        int unten = 0;
        for (const auto& t : streifen.streifen(900, 700, kosten)) {
            EXPECT_EQ(t.top(), unten);
            EXPECT_GE(t.height(), ZeichenStreifen::mindestHoehe);
            kanten.push_back(t.top());
            unten = t.bottom() + 1;
        }
        EXPECT_EQ(unten, 700);
        return kanten;
    };
    std::vector<double> unten(700, 0.0), mitte(700, 0.0);
    std::fill(unten.begin() + 600, unten.end(), 1.0);
    std::fill(mitte.begin() + 300, mitte.begin() + 400, 1.0);
    // Everything in the last rows: the upper strips grow, the lower keep their least height.
    EXPECT_EQ(oberkanten(unten), (std::vector<int>{0, 572, 636}));
    // In a band in the middle: the middle strip covers it, as far as its least height lets it.
    EXPECT_EQ(oberkanten(mitte), (std::vector<int>{0, 334, 398}));
    EXPECT_EQ(oberkanten(std::vector<double>(700, 2.0)), (std::vector<int>{0, 234, 467}));
    // Without usable costs, even strips.
    const std::vector<int> gleich{0, 233, 466};
    EXPECT_EQ(oberkanten({}), gleich);
    EXPECT_EQ(oberkanten(std::vector<double>(699, 1.0)), gleich);
    EXPECT_EQ(oberkanten(std::vector<double>(700, 0.0)), gleich);
    std::vector<double> kaputt(700, 1.0);
    kaputt[10] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(oberkanten(kaputt), gleich);
}

TEST(ZeichenStreifenTest, EveryStripRunsOnItsOwnThreadAndAFailureReachesTheCaller) {
    ZeichenStreifen streifen(4);
    ASSERT_EQ(streifen.arbeiterAnzahl(), 4);
    QImage bild(101, 400, QImage::Format_ARGB32_Premultiplied);
    std::array<std::thread::id, 4> erste;
    for (int runde = 0; runde < 3; ++runde) {
        std::array<std::thread::id, 4> threads;
        std::atomic<int> gemalt = 0;
        streifen.male(bild, [&](QPainter& painter, const QRect& teil, int index) {
            threads[static_cast<std::size_t>(index)] = std::this_thread::get_id();
            painter.fillRect(QRect(0, 0, 100, 400),
                             QColor(index * 60, 0, 0)); // the clip keeps it in its rows
            EXPECT_EQ(teil.top(), index * 100);
            ++gemalt;
        });
        EXPECT_EQ(gemalt.load(), 4);
        // Strip k stays with worker k; none paints on the caller, whose large fills Qt would hand to its
        // thread pool piece by piece.
        if (runde == 0) erste = threads;
        EXPECT_EQ(threads, erste);
        EXPECT_EQ(std::count(threads.begin(), threads.end(), std::this_thread::get_id()), 0);
        EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), 4u);
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(bild.pixelColor(0, index * 100), QColor(index * 60, 0, 0));
            EXPECT_EQ(bild.pixelColor(99, index * 100 + 99), QColor(index * 60, 0, 0));
        }
    }
    EXPECT_THROW(streifen.male(bild,
                               [](QPainter&, const QRect&, int index) {
                                   if (index == 2) throw std::runtime_error("Streifen");
                               }),
                 std::runtime_error);
    // The workers are still there for the next frame.
    std::atomic<int> gemalt = 0;
    streifen.male(bild, [&](QPainter&, const QRect&, int) { ++gemalt; });
    EXPECT_EQ(gemalt.load(), 4);
}

TEST(ZeichenStreifenTest, StripCountFollowsTheProcessorsTheProcessMayRunOn) {
    for (const auto& [kerne, erwartet] : std::vector<std::pair<int, int>>{
             {-1, 1}, {0, 1}, {1, 1}, {3, 3}, {8, 8}, {64, ZeichenStreifen::maximum}})
        EXPECT_EQ(ZeichenStreifen::vorgabe(kerne), erwartet) << kerne;
    // A run pinned to two processors makes two strips, however many the machine has.
    cpu_set_t alle;
    ASSERT_EQ(sched_getaffinity(0, sizeof(alle), &alle), 0);
    if (CPU_COUNT(&alle) < 2) GTEST_SKIP() << "one processor";
    int gepinnt = 0;
    std::thread([&] {
        cpu_set_t zwei;
        CPU_ZERO(&zwei);
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; ++cpu) {
            if (CPU_ISSET(cpu, &alle)) {
                CPU_SET(cpu, &zwei);
                ++n;
            }
        }
        if (sched_setaffinity(0, sizeof(zwei), &zwei) == 0) gepinnt = ZeichenStreifen::vorgabe();
    }).join();
    EXPECT_EQ(gepinnt, 2);
}

TEST(ZeichenStreifenTest, WorkersLeaveThePoolItsCapacityForOthers) {
    // Qt hands large fills of other threads to its global pool and waits for them: workers holding every
    // thread of the pool would stop those fills for good.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int vorher = pool->maxThreadCount();
    {
        ZeichenStreifen streifen(ZeichenStreifen::maximum);
        ASSERT_EQ(streifen.arbeiterAnzahl(), ZeichenStreifen::maximum);
        QImage bild(101, 1024, QImage::Format_ARGB32_Premultiplied);
        streifen.male(bild,
                      [](QPainter& painter, const QRect& teil, int) { painter.fillRect(teil, Qt::red); });
        // Shared with the tasks: without room in the pool they would run only once the workers are gone.
        const auto erledigt = std::make_shared<QSemaphore>();
        for (int i = 0; i < vorher; ++i)
            pool->start([erledigt] { erledigt->release(); });
        ASSERT_TRUE(erledigt->tryAcquire(vorher, 30000));
        // A large fill on this thread, which Qt shares out over the pool.
        QImage gross(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        gross.fill(Qt::white);
        QPainter(&gross).fillRect(QRect(0, 0, 1000, 1000), Qt::blue);
        EXPECT_EQ(gross.pixelColor(999, 999), QColor(Qt::blue));
        EXPECT_EQ(bild.pixelColor(50, 1000), QColor(Qt::red));
    }
    EXPECT_EQ(pool->maxThreadCount(), vorher);
}

// A painter made without a count takes one strip per thousand elements of any kind, as many as the
// machine gives it at most, and the picture of one paint.
TEST(ZeichenStreifenTest, APainterWithoutACountTakesTheStripsThePlanIsWorth) {
    const CADWerkzeugController klein(streifenPlan());
    ZeichenMaler maler;
    EXPECT_EQ(andereZeilen(dokumentBild(maler, klein), einePaint(klein)), std::set<int>{});
    EXPECT_EQ(maler.letzteStreifen(), 1);

    // 3,200 short walls over the whole view.
    CADDocument d = CADDocument::neu("Viele");
    std::vector<Wand> waende;
    for (int i = 0; i < 3200; ++i) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {(i % 80) * 200.0, (i / 80) * 220.0},
               CADPoint(), 200, 2800, WandAusrichtung::mittig, "", "vollwand");
        w.achseEnde = {w.achseStart.x + 120, w.achseStart.y};
        w.dicke = 50;
        waende.push_back(w);
    }
    d.waende = waende;
    const CADWerkzeugController viele(d);
    EXPECT_EQ(andereZeilen(dokumentBild(maler, viele), einePaint(viele)), std::set<int>{});
    EXPECT_EQ(maler.letzteStreifen(), std::min(ZeichenStreifen::vorgabe(), 3));
    // The same number of free lines, as an import brings them, are worth as much.
    CADDocument linien = CADDocument::neu("Linien");
    std::vector<CADLinie> striche;
    for (const auto& w : waende)
        striche.push_back({UUID::generate(), linien.ebenen[0].id, w.achseStart, w.achseEnde, 0});
    linien.linien = striche;
    const CADWerkzeugController gezeichnet(linien);
    EXPECT_EQ(andereZeilen(dokumentBild(maler, gezeichnet), einePaint(gezeichnet)), std::set<int>{});
    EXPECT_EQ(maler.letzteStreifen(), std::min(ZeichenStreifen::vorgabe(), 3));
    // An underlay image is not in the rows' costs: a plan with one takes every strip.
    CADDocument mitUnterlage = streifenPlan();
    const CADUnterlage unterlage(UUID::generate(), mitUnterlage.geschosse[0].id, "", {0, 0}, 0, 1, 2000, 1500,
                                 1, false, false);
    mitUnterlage.unterlagen = CADListe<CADUnterlage>{unterlage};
    const CADWerkzeugController gescannt(mitUnterlage);
    dokumentBild(maler, gescannt);
    EXPECT_EQ(maler.letzteStreifen(),
              std::min(ZeichenStreifen::vorgabe(), 700 / ZeichenStreifen::mindestHoehe));
    // A painter with a count keeps it.
    ZeichenMaler vier(4);
    dokumentBild(vier, klein);
    EXPECT_EQ(vier.letzteStreifen(), 4);
}

TEST(ZeichenStreifenTest, StripsGiveThePixelsOfOnePaint) {
    const CADWerkzeugController controller(streifenPlan());
    const QImage eins = einePaint(controller);
    // Something crosses every seam.
    for (const auto& teil : ZeichenStreifen(3).streifen(900, 700)) {
        if (teil.top() == 0) continue;
        int gedeckt = 0;
        for (int x = 0; x < 900; ++x)
            gedeckt += qAlpha(eins.pixel(x, teil.top())) > 0 ? 1 : 0;
        EXPECT_GT(gedeckt, 100) << teil.top();
    }
    for (const int anzahl : {1, 2, 3, 4, 7}) {
        ZeichenMaler maler(anzahl);
        EXPECT_EQ(andereZeilen(dokumentBild(maler, controller), eins), std::set<int>{}) << anzahl;
        // The second frame draws from the kept lines and looks the same.
        EXPECT_EQ(andereZeilen(dokumentBild(maler, controller), eins), std::set<int>{}) << anzahl;
    }
    // At two device pixels per point the strips meet at device rows, and strokes are scaled.
    ZeichenMaler einer(1), vier(4);
    EXPECT_EQ(andereZeilen(dokumentBild(vier, controller, 2), dokumentBild(einer, controller, 2)),
              std::set<int>{});
}

TEST(ZeichenStreifenTest, ElementsAtAnyPlaceAcrossASeamGiveThePixelsOfOnePaint) {
    // The plan moved down through a room's height in uneven steps under fixed even strips, so that walls,
    // doors, labels and strokes meet the seams at every distance: an element a strip skips must not reach
    // its rows. (The canvas cuts its strips where the plan lies, so it cannot sweep them.)
    const CADWerkzeugController controller(streifenPlan());
    const ZeichenZustand zustand;
    ZeichenStreifen streifen(4);
    for (double versatz = 0; versatz < 150; versatz += 6.3) {
        const ZeichenTransform t{0.05, {50, 541 + versatz}};
        QImage eins(901, 700, QImage::Format_ARGB32_Premultiplied);
        eins.fill(Qt::transparent);
        {
            QPainter painter(&eins);
            painter.setClipRect(0, 0, 900, 700);
            painter.setRenderHint(QPainter::Antialiasing);
            ZeichenRoutinen routinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}});
            routinen.dokumentEbene(QSizeF(900, 700));
        }
        QImage bild(901, 700, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        streifen.male(bild, [&](QPainter& painter, const QRect& teil, int) {
            painter.setRenderHint(QPainter::Antialiasing);
            ZeichenRoutinen routinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}});
            routinen.dokumentEbene(QSizeF(900, 700), QRectF(teil));
        });
        EXPECT_EQ(andereZeilen(bild.copy(0, 0, 900, 700), eins.copy(0, 0, 900, 700)), std::set<int>{})
            << versatz;
    }
}

TEST(ZeichenStreifenTest, APlanBelowAPixelGivesThePixelsOfOnePaintAcrossTheSeams) {
    // Walls under a pixel thick, rooms without labels and openings as strokes, swept across a seam; and
    // walls 1.5 pixels thick, whose bodies and openings show simplified.
    const CADWerkzeugController controller(streifenPlan());
    const ZeichenZustand zustand;
    ZeichenStreifen streifen(4);
    for (double versatz = 0; versatz < 80; versatz += 2.7) {
        const ZeichenTransform t{versatz < 40 ? 0.004 : 0.0075,
                                 {300, 160 + versatz - (versatz < 40 ? 0 : 60)}};
        QImage eins(901, 700, QImage::Format_ARGB32_Premultiplied);
        eins.fill(Qt::transparent);
        {
            QPainter painter(&eins);
            painter.setClipRect(0, 0, 900, 700);
            painter.setRenderHint(QPainter::Antialiasing);
            ZeichenRoutinen routinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}});
            routinen.dokumentEbene(QSizeF(900, 700));
        }
        QImage bild(901, 700, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        streifen.male(bild, [&](QPainter& painter, const QRect& teil, int) {
            painter.setRenderHint(QPainter::Antialiasing);
            ZeichenRoutinen routinen(painter, t, {controller, zustand, PlattformFarben::hell(), {}});
            routinen.dokumentEbene(QSizeF(900, 700), QRectF(teil));
        });
        EXPECT_EQ(andereZeilen(bild.copy(0, 0, 900, 700), eins.copy(0, 0, 900, 700)), std::set<int>{})
            << versatz;
    }
}

TEST(ZeichenStreifenTest, AnEditAfterAPaintShowsInTheNextFrameOfEveryStrip) {
    CADWerkzeugController controller(streifenPlan());
    ZeichenMaler maler(3);
    const QImage vorher = dokumentBild(maler, controller);
    const auto gesetzt = maler.anzahlGesetzt();
    EXPECT_EQ(dokumentBild(maler, controller), vorher);
    EXPECT_EQ(maler.anzahlGesetzt(), gesetzt); // kept, not laid out again
    // A room across the lower seam renamed, a diagonal wall moved.
    aendereDokument(controller, [](CADDocument& d) {
        d.raeume.bearbeiten(1).name = "Küche";
        d.waende.bearbeiten(48).achseEnde = {16000, 4500};
    });
    const QImage nachher = dokumentBild(maler, controller);
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(andereZeilen(nachher, einePaint(controller)), std::set<int>{});
}

// The openings' host walls are kept from frame to frame: after edits that give every wall another place
// in the list, and an opening another wall, each opening is still drawn in its own wall.
TEST(ZeichenStreifenTest, OpeningsFollowTheirWallsThroughEditsOfTheLists) {
    CADWerkzeugController controller(streifenPlan());
    ASSERT_FALSE(controller.dokument().oeffnungen.empty());
    ZeichenMaler maler(3);
    EXPECT_EQ(andereZeilen(dokumentBild(maler, controller), einePaint(controller)), std::set<int>{});
    const QImage vorher = einePaint(controller);
    aendereDokument(controller, [](CADDocument& d) {
        auto& waende = d.waende.bearbeiten();
        std::reverse(waende.begin(), waende.end());
    });
    EXPECT_EQ(andereZeilen(dokumentBild(maler, controller), einePaint(controller)), std::set<int>{});
    aendereDokument(controller, [](CADDocument& d) {
        const auto& erste = d.oeffnungen[0];
        const auto andere = std::find_if(d.waende.begin(), d.waende.end(), [&](const Wand& w) {
            return w.id != *erste.wandId && w.achseStart.abstand(w.achseEnde) > 3000;
        });
        d.oeffnungen.bearbeiten(0).wandId = andere->id;
    });
    const QImage nachher = einePaint(controller);
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(andereZeilen(dokumentBild(maler, controller), nachher), std::set<int>{});
}

// A whole frame through the painter onto a white image, as the canvas paints one.
QImage ganzesBild(ZeichenMaler& maler, const CADWerkzeugController& controller, const ZeichenZustand& zustand,
                  const ZeichenTransform& t, const PlattformFarben& farben) {
    QImage bild(900, 700, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    maler.male(painter, QSize(900, 700), 1, t, {controller, zustand, farben, {}});
    painter.end();
    return bild;
}

TEST(ZeichenStreifenTest, TheKeptLayerIsPaintedAgainExactlyWhenWhatItShowsChanges) {
    CADWerkzeugController controller(streifenPlan());
    const UUID geschoss = controller.dokument().geschosse[0].id;
    const UUID mass = controller.dokument().bemassungen[0].id;
    ZeichenZustand zustand;
    ZeichenTransform t = streifenTransform;
    PlattformFarben farben = PlattformFarben::hell();
    ZeichenMaler maler(3);
    QImage letztes = ganzesBild(maler, controller, zustand, t, farben);
    ASSERT_EQ(maler.ebenenGemalt(), 1);

    struct Fall {
        const char* name;
        std::function<void()> aendere;
        bool ebeneNeu;
        bool bildAnders;
    };
    const Fall faelle[] = {
        {"nothing", [] {}, false, false},
        {"pointer",
         [&] {
             controller.cursorWelt.setze(CADPoint{5000, 5000});
             zustand.cursorBild = CADPoint{300, 300};
             zustand.cursorModell = CADPoint{5000, 5000};
         },
         false, false},
        {"selection frame",
         [&] {
             zustand.aufzug = Aufzug{{1000, 1000}, {5000, 4000}};
         },
         false, true},
        {"room renamed",
         [&] { aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(1).name = "Bad"; }); },
         true, true},
        {"wall selected", [&] { controller.waehle(CADAuswahl::wand(controller.dokument().waende[49].id)); },
         true, true},
        {"dimension dragged",
         [&] {
             zustand.ausgewaehlteBemassungId = mass;
             zustand.bemassungsZug = BemassungsZug{mass, CADBemassungsGriffArt::masslinie, {0, 0}, -800, {}};
             zustand.bemassungsLive = BemassungsLive{-1600, std::nullopt};
         },
         true, true},
        {"panned", [&] { t.offset.x += 30; }, true, true},
        {"dark theme", [&] { farben = PlattformFarben::dunkel(); }, true, true},
        {"storey hidden", [&] { controller.ausgeblendeteGeschosse.setze(std::set<UUID>{geschoss}); }, true,
         true},
        {"pointer while hidden",
         [&] {
             zustand.cursorBild = CADPoint{310, 310};
         },
         false, false},
    };
    for (const auto& fall : faelle) {
        const int vorher = maler.ebenenGemalt();
        fall.aendere();
        const QImage bild = ganzesBild(maler, controller, zustand, t, farben);
        EXPECT_EQ(maler.ebenenGemalt(), vorher + (fall.ebeneNeu ? 1 : 0)) << fall.name;
        EXPECT_EQ(bild != letztes, fall.bildAnders) << fall.name;
        // Kept or not, the frame is the one a fresh painter gives.
        ZeichenMaler frisch(3);
        EXPECT_EQ(andereZeilen(bild, ganzesBild(frisch, controller, zustand, t, farben)), std::set<int>{})
            << fall.name;
        letztes = bild;
    }
}

// Runs the event loop until `fertig` (counted by a painter's answers) reaches `bis`, at most 30 s.
bool warteAufEbenen(const int& fertig, int bis) {
    QElapsedTimer uhr;
    uhr.start();
    while (fertig < bis && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return fertig >= bis;
}

// Painted beside the caller's thread, the layer shows one frame late: until then the last one (none at
// first), and once it is there the frame a painter gives that paints it in place. The newest state
// asked for while one is under way is painted next; a painter going away waits for its thread.
TEST(ZeichenStreifenTest, ALayerPaintedBesideSettlesOnTheFrameOfOnePaintedInPlace) {
    CADWerkzeugController controller(streifenPlan());
    const ZeichenZustand zustand;
    const PlattformFarben farben = PlattformFarben::hell();
    QObject kontext;
    int fertig = 0;
    auto maler = std::make_unique<ZeichenMaler>(3);
    maler->nebenherMalen(
        &kontext, [&] { ++fertig; }, 1);
    const auto warte = [&](int bis) { return warteAufEbenen(fertig, bis); };
    const auto inPlatz = [&] {
        ZeichenMaler frisch(3);
        return ganzesBild(frisch, controller, zustand, streifenTransform, farben);
    };
    QImage weiss(900, 700, QImage::Format_ARGB32_Premultiplied);
    weiss.fill(Qt::white);

    EXPECT_EQ(ganzesBild(*maler, controller, zustand, streifenTransform, farben), weiss);
    EXPECT_TRUE(maler->ebeneUnterwegs());
    EXPECT_EQ(maler->ebenenGemalt(), 0);
    ASSERT_TRUE(warte(1));
    EXPECT_FALSE(maler->ebeneUnterwegs());
    const QImage erstes = inPlatz();
    EXPECT_EQ(andereZeilen(ganzesBild(*maler, controller, zustand, streifenTransform, farben), erstes),
              std::set<int>{});
    EXPECT_EQ(maler->ebenenGemalt(), 1);
    EXPECT_EQ(fertig, 1);

    // Two edits while the first is under way: the older layer shows until the newest is there.
    aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(1).name = "Bad"; });
    (void)ganzesBild(*maler, controller, zustand, streifenTransform, farben);
    aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(2).name = "Flur"; });
    EXPECT_EQ(andereZeilen(ganzesBild(*maler, controller, zustand, streifenTransform, farben), erstes),
              std::set<int>{});
    ASSERT_TRUE(warte(3));
    const QImage zweites = inPlatz();
    EXPECT_NE(zweites, erstes);
    EXPECT_EQ(andereZeilen(ganzesBild(*maler, controller, zustand, streifenTransform, farben), zweites),
              std::set<int>{});
    EXPECT_FALSE(maler->ebeneUnterwegs());

    // A painter below its threshold paints in place again; one going away drops what is under way.
    maler->nebenherMalen(
        &kontext, [&] { ++fertig; }, 1000000);
    aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(1).name = "Kammer"; });
    EXPECT_EQ(andereZeilen(ganzesBild(*maler, controller, zustand, streifenTransform, farben), inPlatz()),
              std::set<int>{});
    maler->nebenherMalen(
        &kontext, [&] { ++fertig; }, 1);
    const int vorher = fertig;
    aendereDokument(controller, [](CADDocument& d) { d.raeume.bearbeiten(1).name = "Diele"; });
    (void)ganzesBild(*maler, controller, zustand, streifenTransform, farben);
    maler.reset();
    EXPECT_EQ(ZeichenMaler::laufende(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fertig, vorher);
}

// While the layer of a panned or zoomed view is under way, the last one shows moved and scaled with the
// view, not where it was.
TEST(ZeichenStreifenTest, ALayerUnderWayForAnotherViewShowsTheLastOneMovedWithIt) {
    CADWerkzeugController controller(streifenPlan());
    const ZeichenZustand zustand;
    const PlattformFarben farben = PlattformFarben::hell();
    QObject kontext;
    int fertig = 0;
    ZeichenMaler maler(3);
    maler.nebenherMalen(
        &kontext, [&] { ++fertig; }, 1);
    const auto warte = [&](int bis) { return warteAufEbenen(fertig, bis); };
    (void)ganzesBild(maler, controller, zustand, streifenTransform, farben);
    ASSERT_TRUE(warte(1));
    const QImage erstes = ganzesBild(maler, controller, zustand, streifenTransform, farben);

    ZeichenTransform verschoben = streifenTransform;
    verschoben.offset.x += 30;
    verschoben.offset.y += 20;
    const QImage unterwegs = ganzesBild(maler, controller, zustand, verschoben, farben);
    ASSERT_TRUE(maler.ebeneUnterwegs());
    EXPECT_NE(unterwegs, erstes);
    EXPECT_EQ(unterwegs.copy(30, 20, 870, 680), erstes.copy(0, 0, 870, 680));
    ASSERT_TRUE(warte(2));

    // Twice the scale about the view's origin: each pixel shows the one at half its place.
    ZeichenTransform gross = verschoben;
    gross.punkteProMM *= 2;
    gross.offset.x *= 2;
    gross.offset.y *= 2;
    const QImage zweites = ganzesBild(maler, controller, zustand, verschoben, farben);
    const QImage gezoomt = ganzesBild(maler, controller, zustand, gross, farben);
    ASSERT_TRUE(maler.ebeneUnterwegs());
    int gleich = 0, gezaehlt = 0;
    for (int y = 0; y < 700; y += 3)
        for (int x = 0; x < 900; x += 3) {
            ++gezaehlt;
            if (gezoomt.pixel(x, y) == zweites.pixel(x / 2, y / 2)) ++gleich;
        }
    EXPECT_GT(gleich, gezaehlt * 95 / 100);
    ASSERT_TRUE(warte(3));
}

} // namespace zeichen_streifen_tests
