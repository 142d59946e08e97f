// Site listing order and the site layer.
#include "KelvoCAD/records/CADBaustellenVerzeichnis.hpp"

#include "KelvoCAD/model/CADStandardEbene.hpp"
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/model/Ebene.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"

#include <algorithm>
#include <tuple>

namespace kelvo::cad::CADBaustellenVerzeichnis {

// Gives the document's sites in display order, looks up their layer and maps a status to its
// colour. The listing filters by storey, computes a date key and a title key per site, sorts these
// rows and unwraps them, leaving the stored order alone.
std::vector<CADBaustelle> baustellen(const CADDocument& dokument, const std::optional<UUID>& geschossId) {
    struct Zeile {
        std::string von, titel;
        CADBaustelle baustelle;
    };
    std::vector<Zeile> zeilen;
    for (auto& b : CADAktenListen::baustellen(dokument)) {
        if (geschossId && b.geschossId != *geschossId) continue;
        // A missing start date gets the end key, which sorts after the dates, so undated sites
        // close the list and are ordered by title among themselves.
        std::string von = b.von ? CADTextOrdnung::schluessel(*b.von) : std::string(CADTextOrdnung::ende());
        // Braced initialisers are evaluated from left to right, so the title key is read before b
        // is moved away.
        zeilen.push_back({std::move(von), CADTextOrdnung::schluessel(b.titel), std::move(b)});
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        return std::tie(a.von, a.titel) < std::tie(b.von, b.titel);
    });
    std::vector<CADBaustelle> out;
    out.reserve(zeilen.size());
    for (auto& z : zeilen)
        out.push_back(std::move(z.baustelle));
    return out;
}

UUID baustellenEbeneSicher(CADDocument& dokument) {
    // This can change the document, so a caller that wants the layer in its undo step must take
    // the snapshot beforehand.
    return CADStandardEbene::sicher(dokument, StandardEbenen::baustellen);
}

std::string_view farbeHex(CADBaustellenStatus status) {
    switch (status) {
    case CADBaustellenStatus::geplant:
        return farbeGeplantHex;
    case CADBaustellenStatus::laufend:
        return farbeLaufendHex;
    case CADBaustellenStatus::abgeschlossen:
        return farbeAbgeschlossenHex;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; without
    // it the function would end without a result.
    return farbeGeplantHex;
}

} // namespace kelvo::cad::CADBaustellenVerzeichnis
