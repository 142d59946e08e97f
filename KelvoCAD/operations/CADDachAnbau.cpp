// Dormer limits and gable refusals.
#include "KelvoCAD/operations/CADDachAnbau.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADStandardName.hpp"

#include <cstdint>

namespace kelvo::cad::CADDachAnbau {

namespace {
// Written so that a NaN measure is raised as well.
double mindestens(double wert, double grenze) {
    return wert >= grenze ? wert : grenze;
}
} // namespace

// There is no upper limit, and position and type are left alone. A width of 250 becomes 300, while
// 300 and 1200 stay.
void begrenze(CADGaube& g) {
    g.breite = mindestens(g.breite, gaubenMindestmass);
    g.tiefe = mindestens(g.tiefe, gaubenMindestmass);
    g.hoehe = mindestens(g.hoehe, gaubenMindestmass);
}

bool aendereGaube(CADDocument& d, const UUID& id, const std::function<void(CADGaube&)>& aenderung) {
    return CADDokumentOperationen::aendere<CADGaube>(
               d, id,
               [&](CADGaube& g) {
                   // The order matters: limiting after the caller's change means that no change
                   // can leave a dormer below the minimum. Setting a width of 300 to 200 brings it
                   // back to 300, which counts as no change and returns false.
                   aenderung(g);
                   begrenze(g);
               },
               CADDokumentOperationen::geprueft) == CADDokumentOperationen::CADAenderErgebnis::geaendert;
}

std::optional<CADGaube> legeGaubeAn(CADDocument& d, const CADDach& dach, const CADGaubenAnlage& anlage,
                                    CADGaubenMasse masse) {
    // Tested before anything is built or appended, so a refusal leaves the document untouched.
    if (!CADDachGeometrie::oberflaechenPunkt(dach, anlage.uMitte, anlage.wMitte)) return std::nullopt;
    CADGaube g(UUID::generate(), dach.id, dach.ebeneId, anlage.name, anlage.typ, anlage.uMitte, anlage.wMitte,
               anlage.breite, anlage.tiefe, anlage.hoehe);
    if (masse == CADGaubenMasse::begrenzen) begrenze(g);
    CADDokumentOperationen::fuegeHinzu(d, g);
    return g;
}

// Checks the roof's form first, then whether the end is free, and appends only when both hold.
std::variant<CADGiebel, GiebelAblehnung> giebelAnlegen(CADDocument& d, const CADDach& dach, int seite,
                                                       CADGiebel::Stil stil) {
    if (dach.polygonUmriss || dach.form == CADDach::Form::walmdach ||
        dach.form == CADDach::Form::krueppelwalm)
        return GiebelAblehnung::falscheForm;
    // Any negative number means the start and everything else, zero included, the end: -7 becomes
    // -1 and 0 becomes 1. The stored sides are compared with this value below.
    const int s = seite < 0 ? -1 : 1;
    for (const auto& vorhanden : giebelZuDach(d, dach.id)) {
        if (vorhanden.seite == s) return GiebelAblehnung::seiteBelegt;
    }
    // The number is taken before appending and counts the gables of the whole document, not just
    // this roof's: with two present the new one is number 3.
    const CADGiebel g(UUID::generate(), dach.id, dach.ebeneId,
                      CADStandardName::text("cad.giebel.standardName",
                                            static_cast<std::int64_t>(listenzugriff::anzahl(d.giebel)) + 1),
                      s, stil, {});
    listenzugriff::haengeAn(d.giebel, g);
    return g;
}

std::optional<CADGiebel> legeGiebelKopieAn(CADDocument& d, const CADGiebel& quelle,
                                           const CADKopieBezuege& b) {
    const UUID dachId = b.ziel(CADAuswahl::Art::dach, quelle.dachId);
    // The target roof must exist before the copy is appended, otherwise the gable would refer to a
    // roof that is not there.
    if (!b.vorhanden(CADAuswahl::Art::dach, dachId)) return std::nullopt;
    // Copies the whole gable, then replaces what ties it to its source: id, roof, layer and the
    // ids of its openings. Name and style carry over.
    CADGiebel g = quelle;
    g.id = UUID::generate();
    g.dachId = dachId;
    g.ebeneId = b.ebene(quelle.ebeneId);
    // Reduced to -1 or 1 as in giebelAnlegen, whose test for an occupied end compares for equality
    // and would miss a side stored as 5.
    g.seite = quelle.seite < 0 ? -1 : 1;
    // Decided for the paste: everything pasted gets a new id, the openings inside a gable too, so that
    // no paste makes an id that the document already holds.
    for (auto& o : g.oeffnungen)
        o.id = UUID::generate();
    listenzugriff::haengeAn(d.giebel, g);
    return g;
}

} // namespace kelvo::cad::CADDachAnbau
