// The document's picture as PNG: size, the background where nothing is, and the zero-height rule.
#include "KelvoRender/CADSceneBildPNG.hpp"

#include "KelvoRender/OffscreenRenderer.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::cad;
namespace SB = kelvo::cad::CADSceneBild;

namespace {

std::pair<int, int> groesse(const std::vector<std::uint8_t>& png) {
    auto be = [&](std::size_t i) {
        return (png[i] << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
    };
    return {be(16), be(20)};
}

} // namespace

TEST(SceneBildPNG, EmptyDocument) {
    const CADDocument d = CADDocument::neu("Leer");
    const auto png = SB::png(d, {}, 800, 600, SB::Kamera::iso, true);
    ASSERT_TRUE(png);
    EXPECT_EQ(groesse(*png), (std::pair{800, 600}));
    // The corner shows the background (0.95, 0.96, 0.98).
    render::OffscreenRenderer r;
    const auto bild = r.zeichne(SB::szene(d, {}, SB::Kamera::iso, 800.0 / 600, true, {}), 800, 600);
    EXPECT_EQ(std::vector<int>(bild.rgba.begin(), bild.rgba.begin() + 4),
              (std::vector<int>{242, 245, 250, 255}));
    EXPECT_EQ(render::pngBytes(bild), *png);
    // A height of 0 takes the width as the aspect ratio; the picture keeps at least one row.
    const auto flach = SB::png(d, {}, 300, 0, SB::Kamera::iso, true);
    ASSERT_TRUE(flach);
    EXPECT_EQ(groesse(*flach), (std::pair{300, 1}));

    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-render");
    const auto pfad = ordner / "kelvo-szene-leer.png";
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("pngcheck");
    EXPECT_EQ(std::system(("pngcheck -q " + pfad.string()).c_str()), 0);
}
