// Lettered section lines: names, creation from a drag, edits that keep them valid.
#include "GraphemeText.hpp"
#include "KelvoLog.hpp"
#include "controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace kelvo::cad {

namespace {

constexpr double mindestLaenge = 100.0;

} // namespace

std::string CADWerkzeugController::naechsterSchnittName(const CADDocument& in) {
    std::set<std::string> vergeben;
    if (in.schnitte) {
        for (const auto& s : *in.schnitte)
            vergeben.insert(s.name);
    }
    const std::string_view buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char c : buchstaben) {
        if (!vergeben.contains(std::string(1, c))) return std::string(1, c);
    }
    for (int i = 1; i <= 99; ++i) {
        for (char c : buchstaben) {
            std::string n = std::string(1, c) + std::to_string(i);
            if (!vergeben.contains(n)) return n;
        }
    }
    return UUID::generate().uuidString().substr(0, 4);
}

std::optional<CADSchnitt> CADWerkzeugController::schnittAnlegen(const CADPoint& von, const CADPoint& bis) {
    const auto ebene = aktiveEbene();
    if (!ebene) {
        diagnostics::KelvoLog::shared().error("cad_schnitt_ohne_ebene");
        return std::nullopt;
    }
    if (von.abstand(bis) < mindestLaenge) return std::nullopt;
    CADSchnitt s;
    s.id = UUID::generate();
    s.ebeneId = ebene->id;
    s.name = naechsterSchnittName();
    s.start = von;
    s.ende = bis;
    s.blickLinks = true;
    CADDocument d = dokument();
    if (!d.schnitte) d.schnitte.emplace();
    d.schnitte->push_back(s);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::schnitt(s.id));
    return s;
}

void CADWerkzeugController::aktualisiereSchnitt(const UUID& id,
                                                const std::function<void(CADSchnitt&)>& aenderung) {
    if (!dokument().schnitte) return;
    const auto& schnitte = *dokument().schnitte;
    const auto it =
        std::find_if(schnitte.begin(), schnitte.end(), [&](const CADSchnitt& s) { return s.id == id; });
    if (it == schnitte.end()) return;
    CADSchnitt neu = *it;
    aenderung(neu);
    neu.id = it->id;
    neu.name = ui::GraphemeText::trimmingWhitespaceAndNewlines(neu.name);
    if (neu.name.empty() || !(neu.start.abstand(neu.ende) >= mindestLaenge) || neu == *it) return;
    CADDocument d = dokument();
    d.schnitte->bearbeiten(static_cast<std::size_t>(it - schnitte.begin())) = neu;
    uebernehme(std::move(d));
}

} // namespace kelvo::cad
