// A drawing area with the tool palette (rulers shown, 12 tools) in a 1000 × 700 window, for the
// end-to-end handle test on a real X server. It prints "bereit" with the handle's centre on screen
// once shown, "lage" with edge and fractions whenever the palette's place changes, "spalten" with the
// stored column count whenever it changes, and quits after six seconds.
#include <charconv>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QTimer>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteGriff.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"

using namespace kelvo::ui;

namespace {

// Fractions without the process locale.
std::string zahl(double wert) {
    char puffer[32];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return fehler == std::errc() ? std::string(puffer, ende) : std::string("?");
}

void melde(const std::string& zeile) {
    std::printf("%s\n", zeile.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto& defaults = kelvo::platform::UserDefaults::standard();
    KelvoPanelState panels(defaults);
    ToolPaletteAnpassung anpassung;
    ToolSelection auswahl("w0");
    std::vector<ToolPaletteItem> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            {"w" + std::to_string(i), KelvoGlyph::cursor, "W" + std::to_string(i), std::nullopt, {}});

    KelvoWerkzeugleisteModifier fenster(
        new QWidget, KelvoWerkzeugleisteLage::linealStreifen, KelvoWerkzeugleisteLage::linealStreifen,
        "haupt", kelvoToolPaletteBauer([&] { return new ToolPalette(items, auswahl, &anpassung); }), panels,
        anpassung);
    fenster.setWindowTitle("KelvoLeistenXProbe");
    fenster.setGeometry(0, 0, 1000, 700);
    QObject::connect(&anpassung, &ToolPaletteAnpassung::geaendert, &app,
                     [&] { melde("spalten " + std::to_string(anpassung.spalten())); });

    KelvoWerkzeugleisteLage zuletzt = fenster.lage();
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, &app, [&] {
        if (fenster.lage() == zuletzt) return;
        zuletzt = fenster.lage();
        melde("lage " + std::string(KelvoWerkzeugleisteLage::randText(zuletzt.rand)) + " " + zahl(zuletzt.x) +
              " " + zahl(zuletzt.y));
    });
    wache.start(50);

    fenster.show();
    kelvo::ui::probe::sobaldSichtbar(fenster, 800, [&] {
        const QPoint mitte = fenster.griff()->mapToGlobal(fenster.griff()->rect().center());
        melde("bereit " + std::to_string(mitte.x()) + " " + std::to_string(mitte.y()));
    });
    kelvo::ui::probe::endeAufZuruf();
    return app.exec();
}
