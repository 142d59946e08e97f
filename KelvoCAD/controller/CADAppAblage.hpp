// The editing state of one document session: its controller (replaced on new, open, import and the
// like, after the loss-of-changes question), its change watcher, undo limit and empty-sheet unit.
#pragma once

#include "KelvoCAD/controller/AenderungsWaechter.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::cad {

class CADAppAblage {
public:
    explicit CADAppAblage(AenderungsWaechter::VerlustFrage verlustFrage);
    CADAppAblage(const CADAppAblage&) = delete;
    CADAppAblage& operator=(const CADAppAblage&) = delete;

private:
    CADAenderungsSignal wirdGeaendert_{0};

public:
    CADNurLesbar<std::shared_ptr<CADWerkzeugController>, CADAppAblage> controller;
    // Mirror of the watcher's flag.
    CADNurLesbar<bool, CADAppAblage> geaendert{false, &wirdGeaendert_};

    // Installs a controller: the watcher follows it, and it takes this holder's undo limit and units.
    void setzeController(std::shared_ptr<CADWerkzeugController> neu);
    void setzeVerlustFrage(AenderungsWaechter::VerlustFrage frage);

    int undoGrenze() const { return undoGrenze_; }
    // Kept as given; the controller clamps it into 1…500.
    void setzeUndoGrenze(int grenze);
    CADVorlagenWerte::Einheiten leeresBlattEinheit() const { return leeresBlattEinheit_; }
    void setzeLeeresBlattEinheit(CADVorlagenWerte::Einheiten e);

    AenderungsWaechter& waechter() { return *waechter_; }
    std::string titelMitMarke() const { return waechter_->titelMitMarke(); }

    // Replacements. Each asks the question first when the document is changed (open and import only
    // when told to); a "no" changes nothing.
    void neu();
    // Reads the file before anything changes; a failing read throws and keeps everything as it was.
    // Returns the container read (the base for later saves), none when the question said no.
    std::optional<interop::KelvoContainer> oeffnen(const std::filesystem::path& url, bool verlustFragen);
    // A document read with its controller built: what an open hands from the reading thread to the
    // holder. The controller is its own until setzeGelesen takes it.
    struct Vorbereitet {
        std::shared_ptr<CADWerkzeugController> controller;
        interop::KelvoContainer container;
        std::map<std::string, std::size_t> jenseitsDerGrenzen;
    };
    // Builds the controller of a document read (its indices, the plan index): no holder state, so it
    // may run on the reading thread.
    static Vorbereitet vorbereiten(CADGeoeffnetesDokument gelesen);
    // The second half of an open whose read ran elsewhere (CADDocumentStore::open): installs the
    // document without a question and returns the container read.
    interop::KelvoContainer setzeGelesen(CADGeoeffnetesDokument gelesen);
    // The same for a controller built by vorbereiten; only what depends on this holder runs here.
    interop::KelvoContainer setzeGelesen(Vorbereitet vorbereitet);
    // What the last open left out for values beyond the model's limit, per kind.
    const std::map<std::string, std::size_t>& jenseitsDerGrenzen() const { return jenseitsDerGrenzen_; }
    // The document stays marked as changed until it is saved.
    bool ersetzeDurchImport(CADDocument dokument, bool verlustFrageStellen);
    void lernpaketOeffnen(CADDocument dokument);
    void assistentDokumentSetzen(CADDocument dokument);

    bool fensterDarfSchliessen() { return waechter_->fensterDarfSchliessen(); }

private:
    void einheitAnwenden();
    // The question when changed; true to go on.
    bool darfErsetzen();
    void ersetze(CADDocument dokument, bool vorlageUebernehmen);
    void ersetze(std::shared_ptr<CADWerkzeugController> neu, bool vorlageUebernehmen);

    CADVorlagenWerte::Einheiten leeresBlattEinheit_ = CADVorlagenWerte::Einheiten::mm;
    int undoGrenze_ = CADWerkzeugController::undoGrenzeHoechstwert;
    std::unique_ptr<AenderungsWaechter> waechter_;
    std::map<std::string, std::size_t> jenseitsDerGrenzen_;
    reactive::Subscription beobachter_;
};

} // namespace kelvo::cad
