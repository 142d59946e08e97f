/*
 * Lists what lies at the top level of a ZIP file and draws it as a text card. thumbnail passes the
 * names from zipEntries on to render, which writes the file name, then one bullet line per entry
 * from top to bottom. A file that cannot be read as an archive gives an empty list and still gets
 * a card.
 */
#include "KelvoAssetKit/thumbnails/ArchiveThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <algorithm>

namespace kelvo::assets::ArchiveThumbnailRenderer {

std::vector<std::string> zipEntries(const std::filesystem::path& file) {
    std::vector<std::string> namen;
    try {
        const archive::ZIPArchiveReader reader = archive::ZIPArchiveReader::fromFile(file);
        // Without a slash, find returns npos and the whole path is taken; "docs/a.txt" gives
        // "docs".
        for (const auto& entry : reader.entries())
            namen.push_back(platform::UnicodeNormalization::nfc(entry.path.substr(0, entry.path.find('/'))));
    } catch (const std::exception&) {
        return {};
    }
    // UTF-8 bytes sort as their code points do.
    std::sort(namen.begin(), namen.end());
    // unique removes neighbours only, so the sort has to come first. Cutting to eight comes last,
    // or duplicates would use up places.
    namen.erase(std::unique(namen.begin(), namen.end()), namen.end());
    if (namen.size() > 8) namen.resize(8);
    return namen;
}

std::optional<platform::RGBAImage> render(PreviewSize size, double scale, const std::string& fileName,
                                          const std::vector<std::string>& names) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    c->fuelle(farben.textHintergrund);
    const double w = c->breite();
    const double p = 8 * scale;
    // y is measured from the bottom edge and shrinks as the lines go down the card; vonUnten
    // receives it in that form.
    double y = c->hoehe() - p;
    const PreviewCanvas::Schrift titel{12 * scale, PANGO_WEIGHT_SEMIBOLD, farben.primaerText};
    const PreviewCanvas::Schrift eintrag{10 * scale, PANGO_WEIGHT_NORMAL, farben.sekundaerText};
    const PreviewCanvas::Schrift leer{10 * scale, PANGO_WEIGHT_MEDIUM, farben.tertiaerText};
    c->text(fileName, titel, c->vonUnten(p, y - 16 * scale, w - 2 * p, 16 * scale));
    y -= 22 * scale;
    if (names.empty()) {
        y -= 14 * scale;
        c->text("Archiv", leer, c->vonUnten(p, y, w - 2 * p, 14 * scale));
    }
    for (const std::string& name : names) {
        c->text("\u2022 " + name, eintrag, c->vonUnten(p, y - 12 * scale, w - 2 * p, 12 * scale));
        y -= 13 * scale;
        // Ends the list once the bottom margin is reached, however many names are left.
        if (y < p) break;
    }
    return c->rgba();
}

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    return render(size, scale, file.filename().string(), zipEntries(file));
}

} // namespace kelvo::assets::ArchiveThumbnailRenderer
