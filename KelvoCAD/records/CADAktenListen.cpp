// The record lists of the document, read strictly and written whole.
#include "KelvoCAD/records/CADAktenListen.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad::CADAktenListen {

using listenzugriff::alleStreng;
using listenzugriff::setzeAlle;

// Maps each record list of the document to a plain vector and back, handing the member and its
// name to the shared strict reader or writer. The getters return separate vectors, so editing one
// changes nothing in the document until the matching setter stores it. Callers therefore read,
// change and write back the whole list.
std::vector<CADFotoPunkt> fotoPunkte(const CADDocument& d) {
    return alleStreng<CADFotoPunkt>(d.fotoPunkte, "fotoPunkte");
}
std::vector<CADAktenEintrag> aktenEintraege(const CADDocument& d) {
    return alleStreng<CADAktenEintrag>(d.aktenEintraege, "aktenEintraege");
}
std::vector<CADInventarEintrag> inventar(const CADDocument& d) {
    return alleStreng<CADInventarEintrag>(d.inventar, "inventar");
}
std::vector<CADFortschrittsStand> fortschrittsStaende(const CADDocument& d) {
    return alleStreng<CADFortschrittsStand>(d.fortschrittsStaende, "fortschrittsStaende");
}
std::vector<CADBaustelle> baustellen(const CADDocument& d) {
    return alleStreng<CADBaustelle>(d.baustellen, "baustellen");
}
std::vector<CADGelaende> gelaende(const CADDocument& d) {
    return alleStreng<CADGelaende>(d.gelaende, "gelaende");
}

// Needed because fortschrittsStaende gives an empty vector both for an absent list and for a
// present but empty one.
bool hatFortschrittsStaende(const CADDocument& d) {
    return d.fortschrittsStaende.has_value();
}

// Nothing is merged with what the document holds: a record written between a caller's read and
// this call is lost unless it is also in werte.
void setzeFotoPunkte(CADDocument& d, const std::vector<CADFotoPunkt>& werte) {
    setzeAlle(d.fotoPunkte, werte, "fotoPunkte");
}
void setzeAktenEintraege(CADDocument& d, const std::vector<CADAktenEintrag>& werte) {
    setzeAlle(d.aktenEintraege, werte, "aktenEintraege");
}
void setzeInventar(CADDocument& d, const std::vector<CADInventarEintrag>& werte) {
    setzeAlle(d.inventar, werte, "inventar");
}
void setzeFortschrittsStaende(CADDocument& d, const std::vector<CADFortschrittsStand>& werte) {
    setzeAlle(d.fortschrittsStaende, werte, "fortschrittsStaende");
}
void setzeBaustellen(CADDocument& d, const std::vector<CADBaustelle>& werte) {
    setzeAlle(d.baustellen, werte, "baustellen");
}
void setzeGelaende(CADDocument& d, const std::vector<CADGelaende>& werte) {
    setzeAlle(d.gelaende, werte, "gelaende");
}

} // namespace kelvo::cad::CADAktenListen
