#include "KelvoUI/qt/shell/KelvoAufgabe.hpp"

namespace kelvo::ui {

namespace {

struct Zeile {
    KelvoAufgabe aufgabe;
    std::string_view raw;
    std::string_view id;
};

constexpr std::array<Zeile, 5> tabelle{{
    {KelvoAufgabe::zeichnen, "zeichnen", "D827D6CC-C983-4F94-B716-E6C9C6691477"},
    {KelvoAufgabe::typografie, "typografie", "C9272252-6D9C-4674-81F8-0A2416D97E1D"},
    {KelvoAufgabe::druck, "druck", "CEFD0950-55D7-434F-BE6F-A127B4934445"},
    {KelvoAufgabe::bewegung, "bewegung", "9DC5E498-1A5B-443C-BAB2-1FB9F19CFD9B"},
    {KelvoAufgabe::pruefen, "pruefen", "724BB331-E20E-4915-9F41-955F324E39D9"},
}};

const Zeile& zeile(KelvoAufgabe aufgabe) {
    return tabelle[static_cast<std::size_t>(aufgabe)];
}

} // namespace

std::string_view rawValue(KelvoAufgabe aufgabe) {
    return zeile(aufgabe).raw;
}

std::optional<KelvoAufgabe> aufgabeAus(std::string_view rawValue) {
    for (const auto& z : tabelle)
        if (z.raw == rawValue) return z.aufgabe;
    return std::nullopt;
}

std::string nameSchluessel(KelvoAufgabe aufgabe) {
    return "workspace.preset.task." + std::string(rawValue(aufgabe));
}

UUID vorgabeID(KelvoAufgabe aufgabe) {
    return *UUID::parse(zeile(aufgabe).id);
}

} // namespace kelvo::ui
