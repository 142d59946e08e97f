// The session holder: controller replacement with its hooks, the mirrored change flag and the log.
#include "KelvoCAD/controller/CADAppAblage.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::cad {

// The controller is built in the initializer list because the watcher created in the body takes it
// as an argument.
CADAppAblage::CADAppAblage(AenderungsWaechter::VerlustFrage verlustFrage)
    : controller(std::make_shared<CADWerkzeugController>(), &wirdGeaendert_) {
    // The first controller keeps its own defaults, which equal the holder's.
    waechter_ = std::make_unique<AenderungsWaechter>(controller(), std::move(verlustFrage));
    // The callback captures this, so the subscription is kept in beobachter_. As the last member
    // declared it is destroyed first, before the watcher and the flag it connects.
    beobachter_ = waechter_->geaendert.beobachte([this](const bool& g) { geaendert.setze(g); });
}

// The swap comes first because the later steps fetch controller() again and would otherwise set up
// the outgoing one. Limit and unit are handed over each time, since a new controller knows nothing
// of this holder's settings.
void CADAppAblage::setzeController(std::shared_ptr<CADWerkzeugController> neu) {
    controller.setze(std::move(neu));
    waechter_->setzeController(controller());
    controller()->setzeUndoGrenze(undoGrenze_);
    einheitAnwenden();
}

void CADAppAblage::setzeVerlustFrage(AenderungsWaechter::VerlustFrage frage) {
    waechter_->setzeVerlustFrage(std::move(frage));
}

void CADAppAblage::setzeUndoGrenze(int grenze) {
    // The raw number is what later controllers get too: after 900, undoGrenze() still returns 900
    // while the controller works with 500.
    undoGrenze_ = grenze;
    controller()->setzeUndoGrenze(grenze);
}

void CADAppAblage::setzeLeeresBlattEinheit(CADVorlagenWerte::Einheiten e) {
    leeresBlattEinheit_ = e;
    einheitAnwenden();
}

void CADAppAblage::einheitAnwenden() {
    auto& c = *controller();
    c.leeresBlattEinheit = leeresBlattEinheit_;
    // The empty-sheet unit is stored in every case, but the displayed unit changes only if the
    // document has no drawing template of its own.
    if (!c.dokument().zeichnungsvorlage) c.anzeigeEinheiten.setze(leeresBlattEinheit_);
}

bool CADAppAblage::darfErsetzen() {
    return waechter_->bestaetigeVerlust();
}

void CADAppAblage::ersetze(CADDocument dokument, bool vorlageUebernehmen) {
    ersetze(std::make_shared<CADWerkzeugController>(std::move(dokument)), vorlageUebernehmen);
}

void CADAppAblage::ersetze(std::shared_ptr<CADWerkzeugController> neu, bool vorlageUebernehmen) {
    setzeController(std::move(neu));
    // After the holder's units: an empty sheet's unit is the holder's.
    if (vorlageUebernehmen) controller()->dokumentVorlageUebernehmen();
}

void CADAppAblage::neu() {
    if (!darfErsetzen()) return;
    // False skips dokumentVorlageUebernehmen, which the other replacements run.
    ersetze(CADWerkzeugController::standardDokument(), false);
    // Comes after ersetze, so the mark is reset with the new controller, its units and its undo
    // limit already in place.
    waechter_->markeZuruecksetzen();
    auto& log = diagnostics::KelvoLog::shared();
    log.action("document_new", {{"format", "qvcad"}});
    log.action("cad_ablage_neu");
}

std::optional<interop::KelvoContainer> CADAppAblage::oeffnen(const std::filesystem::path& url,
                                                             bool verlustFragen) {
    if (verlustFragen && !darfErsetzen()) return std::nullopt;
    // Read first: a failure leaves controller, flag and document as they were.
    return setzeGelesen(CADDocumentStore::open(url));
}

CADAppAblage::Vorbereitet CADAppAblage::vorbereiten(CADGeoeffnetesDokument gelesen) {
    return {std::make_shared<CADWerkzeugController>(std::move(gelesen.dokument)),
            std::move(gelesen.container), std::move(gelesen.jenseitsDerGrenzen)};
}

interop::KelvoContainer CADAppAblage::setzeGelesen(CADGeoeffnetesDokument gelesen) {
    return setzeGelesen(vorbereiten(std::move(gelesen)));
}

interop::KelvoContainer CADAppAblage::setzeGelesen(Vorbereitet vorbereitet) {
    // Set before the swap, so code reacting to the new controller would already read the counts of
    // its own file.
    jenseitsDerGrenzen_ = std::move(vorbereitet.jenseitsDerGrenzen);
    ersetze(std::move(vorbereitet.controller), true);
    waechter_->markeZuruecksetzen();
    diagnostics::KelvoLog::shared().action("cad_ablage_oeffnen", {{"format", "qvcad"}});
    // A member of a parameter is not moved implicitly on return; without std::move the container
    // would be copied.
    return std::move(vorbereitet.container);
}

bool CADAppAblage::ersetzeDurchImport(CADDocument dokument, bool verlustFrageStellen) {
    if (verlustFrageStellen && !darfErsetzen()) return false;
    ersetze(std::move(dokument), true);
    // The import marks the document where the other replacements reset the mark, so the next
    // replacement asks about it.
    waechter_->markiereGeendertDurchImport();
    return true;
}

void CADAppAblage::lernpaketOeffnen(CADDocument dokument) {
    // A refusal ends here without a log entry or any sign to the caller.
    if (!darfErsetzen()) return;
    ersetze(std::move(dokument), true);
    waechter_->markeZuruecksetzen();
    diagnostics::KelvoLog::shared().action("cad_lernpaket_geoeffnet");
}

void CADAppAblage::assistentDokumentSetzen(CADDocument dokument) {
    if (!darfErsetzen()) return;
    // Copied before the document is moved away, because the log entry at the end still needs the
    // title.
    const std::string titel = dokument.titel;
    ersetze(std::move(dokument), true);
    waechter_->markeZuruecksetzen();
    diagnostics::KelvoLog::shared().action("cad_assistent_dokument", {{"titel", titel}});
}

} // namespace kelvo::cad
