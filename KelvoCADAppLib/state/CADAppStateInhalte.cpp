// Roads that put prepared content into the active document or write it out for a 3D printer: the
// learning package, the start assistant's result, the drawing template, basic bodies, underlay images
// and the 3D-print file.
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/exchange/CADDruckAssistentExport.hpp"
#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/windows/KelvoDateiNamen.hpp"

#include <QBuffer>
#include <QImage>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace {

diagnostics::KelvoLog& inhalteLog() {
    return diagnostics::KelvoLog::shared();
}

// Gives the extension without a dot, ready for the file name proposal in `exportiereDruckformat`.
std::string_view druckEndung(cad::CADDruckExportFormat format) {
    switch (format) {
    case cad::CADDruckExportFormat::stl:
        return "stl";
    case cad::CADDruckExportFormat::dreimf:
        return "3mf";
    case cad::CADDruckExportFormat::obj:
        return "obj";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new format is left out.
    return "stl";
}

// Decoded and written again as PNG, so the asset's ".png" name is true; none for bytes that are no image.
std::optional<interop::Bytes> alsPNG(const interop::Bytes& daten) {
    QImage bild;
    if (daten.empty() ||
        !bild.loadFromData(reinterpret_cast<const uchar*>(daten.data()), static_cast<int>(daten.size())))
        return std::nullopt;
    // The buffer writes straight into `png`, so the array is declared first and outlives it.
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG")) return std::nullopt;
    return interop::Bytes(png.begin(), png.end());
}

} // namespace

// Shared end of the learning package, assistant and template roads: it closes the assistant sheet
// and lets the memory note it. A memory without a `merken` function just closes the sheet.
void CADAppState::merkeAssistentGesehen() {
    setzeZeigen(Blatt::assistent, false);
    if (gedaechtnis_.merken) gedaechtnis_.merken();
}

// Everything that can fail comes first: finding the example file, then reading it. Both failures
// are logged and return before a session is asked for, so tabs, sheet flag and the previous result
// stay as they were.
void CADAppState::lernpaketOeffnen(cad::CADLernpaket paket) {
    const auto daten = cad::daten(paket);
    const std::string datei(daten.beispieldateiName);
    // The last dot splits the name, since the bundle takes stem and extension apart: "a.b.qvcad"
    // is looked up as "a.b" and "qvcad".
    const auto punkt = datei.rfind('.');
    const auto pfad =
        cad::CADResources::bundle()->resourcePath(datei.substr(0, punkt), datei.substr(punkt + 1));
    if (!pfad) {
        inhalteLog().error("cad_lernpaket_fehlt", {{"paket", std::string(daten.id)}});
        return;
    }
    // Declared outside the try because it is used after it; this blank document is replaced once
    // the read succeeds.
    cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
    try {
        dokument = cad::CADDocumentStore::open(*pfad).dokument;
    } catch (const std::exception& fehler) {
        inhalteLog().error("cad_lernpaket_fehler", {{"reason", errorText(fehler)}});
        return;
    }
    // Must run before the document is moved into the session below, as the check reads its
    // content.
    auto ergebnis = cad::CADLernpaketPruefung::pruefe(dokument, paket);
    const auto sitzung = sitzungFuerNeuesDokument();
    sitzung->ablage().lernpaketOeffnen(std::move(dokument));
    // An unsaved copy: saving asks for a file and never writes into the resources.
    sitzung->container.reset();
    sitzung->dokumentURL.reset();
    sitzung->dokumentZiel.reset();
    // Pictures are kept on the session, not in the document, so they have to be cleared separately
    // when the content is replaced.
    sitzung->unterlagenBilder.clear();
    merkeAssistentGesehen();
    setzeLernpaketErgebnis(LernpaketErgebnis{paket, std::move(ergebnis)});
}

void CADAppState::setzeLernpaketErgebnis(std::optional<LernpaketErgebnis> ergebnis) {
    // Hiding a banner that is not there sends no signals. A present result is announced each time,
    // even if it equals the last one.
    if (!ergebnis && !lernpaketErgebnis_) return;
    emit wirdGeaendert();
    lernpaketErgebnis_ = std::move(ergebnis);
    emit lernpaketErgebnisGeaendert();
}

void CADAppState::setzeMassstabAnfrage(std::optional<CADMassstabAnfrage> anfrage) {
    // Two absent questions compare equal too, so clearing twice announces nothing.
    if (anfrage == massstabAnfrage_) return;
    emit wirdGeaendert();
    massstabAnfrage_ = std::move(anfrage);
    emit massstabAnfrageGeaendert();
}

// Puts the finished document into a session as an untitled one: without container, url or target
// it has no file to be written back to. The template derived from the choice is applied
// afterwards, to the new content.
void CADAppState::assistentHatErzeugt(cad::CADDocument dokument, cad::CADEinsteigWahl wahl) {
    const auto sitzung = sitzungFuerNeuesDokument();
    sitzung->ablage().assistentDokumentSetzen(std::move(dokument));
    sitzung->container.reset();
    sitzung->dokumentURL.reset();
    sitzung->dokumentZiel.reset();
    sitzung->unterlagenBilder.clear();
    // Fetched after the document is set, because a session's controller can be replaced by
    // another.
    auto& controller = *sitzung->ablage().controller();
    controller.vorlageAnwenden(cad::CADEinsteig::einheitenVorlage(wahl));
    // Starts with the first room selected; a document without rooms leaves the selection alone.
    if (const auto& raeume = controller.dokument().raeume; !raeume.empty())
        controller.waehle(cad::CADAuswahl::raum(raeume.front().id));
    merkeAssistentGesehen();
    inhalteLog().action("cad_assistent_fertig", {{"wahl", std::string(cad::text(wahl))}});
}

