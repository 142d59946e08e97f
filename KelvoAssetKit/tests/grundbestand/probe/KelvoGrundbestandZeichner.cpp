// Draws the stock library's pictures for scripts/grundbestand-katalog.py:
//   KelvoGrundbestandZeichner <bundle folder> <id> <edge length> <out.png>   an entry of the catalogue
//   KelvoGrundbestandZeichner --baum <tree.json> <edge length> <out.png>     any element tree
#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

// Renders one picture and writes it to a file, either from an entry of a loaded catalogue or from
// an element tree read as JSON. Both ways end in the same writer, which touches the target only
// when there is a picture. The exit code is 0 after writing, 1 when loading or drawing fails, and
// 2 for unusable arguments.
int schreibe(const std::optional<std::string>& png, const std::string& ziel) {
    if (!png) {
        std::fprintf(stderr, "no picture for %s\n", ziel.c_str());
        return 1;
    }
    platform::AtomicFile::write(ziel, *png);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Both forms take exactly four arguments with the size third and the target last, so those two
    // are read before the form is known.
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <bundle> <id> <size> <out.png> | --baum <tree.json> <size> <out.png>\n",
                     argv[0]);
        return 2;
    }
    const std::string erstes = argv[1];
    double groesse = 0;
    const std::string_view groesseText = argv[3];
    if (std::from_chars(groesseText.data(), groesseText.data() + groesseText.size(), groesse).ec !=
        std::errc()) {
        std::fprintf(stderr, "not a size: %s\n", argv[3]);
        return 2;
    }
    const std::string ziel = argv[4];
    try {
        if (erstes == "--baum") {
            std::ifstream in(argv[2], std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto baum = KelvoShowElement::parse(json::JSONValue::parse(text.str()));
            // JSON that yields no element is reported like a missing picture, under the target's
            // name.
            if (!baum) return schreibe(std::nullopt, ziel);
            const auto ergebnis =
                KelvoShowRenderer::png(*baum, KelvoShowRenderOptionen{groesse, {1, 1, 1, 1}, 1.0, {}});
            // Hints go to stderr only; the picture is still written and the exit code stays
            // unaffected.
            for (const auto& hinweis : ergebnis.hinweise)
                std::fprintf(stderr, "%s: %s\n", argv[2], hinweis.c_str());
            return schreibe(ergebnis.data, ziel);
        }
        // With /dev/null as the state path, reads find nothing and writes are discarded, so no run
        // influences the next.
        GrundbestandBibliothek bibliothek(ui::ResourceBundle::open(erstes), "/dev/null", nullptr);
        bibliothek.lade();
        // A load error is held by the library rather than returned, so it has to be asked for
        // before drawing.
        if (const auto fehler = bibliothek.fehler()) {
            std::fprintf(stderr, "%s\n", fehler->description().c_str());
            return 1;
        }
        return schreibe(bibliothek.einbettungsBild(argv[2], groesse), ziel);
    } catch (const std::exception& fehler) {
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    }
}
