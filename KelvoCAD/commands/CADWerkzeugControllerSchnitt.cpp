// Lettered section lines: names, creation from a drag, edits that keep them valid.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace kelvo::cad {

namespace {

// Shared by creation and editing, so an edit cannot make a section shorter than one that may be
// drawn. Exactly 100 passes in both places.
constexpr double mindestLaenge = 100.0;

} // namespace

// Gives the first free name in a fixed order, so gaps are filled again: with A, B and D taken the
// result is C. A document without a section list yields A.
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
    // The number is the outer loop, so after Z come A1, B1 to Z1 and only then A2.
    for (int i = 1; i <= 99; ++i) {
        for (char c : buchstaben) {
            std::string n = std::string(1, c) + std::to_string(i);
            if (!vergeben.contains(n)) return n;
        }
    }
    // Reached once all 2600 names are taken, 26 single letters and 99 times 26 with a number.
    return UUID::generate().uuidString().substr(0, 4);
}

std::optional<CADSchnitt> CADWerkzeugController::schnittAnlegen(const CADPoint& von, const CADPoint& bis) {
    const auto ebene = aktiveEbene();
    if (!ebene) {
        diagnostics::KelvoLog::shared().error("cad_schnitt_ohne_ebene");
        return std::nullopt;
    }
    // A drag that is too short ends silently, while a missing active layer is logged as an error.
    if (von.abstand(bis) < mindestLaenge) return std::nullopt;
    // The creation gives the line its id.
    const CADSchnitt vorlage(UUID{}, ebene->id, naechsterSchnittName(), von, bis, true);
    CADAenderung schritt(*this);
    const auto s = CADDokumentOperationen::legeAn<CADSchnitt>(schritt.dokument(), vorlage);
    if (!s) return std::nullopt;
    schritt.push("cad.schritt.schnittAnlegen");
    // The selection needs the id from the created record, as the template carries an empty one.
    setzeAuswahl(CADAuswahl::schnitt(s->id));
    return *s;
}

void CADWerkzeugController::aktualisiereSchnitt(const UUID& id,
                                                const std::function<void(CADSchnitt&)>& aenderung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // A section keeps a name and a length; a change that takes either is refused.
    const auto ergebnis = CADDokumentOperationen::aendere<CADSchnitt>(
        d, id,
        [&](CADSchnitt& neu) {
            aenderung(neu);
            // Trimming follows the caller's change and comes before the test, so a name made only
            // of blanks counts as empty and the edit is refused. A length that is not a number
            // fails the comparison and is refused too.
            neu.name = std::string(ohneLeerraum(neu.name, Leerraum::mitZeilenumbruch));
            return !neu.name.empty() && neu.start.abstand(neu.ende) >= mindestLaenge;
        },
        CADDokumentOperationen::geprueft);
    if (ergebnis == CADDokumentOperationen::CADAenderErgebnis::geaendert)
        schritt.push("cad.schritt.eigenschaft");
}

} // namespace kelvo::cad
