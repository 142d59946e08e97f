// One paint of the plan canvas into an image at 1920×1080: 5,000 walls with a door in every tenth and
// 1,000 labelled rooms on a grid, every drawing routine in order. The goal is under 40 ms per paint;
// the first paint of a document, which lays out every label, is measured beside it. The canvas paints
// its frames in strips side by side (ZeichenMaler, argument: strips); one painter over the whole image,
// on the benchmark's own thread, is measured beside it. Wall clock counts, and the processor time of every
// thread shows beside it.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADUnterlage.hpp"
#include "KelvoCADAppLib/canvas/CADAnsichtHalter.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

using namespace kelvo::app;
using namespace kelvo::cad;

namespace {

// An opening in every `jedeWievielte` wall: one in ten by default, or one in each (then placed so that it
// fits the shortest wall, 1.5 m).
CADDocument grossesDokument(int anzahlRaeume = 1000, int spalten = 40, int jedeWievielte = 10) {
    CADDocument d = CADDocument::neu("Gross");
    const kelvo::UUID geschoss = d.geschosse[0].id, ebene = d.ebenen[0].id;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    std::vector<Raum> raeume;
    // Rooms of 4 × 3 m in a grid (1,000 in 40 × 25), each with five walls of its own.
    for (int i = 0; i < anzahlRaeume; ++i) {
        const double x = (i % spalten) * 4000.0, y = (i / spalten) * 3000.0;
        const CADPoint ecken[] = {{x, y}, {x + 4000, y}, {x + 4000, y + 3000}, {x, y + 3000}};
        for (int k = 0; k < 5; ++k) {
            Wand w(kelvo::UUID::generate(), geschoss, ebene, k < 4 ? ecken[k] : CADPoint{x + 2000, y},
                   k < 4 ? ecken[(k + 1) % 4] : CADPoint{x + 2000, y + 1500}, 200, 2800,
                   WandAusrichtung::mittig, "", "vollwand");
            if (waende.size() % static_cast<std::size_t>(jedeWievielte) == 0) {
                Oeffnung o(kelvo::UUID::generate(), w.id, ebene, jedeWievielte == 1 ? 300 : 1000, 900, 0, 0,
                           OeffnungsArt::tuer, AnschlagSeite::links, false, std::nullopt, std::nullopt);
                oeffnungen.push_back(o);
            }
            waende.push_back(w);
        }
        Raum r(kelvo::UUID::generate(), geschoss, ebene, {ecken[0], ecken[1], ecken[2], ecken[3]},
               "Raum " + std::to_string(i + 1), {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
               FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        raeume.push_back(r);
    }
    d.waende = waende;
    d.oeffnungen = oeffnungen;
    d.raeume = raeume;
    return d;
}

struct Umgebung {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<CADWerkzeugController> controller;

    Umgebung() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_zeichenflaeche";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        controller = std::make_unique<CADWerkzeugController>(grossesDokument());
    }
};

Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

// A scanned plan under the whole drawing: 2,000 × 1,500 pixels with transparency, half opaque and turned
// by two degrees.
struct MitUnterlage {
    std::unique_ptr<CADWerkzeugController> controller;
    std::map<kelvo::UUID, QByteArray> bilder;

    MitUnterlage() {
        umgebung();
        CADDocument d = grossesDokument();
        QImage bild(2000, 1500, QImage::Format_ARGB32);
        for (int y = 0; y < bild.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x)
                zeile[x] = qRgba((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255, (x + y) % 7 ? 255 : 90);
        }
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        const CADUnterlage u(kelvo::UUID::generate(), d.geschosse[0].id, "", {0, 75000}, 2, 80, 2000, 1500,
                             0.5, false, false);
        d.unterlagen = CADListe<CADUnterlage>{u};
        bilder[u.id] = png;
        controller = std::make_unique<CADWerkzeugController>(d);
    }
};

void maleEinBild(QImage& bild, const CADWerkzeugController& controller, ZeichenTextCache& texte) {
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZeichenZustand zustand;
    CADAnsichtHalter halter;
    const auto grenzen = halter.ansichtGrenzen(inhaltGrenzen(controller.dokument()), true);
    const ZeichenTransform t = ZeichenTransform::fuer(1920, 1080, grenzen, 0, 0, 1);
    ZeichenRoutinen routinen(painter, t,
                             {controller, zustand, kelvo::ui::PlattformFarben::hell(), {}, nullptr, &texte});
    routinen.alle(QSizeF(1920, 1080));
    painter.end();
    benchmark::DoNotOptimize(bild.constBits());
}

ZeichenTransform benchTransform(const CADWerkzeugController& controller) {
    CADAnsichtHalter halter;
    const auto grenzen = halter.ansichtGrenzen(inhaltGrenzen(controller.dokument()), true);
    return ZeichenTransform::fuer(1920, 1080, grenzen, 0, 0, 1);
}

void maleInStreifen(QImage& bild, const CADWerkzeugController& controller, ZeichenMaler& maler,
                    const std::map<kelvo::UUID, QByteArray>& unterlagen = {}) {
    bild.fill(Qt::white);
    QPainter painter(&bild);
    const ZeichenZustand zustand;
    maler.male(painter, QSize(1920, 1080), 1, benchTransform(controller),
               {controller, zustand, kelvo::ui::PlattformFarben::hell(), unterlagen});
    painter.end();
    benchmark::DoNotOptimize(bild.constBits());
}

// A repaint, with the caches the canvas keeps from frame to frame.
void BM_ZeichenflaecheEinBild(benchmark::State& state) {
    Umgebung& u = umgebung();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenTextCache texte;
    maleEinBild(bild, *u.controller, texte); // the canvas' first paint fills them
    for (auto _ : state)
        maleEinBild(bild, *u.controller, texte);
}
BENCHMARK(BM_ZeichenflaecheEinBild)->Unit(benchmark::kMillisecond);

// The first paint of a document: every label laid out.
void BM_ZeichenflaecheErstesBild(benchmark::State& state) {
    Umgebung& u = umgebung();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ZeichenTextCache texte;
        maleEinBild(bild, *u.controller, texte);
    }
}
BENCHMARK(BM_ZeichenflaecheErstesBild)->Unit(benchmark::kMillisecond);

// The canvas' paint of a frame whose document layer changed: the layer in strips, kept text lines per
// strip, the layer drawn over the background.
void BM_ZeichenflaecheStreifen(benchmark::State& state) {
    Umgebung& u = umgebung();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenMaler maler(static_cast<int>(state.range(0)));
    maleInStreifen(bild, *u.controller, maler);
    for (auto _ : state) {
        maler.verwerfen();
        maleInStreifen(bild, *u.controller, maler);
    }
}
BENCHMARK(BM_ZeichenflaecheStreifen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same with a scanned plan under the drawing.
void BM_ZeichenflaecheStreifenMitUnterlage(benchmark::State& state) {
    static MitUnterlage u;
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenMaler maler(static_cast<int>(state.range(0)));
    maleInStreifen(bild, *u.controller, maler, u.bilder);
    for (auto _ : state) {
        maler.verwerfen();
        maleInStreifen(bild, *u.controller, maler, u.bilder);
    }
}
BENCHMARK(BM_ZeichenflaecheStreifenMitUnterlage)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A frame whose document layer is unchanged (the pointer moved, a preview changed): the kept layer is
// drawn and only what is under way painted.
void BM_ZeichenflaecheGehaltenesBild(benchmark::State& state) {
    Umgebung& u = umgebung();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenMaler maler;
    maleInStreifen(bild, *u.controller, maler);
    for (auto _ : state)
        maleInStreifen(bild, *u.controller, maler);
    if (maler.ebenenGemalt() != 1) state.SkipWithError("the kept layer was painted again");
}
BENCHMARK(BM_ZeichenflaecheGehaltenesBild)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The canvas' first paint of a document in strips.
void BM_ZeichenflaecheStreifenErstesBild(benchmark::State& state) {
    Umgebung& u = umgebung();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ZeichenMaler maler(static_cast<int>(state.range(0)));
        maleInStreifen(bild, *u.controller, maler);
    }
}
BENCHMARK(BM_ZeichenflaecheStreifenErstesBild)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A repaint in strips at 10,000 and 100,000 walls (2,000 and 20,000 rooms, range(0)): with range(1) 0
// the whole plan in view, with 1 a detail in its middle at 1:50 on a screen of 96 points per inch;
// an opening in every tenth wall or, range(2) 1, in every wall.
// Goals: 16 ms for the whole plan of 10,000 walls, 40 ms for that of 100,000 (also with an opening in
// each, on a machine whose load is at most 8), 16 ms for a detail. The whole plan of 100,000 walls with
// an opening in each also costs at most 120 ms of processor time in one strip (see below).
// `streifen` 0: strips as the canvas chooses them.
void grosserPlan(benchmark::State& state, int streifen) {
    umgebung();
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<CADWerkzeugController>> controller;
    const std::int64_t raeume = state.range(0);
    const std::int64_t jede = state.range(2);
    auto& c = controller[{raeume, jede}];
    if (!c)
        c = std::make_unique<CADWerkzeugController>(
            grossesDokument(static_cast<int>(raeume), raeume > 5000 ? 160 : 50, static_cast<int>(jede)));
    ZeichenTransform t = benchTransform(*c);
    if (state.range(1) == 1) {
        const auto g = inhaltGrenzen(c->dokument());
        t.punkteProMM = 96 / 25.4 / 50;
        t.offset = {960 - (g.x + g.breite / 2) * t.punkteProMM, 540 + (g.y + g.hoehe / 2) * t.punkteProMM};
    }
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenMaler maler = streifen ? ZeichenMaler(streifen) : ZeichenMaler();
    const ZeichenZustand zustand;
    const auto male = [&] {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        maler.male(painter, QSize(1920, 1080), 1, t, {*c, zustand, kelvo::ui::PlattformFarben::hell(), {}});
        painter.end();
        benchmark::DoNotOptimize(bild.constBits());
    };
    male();
    for (auto _ : state) {
        maler.verwerfen();
        male();
    }
    // With KELVO_BENCH_BILDER naming a folder, the frame's pixels are written there, so that the frames
    // of two builds can be compared byte for byte.
    if (const char* ordner = std::getenv("KELVO_BENCH_BILDER"); ordner && *ordner) {
        QFile datei(
            QString::fromUtf8(ordner) +
            QStringLiteral("/plan-%1-%2-%3-%4.argb").arg(raeume).arg(state.range(1)).arg(jede).arg(streifen));
        if (datei.open(QIODevice::WriteOnly))
            datei.write(reinterpret_cast<const char*>(bild.constBits()), bild.sizeInBytes());
    }
    // The goals the frame is held against, where it has one (see above).
    if (raeume == 20000 && state.range(1) == 0 && jede == 1) {
        if (streifen == 0) state.SetLabel("goal: wall time <= 40 ms at a load <= 8");
        if (streifen == 1) state.SetLabel("goal: CPU <= 120 ms (pinned)");
    }
    state.counters["waende"] = static_cast<double>(c->dokument().waende.size());
    state.counters["oeffnungen"] = static_cast<double>(c->dokument().oeffnungen.size());
}
void BM_ZeichenflaecheGrosserPlan(benchmark::State& state) {
    grosserPlan(state, 0);
}
BENCHMARK(BM_ZeichenflaecheGrosserPlan)
    ->ArgsProduct({{2000, 20000}, {0, 1}, {10, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The whole plan of 100,000 walls with an opening in each, in range(3) strips: what the strips' seams
// cost in processor time against what they save in wall time. Goal: one strip, pinned to one processor,
// at most 120 ms of processor time per frame.
void BM_ZeichenflaecheGrosserPlanStreifen(benchmark::State& state) {
    grosserPlan(state, static_cast<int>(state.range(3)));
}
BENCHMARK(BM_ZeichenflaecheGrosserPlanStreifen)
    ->ArgsProduct({{20000}, {0}, {1}, {1, 4, 8, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Free geometry alone: 20,000 lines and 5,000 polylines of five points on a layer without a look, which
// share one stroke, and 500 dimensions, the whole drawing in view on one painter.
void BM_ZeichenflaecheFreieGeometrie(benchmark::State& state) {
    umgebung();
    static const auto controller = [] {
        CADDocument d = CADDocument::neu("Linien");
        const kelvo::UUID ebene = d.ebenen[0].id;
        std::vector<CADLinie> linien;
        for (int i = 0; i < 20000; ++i) {
            const double x = (i % 200) * 500.0, y = (i / 200) * 500.0;
            linien.push_back({kelvo::UUID::generate(), ebene, {x, y}, {x + 450, y + (i % 7) * 60.0}, 0});
        }
        std::vector<CADPolylinie> polylinien;
        for (int i = 0; i < 5000; ++i) {
            CADPolylinie p(kelvo::UUID::generate(), ebene, {}, 0, false);
            const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
            p.punkte = {
                {x, y}, {x + 400, y + 100}, {x + 700, y + 500}, {x + 300, y + 800}, {x + 100, y + 400}};
            p.geschlossen = i % 2 == 0;
            polylinien.push_back(p);
        }
        std::vector<Bemassung> bemassungen;
        for (int i = 0; i < 500; ++i) {
            const double x = (i % 25) * 4000.0, y = (i / 25) * 2500.0;
            bemassungen.push_back(Bemassung(kelvo::UUID::generate(), ebene, BemassungsArt::linear,
                                            {{x, y}, {x + 3000, y}}, 400,
                                            CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt));
        }
        d.linien = linien;
        d.polylinien = polylinien;
        d.bemassungen = bemassungen;
        return std::make_unique<CADWerkzeugController>(d);
    }();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    ZeichenTextCache texte;
    maleEinBild(bild, *controller, texte);
    for (auto _ : state)
        maleEinBild(bild, *controller, texte);
}
BENCHMARK(BM_ZeichenflaecheFreieGeometrie)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
