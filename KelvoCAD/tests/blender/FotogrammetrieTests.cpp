// The checks of a photogrammetry job, in their order.
#include "KelvoCAD/blender/CADFotogrammetrie.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
using K = CADFotogrammetrieFehler::Kind;

// A job names its quality and a refusal its count of photos; neither is filled in unasked.
static_assert(!std::is_default_constructible_v<CADFotogrammetrieAuftrag>);
static_assert(
    !std::is_constructible_v<CADFotogrammetrieAuftrag, std::filesystem::path, std::filesystem::path>);
static_assert(!std::is_constructible_v<CADFotogrammetrieFehler, K, std::string>);

namespace {

// Turns the exception of pruefen into a value, so that one EXPECT_EQ compares the whole refusal.
// An empty result means the job passed; an exception of another type is not caught and fails the
// test.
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
    // The target here does not end in usdz either, yet the folder is what gets reported: the check
    // of the folder comes before the check of the target.
    EXPECT_EQ(fehler({ordner / "fehlt", ordner / "m.usd", CADFotogrammetrieAuftrag::Qualitaet::voll}),
              CADFotogrammetrieFehler(K::bilderOrdnerFehlt, (ordner / "fehlt").string(), 0));
    // The count is 1: Foto1.JPG counts despite its capitals, while the ten text files and
    // Foto3.jpg in the subfolder do not. One photo is still refused as too few; with Foto2.heic
    // added below, two are enough.
    EXPECT_EQ(fehler({fotos, ordner / "m.usdz", CADFotogrammetrieAuftrag::Qualitaet::mittel}),
              CADFotogrammetrieFehler(K::keineBilder, fotos.string(), 1));
    schreibe(fotos / "Foto2.heic", "");
    EXPECT_EQ(fehler({fotos, ordner / "Modell.USDZ", CADFotogrammetrieAuftrag::Qualitaet::mittel}),
              std::nullopt);
    // The same two photos pass with Modell.USDZ and fail with Modell.usd, so the ending decides,
    // in either case of letters. This refusal carries 0, not the number of photos found.
    EXPECT_EQ(fehler({fotos, ordner / "Modell.usd", CADFotogrammetrieAuftrag::Qualitaet::mittel}),
              CADFotogrammetrieFehler(K::zielNichtUsdz, (ordner / "Modell.usd").string(), 0));
    EXPECT_EQ(CADFotogrammetrieAuftrag::qualitaetAus("voll"), CADFotogrammetrieAuftrag::Qualitaet::voll);
    EXPECT_EQ(CADFotogrammetrieAuftrag::anzeigeSchluessel(CADFotogrammetrieAuftrag::Qualitaet::reduziert),
              "cad.fotogrammetrie.qualitaet.reduziert");
    EXPECT_EQ(CADFotogrammetrie::bildEndungen().size(), 7u);
}
