#include "KelvoCAD/geometry/CADGelaendeVerzeichnis.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADStandardEbene.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

namespace kelvo::cad {

// A damaged entry stays in the file untouched; it just has no geometry to offer.
std::vector<CADGelaende> CADGelaendeVerzeichnis::alle(const CADDocument& dok) {
    return listenzugriff::alle<CADGelaende>(dok.gelaende);
}

UUID CADGelaendeVerzeichnis::gelaendeEbeneSicher(CADDocument& dok) {
    return CADStandardEbene::sicher(dok, "gelaende");
}

std::optional<CADGelaende> CADGelaendeVerzeichnis::finde(const CADDocument& dok,
                                                         std::string_view nameOderId) {
    if (!dok.gelaende) return std::nullopt;
    const std::string text = platform::UnicodeText::lowercased(nameOderId);
    for (auto& g : alle(dok)) {
        if (platform::UnicodeText::lowercased(g.name) == text || g.id.lowercaseString().starts_with(text))
            return std::move(g);
    }
    return std::nullopt;
}

} // namespace kelvo::cad
