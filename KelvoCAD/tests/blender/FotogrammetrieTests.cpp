// The checks of a photogrammetry job, in their order.
#include "KelvoCAD/blender/CADFotogrammetrie.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"

#include <gtest/gtest.h>

using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
using K = CADFotogrammetrieFehler::Kind;

namespace {

std::optional<CADFotogrammetrieFehler> fehler(const CADFotogrammetrieAuftrag& a) {
    try {
        CADFotogrammetrie::pruefen(a);
    } catch (const CADFotogrammetrieFehler& f) {
        return f;
    }
    return std::nullopt;
}

} // namespace

TEST(Fotogrammetrie, PruefungenInIhrerReihenfolge) {
    const auto ordner = frischerOrdner("foto");
    const auto fotos = ordner / "fotos";
    fs::create_directories(fotos / "unter");
    schreibe(fotos / "Foto1.JPG", "");
    for (int i = 0; i < 10; ++i)
        schreibe(fotos / ("notiz" + std::to_string(i) + ".txt"), "");
    schreibe(fotos / "unter" / "Foto3.jpg", "");
    EXPECT_EQ(fehler({ordner / "fehlt", ordner / "m.usd", CADFotogrammetrieAuftrag::Qualitaet::voll}),
              CADFotogrammetrieFehler(K::bilderOrdnerFehlt, (ordner / "fehlt").string()));
    EXPECT_EQ(fehler({fotos, ordner / "m.usdz"}), CADFotogrammetrieFehler(K::keineBilder, fotos.string(), 1));
    schreibe(fotos / "Foto2.heic", "");
    EXPECT_EQ(fehler({fotos, ordner / "Modell.USDZ"}), std::nullopt);
    EXPECT_EQ(fehler({fotos, ordner / "Modell.usd"}),
              CADFotogrammetrieFehler(K::zielNichtUsdz, (ordner / "Modell.usd").string()));
    EXPECT_EQ(CADFotogrammetrieAuftrag::qualitaetAus("voll"), CADFotogrammetrieAuftrag::Qualitaet::voll);
    EXPECT_EQ(CADFotogrammetrieAuftrag::anzeigeSchluessel(CADFotogrammetrieAuftrag::Qualitaet::reduziert),
              "cad.fotogrammetrie.qualitaet.reduziert");
    EXPECT_EQ(CADFotogrammetrie::bildEndungen().size(), 7u);
}
