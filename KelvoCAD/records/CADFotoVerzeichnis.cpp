// Photo point listing in chronological order and the asset names of their images.
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"

#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <tuple>

namespace kelvo::cad::CADFotoVerzeichnis {

std::string assetName(const UUID& fuer, std::string_view endung) {
    return "foto-" + fuer.uuidString() + "." + platform::UnicodeText::lowercased(endung);
}

std::vector<CADFotoPunkt> fotos(const CADDocument& dokument, const std::optional<UUID>& raumId,
                                const std::optional<UUID>& geschossId) {
    // The sort keys are worked out once per photo point and travel with it, so the comparison
    // below only reads finished texts.
    struct Zeile {
        std::string datum, notiz, id;
        CADFotoPunkt punkt;
    };
    std::vector<Zeile> zeilen;
    for (auto& f : CADAktenListen::fotoPunkte(dokument)) {
        // Both sides are optional here: a point without a room is unequal to a given room and
        // drops out.
        if (raumId && f.raumId != raumId) continue;
        if (geschossId && f.geschossId != *geschossId) continue;
        // Braced initialisers run left to right, so the three keys are read from f before the last
        // one moves it away.
        zeilen.push_back({CADTextOrdnung::schluessel(f.aufnahmedatum), CADTextOrdnung::schluessel(f.notiz),
                          CADTextOrdnung::idText(f.id), std::move(f)});
    }
    // Points that agree in date, note and id text keep the order of the document's listing.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        return std::tie(a.datum, a.notiz, a.id) < std::tie(b.datum, b.notiz, b.id);
    });
    std::vector<CADFotoPunkt> out;
    out.reserve(zeilen.size());
    for (auto& z : zeilen)
        out.push_back(std::move(z.punkt));
    return out;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>>
zuSpeicherndeBilder(const CADDocument& dokument, std::map<UUID, std::vector<std::uint8_t>>& ausstehend) {
    const auto punkte = CADAktenListen::fotoPunkte(dokument);
    // This pruning has to come before the loop below, which dereferences its search result
    // unchecked. With bytes pending for A and B and only B still in the document, A is erased and
    // one pair is returned.
    std::erase_if(ausstehend, [&](const auto& eintrag) {
        return std::none_of(punkte.begin(), punkte.end(),
                            [&](const CADFotoPunkt& f) { return f.id == eintrag.first; });
    });
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    for (const auto& eintrag : ausstehend) {
        // The first point with the id names the asset, as the lookup by id does everywhere else.
        const auto it = std::find_if(punkte.begin(), punkte.end(),
                                     [&](const CADFotoPunkt& f) { return f.id == eintrag.first; });
        // The bytes are copied, so the entry stays in `ausstehend` after the call; the result
        // follows the map's id order.
        out.emplace_back(it->assetName, eintrag.second);
    }
    return out;
}

} // namespace kelvo::cad::CADFotoVerzeichnis
