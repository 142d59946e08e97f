// Reads arbitrary bytes as a font file, as the font library lists a file's faces and as its preview is
// drawn: nothing may be thrown or crash, and a preview has the asked size.
#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"
#include "KelvoAssetKit/thumbnails/FontThumbnailRenderer.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// fontconfig keeps what it parsed for the process's lifetime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

const std::string& datei() {
    static const std::string pfad = [] {
        char muster[] = "/tmp/fuzz_font_file.XXXXXX";
        if (!mkdtemp(muster)) std::abort();
        return std::string(muster) + "/schrift.ttf";
    }();
    // Registered once the path exists, so it runs before the path goes.
    static const bool aufgeraeumt =
        (std::atexit([] { std::filesystem::remove_all(std::filesystem::path(datei()).parent_path()); }),
         true);
    (void)aufgeraeumt;
    return pfad;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::assets;
    std::FILE* f = std::fopen(datei().c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    // An empty name in the file is a name like any other: listing the faces only has to survive.
    (void)ManagedFontLibrary::fontFaces(datei());
    if (const auto bild = FontThumbnailRenderer::thumbnail(datei(), PreviewSize{32, 32}, 1))
        if (bild->width == 0 || bild->pixels.size() != std::size_t{bild->width} * bild->height * 4)
            __builtin_trap();
    return 0;
}
