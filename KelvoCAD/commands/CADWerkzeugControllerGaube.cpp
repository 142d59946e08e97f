// Dormer and gable commands: add them to a roof under their refusal rules, change them, delete gables.
#include "KelvoLog.hpp"
#include "commands/CADStandardName.hpp"
#include "commands/CADTypListe.hpp"
#include "controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

namespace {

constexpr double mindestGaube = 300;

using diagnostics::KelvoLog;

double mindestens(double wert, double grenze) {
    return wert >= grenze ? wert : grenze;
}

void begrenze(CADGaube& g) {
    g.breite = mindestens(g.breite, mindestGaube);
    g.tiefe = mindestens(g.tiefe, mindestGaube);
    g.hoehe = mindestens(g.hoehe, mindestGaube);
}

} // namespace

std::optional<CADGaube> CADWerkzeugController::gaubeAnlegen(const UUID& dachId, CADGaube::Typ typ,
                                                            double uMitte, double wMitte, double breite,
                                                            double tiefe, double hoehe) {
    // Only the centre must lie on the roof; the dormer may reach past the eaves.
    const auto roof = ::kelvo::cad::dach(dokument(), dachId);
    if (!roof || !roof->oberflaechenPunkt(uMitte, wMitte)) {
        KelvoLog::shared().error("cad_gaube_ausserhalb");
        return std::nullopt;
    }
    CADGaube g;
    g.id = UUID::generate();
    g.dachId = dachId;
    g.ebeneId = roof->ebeneId;
    g.name = CADStandardName::text("cad.gaube.standardName",
                                   static_cast<std::int64_t>(typliste::anzahl(dokument().gauben)) + 1);
    g.typ = typ;
    g.uMitte = uMitte;
    g.wMitte = wMitte;
    g.breite = breite;
    g.tiefe = tiefe;
    g.hoehe = hoehe;
    begrenze(g);
    CADDocument d = dokument();
    typliste::haengeAn(d.gauben, g);
    uebernehme(std::move(d));
    return g;
}

void CADWerkzeugController::aktualisiereGaube(const UUID& id,
                                              const std::function<void(CADGaube&)>& aenderung) {
    const auto i = typliste::index(dokument().gauben, id);
    if (!i) return;
    const auto alt = listenzugriff::typisiert<CADGaube>((*dokument().gauben)[*i]);
    if (!alt) return;
    CADGaube neu = *alt;
    aenderung(neu);
    neu.id = alt->id;
    begrenze(neu);
    if (neu == *alt) return;
    CADDocument d = dokument();
    listenzugriff::ersetze(*d.gauben, *i, neu);
    uebernehme(std::move(d));
}

std::optional<CADGiebel> CADWerkzeugController::giebelAnlegen(const UUID& dachId, int seite,
                                                              CADGiebel::Stil stil) {
    const auto roof = ::kelvo::cad::dach(dokument(), dachId);
    if (!roof) {
        KelvoLog::shared().error("cad_giebel_ohne_dach");
        return std::nullopt;
    }
    if (roof->polygonUmriss || roof->form == CADDach::Form::walmdach ||
        roof->form == CADDach::Form::krueppelwalm) {
        KelvoLog::shared().error("cad_giebel_falsche_form", {{"form", std::string(text(roof->form))}});
        return std::nullopt;
    }
    const int s = seite < 0 ? -1 : 1;
    for (const auto& vorhanden : giebelZuDach(dokument(), dachId)) {
        if (vorhanden.seite == s) {
            KelvoLog::shared().error("cad_giebel_bereits_vorhanden");
            return std::nullopt;
        }
    }
    const CADGiebel g(
        UUID::generate(), dachId, roof->ebeneId,
        CADStandardName::text("cad.giebel.standardName",
                              static_cast<std::int64_t>(typliste::anzahl(dokument().giebel)) + 1),
        s, stil, {});
    CADDocument d = dokument();
    typliste::haengeAn(d.giebel, g);
    uebernehme(std::move(d));
    return g;
}

void CADWerkzeugController::aktualisiereGiebel(const UUID& id,
                                               const std::function<void(CADGiebel&)>& aenderung) {
    const auto i = typliste::index(dokument().giebel, id);
    if (!i) return;
    const auto alt = listenzugriff::typisiert<CADGiebel>((*dokument().giebel)[*i]);
    if (!alt) return;
    CADGiebel neu = *alt;
    aenderung(neu);
    neu.id = alt->id;
    if (neu == *alt) return;
    CADDocument d = dokument();
    listenzugriff::ersetze(*d.giebel, *i, neu);
    uebernehme(std::move(d));
}

void CADWerkzeugController::loescheGiebel(const UUID& id) {
    if (!typliste::index(dokument().giebel, id)) return;
    CADDocument d = dokument();
    d.giebel->entferneWenn([&](const auto& e) { return listenzugriff::idVon(e) == id; });
    if (d.giebel->empty()) d.giebel.reset();
    uebernehme(std::move(d));
}

} // namespace kelvo::cad
