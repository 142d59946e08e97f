#include "KelvoUI/qt/shell/KelvoArbeitsbereichVorgaben.hpp"

#include <algorithm>

namespace kelvo::ui::KelvoArbeitsbereichVorgaben {

namespace {

// The panels of `alle` missing from `liste`, repeats of `alle` included.
std::vector<std::string> rest(const KelvoPanelBelegung& belegung, const std::vector<std::string>& liste) {
    std::vector<std::string> ergebnis;
    for (const auto& id : belegung.alle)
        if (std::find(liste.begin(), liste.end(), id) == liste.end()) ergebnis.push_back(id);
    return ergebnis;
}

} // namespace

const UUID& essentialsID() {
    static const UUID id = *UUID::parse("C0A1E5E1-0000-4000-8000-000000000001");
    return id;
}

const UUID& focusID() {
    static const UUID id = *UUID::parse("C0A1E5E1-0000-4000-8000-000000000002");
    return id;
}

const UUID& fullID() {
    static const UUID id = *UUID::parse("C0A1E5E1-0000-4000-8000-000000000003");
    return id;
}

std::vector<Workspace> allgemein(const std::string& app, const KelvoPanelBelegung& belegung) {
    struct Zeile {
        const UUID& id;
        const char* schluessel;
        const char* kennung;
        std::vector<std::string> offen;
        std::vector<std::string> versteckt;
        bool spalten;
    };
    const Zeile zeilen[] = {
        {essentialsID(), "workspace.preset.essentials", "essentials", belegung.wesentlich,
         rest(belegung, belegung.wesentlich), true},
        {focusID(), "workspace.preset.focus", "focus", {}, belegung.alle, false},
        {fullID(), "workspace.preset.fullui", "fullui", belegung.alle, {}, true},
    };
    std::vector<Workspace> ergebnis;
    for (const auto& z : zeilen) {
        Workspace w = Workspace::aufgabe(app, z.kennung, z.schluessel, z.id, z.offen, {}, z.versteckt,
                                         z.spalten, z.spalten, 240, 260);
        w.measurementPaletteVisible = *w.vorgabe == "fullui";
        ergebnis.push_back(std::move(w));
    }
    return ergebnis;
}

std::vector<Workspace> aufgaben(const std::string& app, const KelvoPanelBelegung& belegung) {
    std::vector<Workspace> ergebnis;
    for (const KelvoAufgabe aufgabe : alleAufgaben) {
        const auto it = belegung.aufgaben.find(aufgabe);
        if (it == belegung.aufgaben.end() || it->second.empty()) continue;
        ergebnis.push_back(Workspace::aufgabe(app, "aufgabe." + std::string(rawValue(aufgabe)),
                                              nameSchluessel(aufgabe), vorgabeID(aufgabe), it->second, {},
                                              rest(belegung, it->second), true, true, 240, 260));
    }
    return ergebnis;
}

} // namespace kelvo::ui::KelvoArbeitsbereichVorgaben
