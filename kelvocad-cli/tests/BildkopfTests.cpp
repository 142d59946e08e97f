// Image heads against images Pillow writes: kind and size read from the first bytes, and every image cut
// short refused, in each kind a photo may come in.
#include "kelvocad-cli/Bildkopf.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kelvo::cli::test {
namespace {

std::vector<std::uint8_t> bytesVon(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Bildkopf, ArtUndGroesseJederBildartUndAbgeschnitteneBilder) {
    TempOrdner ordner;
    struct Fall {
        const char* name;
        const char* pillow; // Pillow's format name and options
        const char* art;
    };
    const Fall faelle[] = {{"b.png", "'PNG'", "PNG"},
                           {"b.jpg", "'JPEG', quality=90", "JPEG"},
                           {"p.jpg", "'JPEG', progressive=True", "JPEG"},
                           {"b.gif", "'GIF'", "GIF"},
                           {"b.webp", "'WEBP', lossless=False", "WebP"},
                           {"l.webp", "'WEBP', lossless=True", "WebP"}};
    for (const auto& f : faelle) {
        const std::string pfad = ordner / f.name;
        const std::string befehl =
            std::string("/usr/bin/python3 -c \"from PIL import Image\n"
                        "import random\n"
                        "im = Image.new('RGB', (317, 203))\n"
                        "im.putdata([(random.randrange(256),) * 3 for _ in range(317 * 203)])\n"
                        "im.save('") +
            pfad + "', " + f.pillow + ")\"";
        if (std::system(befehl.c_str()) != 0) KELVO_WERKZEUG_FEHLT("python3-pil");
        const auto bytes = bytesVon(dateiInhalt(pfad));
        const auto kopf = Bildkopf::lies(bytes);
        ASSERT_TRUE(kopf) << f.name;
        EXPECT_EQ(kopf->art, f.art) << f.name;
        EXPECT_EQ(kopf->breite, 317u) << f.name;
        EXPECT_EQ(kopf->hoehe, 203u) << f.name;
        EXPECT_EQ(Bildkopf::ablehnung(bytes), std::nullopt) << f.name;
        const std::vector<std::uint8_t> halb(bytes.begin(),
                                             bytes.begin() + static_cast<long>(bytes.size() / 2));
        EXPECT_NE(Bildkopf::ablehnung(halb), std::nullopt) << f.name;
        const std::vector<std::uint8_t> kopfAllein(bytes.begin(), bytes.begin() + 40);
        EXPECT_NE(Bildkopf::ablehnung(kopfAllein), std::nullopt) << f.name;
    }
    EXPECT_NE(Bildkopf::ablehnung(bytesVon("GIF89a")), std::nullopt);
    EXPECT_NE(Bildkopf::ablehnung(bytesVon("\xFF\xD8\xFF")), std::nullopt);
    EXPECT_EQ(Bildkopf::ablehnung(bytesVon(kleinesPNG())), std::nullopt);
}

} // namespace
} // namespace kelvo::cli::test