// Works on the document already active; unlike the assistant's result, it asks for no new session
// and replaces no content.
void CADAppState::waehleVorlage(cad::CADZeichnungsVorlage vorlage) {
    aktiv_->ablage().controller()->vorlageAnwenden(vorlage);
    merkeAssistentGesehen();
    // Chosen over the start screen, the template is for the empty sheet behind it.
    setzeStartbildschirm(false);
    inhalteLog().action("cad_assistent_vorlage", {{"vorlage", std::string(cad::text(vorlage))}});
}

void CADAppState::grundKoerperEinfuegen(cad::CADKoerper::Art art) {
    auto& controller = *aktiv_->ablage().controller();
    const auto geschoss = controller.aktivesGeschoss();
    const auto ebene = controller.aktiveEbene();
    // A body is created with the ids of both a storey and a layer, so without either one nothing
    // is inserted.
    if (!geschoss || !ebene) {
        inhalteLog().error("cad_koerper_ohne_geschoss");
        return;
    }
    // The body is placed at the model's centre in plan, at height 0.
    const cad::CADPoint mitte = cad::CADBibliotheksEintraege::modellMitte(controller.dokument());
    const std::string wort(cad::text(art));
    const std::string schluessel = "cad.koerper." + wort;
    // The CAD texts are registered with their bundle.
    cad::CADResources::bundle();
    std::string name = ui::L10n::string(schluessel);
    // Getting the key itself back means that no text was found; the plain word of the kind then
    // serves as the name.
    if (name == schluessel) name = wort;
    auto koerper = cad::CADKoerper::vorlage(art, geschoss->id, ebene->id, std::move(name),
                                            cad::CADPoint3D{mitte.x, mitte.y, 0});
    const auto id = controller.koerperAnlegen(koerper);
    // Without an id no body was created, so there is nothing to select or log.
    if (!id) return;
    controller.waehle(cad::CADAuswahl::koerper(*id));
    inhalteLog().action("cad_koerper_eingefuegt", {{"art", wort}});
}

// The target is asked for before the export is computed, so cancelling costs no work. Without a
// question function the call ends silently.
void CADAppState::exportiereDruckformat(cad::CADDruckExportFormat format, cad::CADDruckPreset preset) {
    const auto& dokument = aktiv_->ablage().controller()->dokument();
    if (!fragen_.druckZielFragen) return;
    const auto ziel =
        fragen_.druckZielFragen(ui::KelvoDateiNamen::vorschlag(dokument.titel, druckEndung(format)));
    if (!ziel) return;
    // Built before the try because the error log and the success log both use it.
    const std::string formatWort(cad::rawValue(format));
    // Creating the data and writing the file share one handler, so either failure is logged and
    // shown with the same text.
    try {
        const auto bytes = cad::CADDruckAssistentExport::daten(dokument, format, preset);
        // Replaced whole or not at all: a failed write keeps the file the user chose to overwrite.
        platform::AtomicFile::write(
            *ziel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& fehler) {
        const std::string text = cadAnzeigeText(fehler);
        inhalteLog().error("cad_druck_export_fehler", {{"reason", text}, {"format", formatWort}});
        if (fragen_.fehlerZeigen) fragen_.fehlerZeigen("cad.fehler.export.titel", text);
        return;
    }
    inhalteLog().action("cad_druck_export",
                        {{"format", formatWort}, {"preset", std::string(cad::text(preset))}});
}

std::optional<cad::CADUnterlage> CADAppState::unterlageImportieren(const interop::Bytes& bildDaten,
                                                                   double bildBreitePx, double bildHoehePx,
                                                                   const std::string& name) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(bildBreitePx > 0) || !(bildHoehePx > 0)) return std::nullopt;
    auto& controller = *aktiv_->ablage().controller();
    // The active storey is preferred, then the document's first one.
    std::optional<UUID> geschossId;
    if (const auto aktivesGeschoss = controller.aktivesGeschoss())
        geschossId = aktivesGeschoss->id;
    else if (!controller.dokument().geschosse.empty())
        geschossId = controller.dokument().geschosse.front().id;
    if (!geschossId) return std::nullopt;
    // The last step that can refuse the import; nothing has been changed up to here.
    auto png = alsPNG(bildDaten);
    if (!png) return std::nullopt;

    // The id and the file name use separate fresh UUIDs, so importing the same picture twice gives
    // two independent underlays.
    const cad::CADUnterlage unterlage(UUID::generate(), *geschossId,
                                      "unterlage-" + UUID::generate().uuidString() + ".png", {0, 0}, 0, 1,
                                      bildBreitePx, bildHoehePx, 0.6, false, false);
    emit wirdGeaendert();
    // Stored before the underlay is added, so that whoever reacts to the new underlay already
    // finds its picture.
    aktiv_->unterlagenBilder[unterlage.id] = std::move(*png);
    controller.unterlageHinzufuegen(unterlage);
    const auto geschoss = controller.aktivesGeschoss();
    inhalteLog().action("cad_unterlage_importiert",
                        {{"name", name}, {"geschoss", geschoss ? geschoss->name : ""}});
    return unterlage;
}

// Drops only the picture held by the session; the document's underlay entry is not touched. An
// unknown id sends no signal.
void CADAppState::unterlageBildEntfernen(const UUID& id) {
    if (!aktiv_->unterlagenBilder.contains(id)) return;
    emit wirdGeaendert();
    aktiv_->unterlagenBilder.erase(id);
}

} // namespace kelvo::app
