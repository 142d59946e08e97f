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
        // Data cut right after a byte that can close the image: the coded pixels hold such bytes too.
        for (std::size_t i = 40; i + 1 < bytes.size(); ++i) {
            if (bytes[i] != 0x3B && bytes[i] != 0xD9 && bytes[i] != 0x82) continue;
            const std::vector<std::uint8_t> teil(bytes.begin(), bytes.begin() + static_cast<long>(i) + 1);
            ASSERT_NE(Bildkopf::ablehnung(teil), std::nullopt) << f.name << " cut after byte " << i;
        }
    }
    EXPECT_NE(Bildkopf::ablehnung(bytesVon("GIF89a")), std::nullopt);
    EXPECT_NE(Bildkopf::ablehnung(bytesVon("\xFF\xD8\xFF")), std::nullopt);
    EXPECT_EQ(Bildkopf::ablehnung(bytesVon(kleinesPNG())), std::nullopt);
}

// A photo's own small picture ends with the same marker as the photo: the photo cut after it is not
// whole.
TEST(Bildkopf, AbgeschnittenesJpegHinterEinemVorschaubild) {
    TempOrdner ordner;
    const std::string gross = ordner / "g.jpg", klein = ordner / "k.jpg";
    const std::string befehl = "/usr/bin/python3 -c \"from PIL import Image\n"
                               "import random\n"
                               "im = Image.new('RGB', (317, 203))\n"
                               "im.putdata([(random.randrange(256),) * 3 for _ in range(317 * 203)])\n"
                               "im.save('" +
                               gross +
                               "', 'JPEG')\n"
                               "Image.new('RGB', (16, 16), (200, 30, 30)).save('" +
                               klein + "', 'JPEG')\"";
    if (std::system(befehl.c_str()) != 0) KELVO_WERKZEUG_FEHLT("python3-pil");
    const auto foto = bytesVon(dateiInhalt(gross));
    const auto vorschau = bytesVon(dateiInhalt(klein));
    // The small picture in a comment segment right after the start marker, as cameras keep theirs in
    // the Exif segment.
    std::vector<std::uint8_t> mit(foto.begin(), foto.begin() + 2);
    const std::size_t laenge = vorschau.size() + 2;
    mit.insert(mit.end(), {0xFF, 0xFE, static_cast<std::uint8_t>(laenge >> 8),
                           static_cast<std::uint8_t>(laenge & 0xFF)});
    mit.insert(mit.end(), vorschau.begin(), vorschau.end());
    mit.insert(mit.end(), foto.begin() + 2, foto.end());
    EXPECT_EQ(Bildkopf::ablehnung(mit), std::nullopt);
    const std::vector<std::uint8_t> halb(mit.begin(), mit.begin() + static_cast<long>(mit.size() / 2));
    EXPECT_EQ(Bildkopf::ablehnung(halb), "JPEG abgeschnitten, das Ende der Bilddaten fehlt");
    // A maker's trailer after the end marker is no reason to refuse.
    std::vector<std::uint8_t> nachspann = mit;
    nachspann.insert(nachspann.end(), 100, 0x55);
    EXPECT_EQ(Bildkopf::ablehnung(nachspann), std::nullopt);
}

} // namespace
} // namespace kelvo::cli::test
