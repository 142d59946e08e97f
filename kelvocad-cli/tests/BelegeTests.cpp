// belege through the real program: the four pictures, their sizes, pngcheck, and the refusals.
#include "kelvocad-cli/RunnerBelege.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <cstdlib>

namespace kelvo::cli::test {

namespace belege_tests {
namespace {

std::pair<int, int> pngGroesse(const std::string& bytes) {
    auto be = [&](std::size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) |
               (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    };
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {-1, -1};
    return {be(16), be(20)};
}

// The colour type of the IHDR chunk: 6 is 8-bit RGB with alpha.
int pngFarbtyp(const std::string& bytes) {
    return bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0 ? -1 : static_cast<unsigned char>(bytes[25]);
}

TEST(Belege, DemoDokumentEntstehtWieGezeichnet) {
    const cad::CADDocument d = belegDokument();
    EXPECT_EQ(d.titel, "Unbenannt");
    EXPECT_EQ(d.waende.size(), 4u);
    ASSERT_EQ(d.oeffnungen.size(), 2u);
    EXPECT_EQ(d.oeffnungen[0].art, cad::OeffnungsArt::tuer);
    EXPECT_EQ(d.oeffnungen[1].art, cad::OeffnungsArt::fenster);
    // Closing the ring already made the room, so placing "Wohnen" finds no free ring.
    EXPECT_EQ(d.raeume.size(), 1u);
    ASSERT_EQ(d.symbole.size(), 2u);
    EXPECT_EQ(d.symbole[0].symbolId, "sofa");
    EXPECT_EQ(d.symbole[1].symbolId, "table");
}

TEST(Belege, VierBilderMitFestemDatum) {
    TempOrdner ordner;
    const std::string ziel = ordner / "bilder";
    std::filesystem::create_directory(ziel);
    for (int lauf = 0; lauf < 2; ++lauf) { // the second run replaces the files
        const Lauf l = starte({"belege", ziel});
        ASSERT_EQ(l.status, 0) << l.ausgabe << l.fehler;
        EXPECT_EQ(l.meldung(),
                  "Belege geschrieben: cad-tab-grundriss-2026-09-30.png, cad-tab-3d-2026-09-30.png, "
                  "cad-tab-plan-2026-09-30.png, cad-tab-katalog-2026-09-30.png");
        EXPECT_EQ(l.antwort->asObject()->count(), 3u);
    }
    // A4 landscape at 120 dpi: 297 × 210 mm.
    const std::pair<std::string, std::pair<int, int>> bilder[] = {{"cad-tab-grundriss", {1301, 620}},
                                                                  {"cad-tab-3d", {1100, 640}},
                                                                  {"cad-tab-plan", {1403, 992}},
                                                                  {"cad-tab-katalog", {1100, 640}}};
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("pngcheck");
    for (const auto& [name, groesse] : bilder) {
        const std::string datei = ziel + "/" + name + "-2026-09-30.png";
        EXPECT_EQ(pngGroesse(dateiInhalt(datei)), groesse) << name;
        // The plan sheet comes from the sheet export; the others keep alpha.
        if (name != "cad-tab-plan") {
            EXPECT_EQ(pngFarbtyp(dateiInhalt(datei)), 6) << name;
        }
        EXPECT_EQ(std::system(("pngcheck -q '" + datei + "'").c_str()), 0) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ziel), std::filesystem::directory_iterator()),
              4);
}

TEST(Belege, Ablehnungen) {
    const Lauf ohne = starte({"belege"});
    EXPECT_EQ(ohne.status, 1);
    EXPECT_EQ(ohne.meldung(), "Zielordner fehlt: belege <ordner>");

    // The folder is never created.
    TempOrdner ordner;
    const std::string fehlt = ordner / "fehlt";
    const Lauf l = starte({"belege", fehlt});
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(l.meldung().starts_with("Bild konnte nicht geschrieben werden: ")) << l.meldung();
    EXPECT_FALSE(std::filesystem::exists(fehlt));
}

} // namespace
} // namespace belege_tests

} // namespace kelvo::cli::test
