// Module bundle lookup and the command line's plan language.
#include "KelvoCAD/records/CADResources.hpp"

#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::cad::CADResources {

ui::BundlePtr bundle() {
    // A static local runs its initialiser once even under concurrent first calls.
    static const ui::BundlePtr b = ui::L10n::registerRequiredModuleBundle("KelvoCAD_KelvoCAD");
    return b;
}

ui::AppLanguage systemSprache(const std::vector<std::string>& bevorzugt,
                              const std::optional<std::string>& umgebung) {
    // An override that names no language, or names system, does not end the search; the preferred
    // tags are tried next.
    if (umgebung) {
        const auto s = ui::AppLanguages::fromRawValue(platform::UnicodeText::lowercased(*umgebung));
        if (s && *s != ui::AppLanguage::system) return *s;
    }
    for (const auto& tag : bevorzugt) {
        const std::string klein = platform::UnicodeText::lowercased(tag);
        // Leading separators are skipped, so "_de-AT" still yields "de"; a tag that is empty or
        // made of separators alone is passed over.
        const auto anfang = klein.find_first_not_of("-_");
        if (anfang == std::string::npos) continue;
        const auto ende = klein.find_first_of("-_", anfang);
        // Cuts at the first separator: "de-at" gives "de", and a tag without one is used whole.
        const std::string primaer =
            klein.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        const auto s = ui::AppLanguages::fromRawValue(primaer);
        // The list order decides, since the first usable tag returns at once.
        if (s && *s != ui::AppLanguage::system) return *s;
    }
    return ui::AppLanguage::en;
}

} // namespace kelvo::cad::CADResources
