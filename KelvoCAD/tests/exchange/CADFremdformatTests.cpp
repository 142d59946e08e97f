// Foreign-format kinds: the extension table in any letter case, and the raw values.
#include "KelvoCAD/exchange/CADFremdformat.hpp"

#include <gtest/gtest.h>

using namespace kelvo::cad;

// Checks that CADFremdformat::art sorts file extensions into their two kinds or none, and that
// rawValue and fremdformatArt undo each other.
TEST(CADFremdformat, KindByExtension) {
    const auto E = CADFremdformatArt::ersetztDokument;
    const auto M = CADFremdformatArt::meshReferenz;
    // Only a whole extension matches: a leading dot or trailing blank gives no kind. The literal
    // with \x84 is split because the e after it is a hex digit and would join the escape.
    const std::vector<std::pair<std::string, std::optional<CADFremdformatArt>>> faelle{
        {"dxf", E},
        {"DXF", E},
        {"Dxf", E},
        {"json", E},
        {"sh3d", E},
        {"LHZD", E},
        {"stl", M},
        {"obj", M},
        {"DAE", M},
        {"glb", M},
        {"Blend", M},
        {"", std::nullopt},
        {"qvcad", std::nullopt},
        {"ifc", std::nullopt},
        {"3mf", std::nullopt},
        {"gltf", std::nullopt},
        {"fbx", std::nullopt},
        {"usdz", std::nullopt},
        {".dae", std::nullopt},
        {"dae ", std::nullopt},
        {"d\xc3\x84"
         "e",
         std::nullopt},
    };
    for (const auto& [endung, art] : faelle)
        EXPECT_EQ(CADFremdformat::art(endung), art) << endung;
}

TEST(CADFremdformat, RawValues) {
    for (auto art : {CADFremdformatArt::ersetztDokument, CADFremdformatArt::meshReferenz})
        EXPECT_EQ(fremdformatArt(rawValue(art)), art);
    EXPECT_EQ(rawValue(CADFremdformatArt::meshReferenz), "meshReferenz");
    // Unlike extensions, raw values match by exact case; a capital M gives none.
    EXPECT_FALSE(fremdformatArt("MeshReferenz"));
    EXPECT_FALSE(fremdformatArt(""));
}
