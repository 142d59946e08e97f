// The model's texts: an installed source first, then the localisation tables of the CAD module's
// bundle (which must exist), then built-in German texts for keys the tables lack.
#include "KelvoCAD/model/CADModellTexte.hpp"

#include "KelvoUI/localisation/KelvoResourceBundle.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <array>
#include <mutex>
#include <utility>

namespace kelvo::cad::CADModellTexte {

namespace {
std::function<std::optional<std::string>(std::string_view)>& quelle() {
    static std::function<std::optional<std::string>(std::string_view)> q;
    return q;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> eingebaut{{
    {"cad.zweck.grundriss", "Grundriss"},
    {"cad.zweck.visualisierung", "Visualisierung"},
    {"cad.zweck.druckobjekt", "3D-Druckobjekt"},
}};

// The module's bundle is registered once; without it the program stops.
void registriereBundle() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { ui::L10n::registerRequiredModuleBundle("KelvoCAD_KelvoCAD"); });
}

std::optional<std::string> ausTabellen(std::string_view key, bool alsMeldung = false) {
    registriereBundle();
    try {
        auto t = alsMeldung ? ui::L10n::resolveMessage(key) : ui::L10n::resolve(key);
        if (t != key) return t;
    } catch (const ui::ResourceBundleError&) {
    }
    return std::nullopt;
}
} // namespace

std::string text(std::string_view key) {
    if (const auto& q = quelle()) {
        if (auto t = q(key)) return *t;
    }
    if (auto t = ausTabellen(key)) return *t;
    for (const auto& [k, t] : eingebaut) {
        if (k == key) return std::string(t);
    }
    return std::string(key);
}

std::string lokalisiert(std::string_view key) {
    registriereBundle();
    return ui::L10n::string(key);
}

std::string meldung(std::string_view key) {
    if (const auto& q = quelle()) {
        if (auto t = q(key)) return *t;
    }
    if (auto t = ausTabellen(key, true)) return *t;
    return text(key);
}

void setzeQuelle(std::function<std::optional<std::string>(std::string_view key)> q) {
    quelle() = std::move(q);
}

} // namespace kelvo::cad::CADModellTexte
