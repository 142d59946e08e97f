/*
 * Routes a file by its extension to a reader and brings the result into the window state. Floor
 * plans are read on the calling thread into a new document, and their loss counts are shown once
 * it has been handed over. Meshes go straight into the active document's controller, except GLB
 * and Blender files, which at first only leave a scale question in the state. The answer comes in
 * through massstabBestaetigt, which reads on a worker thread and returns to the application's
 * thread before it touches any session.
 */
#include "KelvoCADAppLib/state/CADFremdformatImport.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/exchange/CADDAEImport.hpp"
#include "KelvoCAD/exchange/CADFremdformat.hpp"
#include "KelvoCAD/exchange/CADLH3DImport.hpp"
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/exchange/CADSH3DImport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"
#include "KelvoCAD/exchange/CADVindrelImport.hpp"
#include "KelvoCAD/exchange/CADXFImport.hpp"
#include "KelvoCAD/exchange/CADXFImportFehler.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#pragma pop_macro("emit")

namespace kelvo::app::CADFremdformatImport {

namespace fs = std::filesystem;

namespace {

diagnostics::KelvoLog& importLog() {
    return diagnostics::KelvoLog::shared();
}

// A type of its own lets importFehlerText recognise an unreadable file. The message names the file
// without its folder; the full path travels as a separate argument.
class DateiFehler : public KelvoError {
public:
    enum class Kind { unlesbar };
    explicit DateiFehler(const fs::path& url)
        : KelvoError("CADFremdformatImport", Kind::unlesbar, url.filename().string() + ": cannot be read",
                     url.string()) {}
};

// Reads the whole file into memory, in binary mode so that no line ends are translated. An empty
// file is no failure here: it gives an empty vector, and the reader that receives it decides.
std::vector<std::uint8_t> ganzeDatei(const fs::path& url) {
    std::ifstream in(url, std::ios::binary);
    if (!in) throw DateiFehler(url);
    std::vector<std::uint8_t> daten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DateiFehler(url);
    return daten;
}

// The readers' failures carry no words for the user: the program says in its own language what went
// wrong. Any other failure shows its own display text.
std::string importFehlerText(const std::exception& fehler) {
    const auto text = [](std::string_view key) { return inspektorText(key).toStdString(); };
    // A file that cannot be opened reads the same to the user whether ganzeDatei or the filesystem
    // library reports it.
    if (dynamic_cast<const DateiFehler*>(&fehler) || dynamic_cast<const fs::filesystem_error*>(&fehler))
        return text("cad.import.fehler.unlesbar");
    if (const auto* f = dynamic_cast<const cad::CADXFImportFehler*>(&fehler))
        return text(f->kind == cad::CADXFImportFehler::Kind::keinText ? "cad.import.fehler.dxf.keinText"
                                                                      : "cad.import.fehler.dxf.keineDXF");
    if (const auto* f = dynamic_cast<const cad::CADVindrelImportFehler*>(&fehler))
        return text(f->kind == cad::CADVindrelImportFehler::Kind::keineBauteileErkannt
                        ? "cad.import.fehler.vindrel.keineBauteile"
                        : "cad.import.fehler.vindrel.kein");
    if (const auto* f = dynamic_cast<const cad::CADSH3DImport::Fehler*>(&fehler)) {
        using K = cad::CADSH3DImport::Fehler::Kind;
        // Nesting too deep and too much data share one text here; the DAE reader's failures
        // further down keep them apart.
        return text(f->kind == K::zuTief || f->kind == K::zuGross ? "cad.import.fehler.zuGross"
                                                                  : "cad.import.fehler.sh3d");
    }
    if (const auto* f = dynamic_cast<const cad::CADLH3DImport::Fehler*>(&fehler)) {
        using K = cad::CADLH3DImport::Fehler::Kind;
        return text(f->kind == K::zuTief || f->kind == K::zuGross ? "cad.import.fehler.zuGross"
                                                                  : "cad.import.fehler.lhzd");
    }
    if (dynamic_cast<const cad::CADSTLImport::Fehler*>(&fehler)) return text("cad.stl.fehler.keinSTL");
    if (const auto* f = dynamic_cast<const cad::CADOBJImport::Fehler*>(&fehler))
        return text(f->kind == cad::CADOBJImport::Fehler::Kind::keinOBJ ? "cad.obj.fehler.keinOBJ"
                                                                        : "cad.obj.fehler.keineFlaechen");
    if (const auto* f = dynamic_cast<const cad::CADDAEImport::Fehler*>(&fehler)) {
        using K = cad::CADDAEImport::Fehler::Kind;
        // There is no default branch, so a kind without a case leaves the switch and ends at the
        // general display text below.
        switch (f->kind) {
        case K::keinDAE:
            return text("cad.dae.fehler.keinDAE");
        case K::keineFlaechen:
            return text("cad.dae.fehler.keineFlaechen");
        case K::skewNichtUnterstuetzt:
            return text("cad.dae.fehler.skew");
        case K::zuTief:
            return text("cad.dae.fehler.zuTief");
        case K::zuGross:
            return text("cad.dae.fehler.zuGross");
        }
    }
    return cadAnzeigeText(fehler);
}

// Adds up the counts of a loss map for the log: 3 of one name and 2 of another give 5, an empty
// map gives 0. A template, so that the counts may have another integer type than the sum.
template <typename Map> long long verlustSumme(const Map& m) {
    long long n = 0;
    for (const auto& [name, anzahl] : m)
        n += anzahl;
    return n;
}

// The window may not have set the callback; then the failure is found in the log alone, which the
// callers write first.
void zeigeReferenzFehler(CADAppState& ablage, const std::string& grund) {
    if (ablage.fragen().fehlerZeigen) ablage.fragen().fehlerZeigen("cad.ablage.fehler.oeffnen", grund);
}

// Needs an active session, whose controller receives the mesh. Reads the file at once or, for GLB
// and Blender files, ends with a pending question and nothing read yet.
void referenzImportieren(CADAppState& ablage, const fs::path& url) {
    const std::string endung = kleineEndung(url);
    auto& controller = *ablage.aktiv()->ablage().controller();
    if (endung != "glb" && endung != "blend") {
        try {
            const auto referenz = controller.meshReferenzImportieren(ganzeDatei(url), url.stem().string(),
                                                                     url.filename().string());
            // Selecting comes after the import because it needs the id of the returned reference;
            // when reading throws, the selection stays as it was.
            controller.waehle(cad::CADAuswahl::referenz(referenz.id));
            importLog().action("cad_stl_import", {{"ecken", std::to_string(referenz.eckenAnzahl())}});
        } catch (const std::exception& e) {
            // One event for the three direct mesh readers.
            importLog().error("cad_fremdformat_fehler", {{"reason", e.what()}, {"format", "stl"}});
            zeigeReferenzFehler(ablage, importFehlerText(e));
        }
        return;
    }
    // Tested before the question is put, so that nobody is asked for the scale of a file that
    // could not be read afterwards.
    if (!cad::CADBlenderSzenenBau::blenderPfad()) {
        importLog().action("cad_blender_hinweis", {{"reason", "blender_nicht_gefunden"}});
        zeigeReferenzFehler(ablage, inspektorText("cad.blender.hinweis.meldung").toStdString());
        return;
    }
    // The suggestion starts at 1000 millimetres per file unit, which takes the unit as a metre: a
    // length of 2.5 becomes 2500 mm.
    CADMassstabAnfrage anfrage(UUID::generate(), url, 1000, ablage.aktiv()->id);
    const auto& referenzen = controller.dokument().meshReferenzen;
    // An earlier reference to the same file supplies its scale as the suggestion. The match is by
    // file name without the folder, and the first hit counts, so two files of one name in
    // different folders share it. A hit without a stored scale leaves 1000 in place.
    const auto frueher = std::find_if(referenzen.begin(), referenzen.end(),
                                      [&](const auto& r) { return r.quelle == url.filename().string(); });
    if (frueher != referenzen.end() && frueher->massstab) anfrage.vorgabe = *frueher->massstab;
    ablage.setzeMassstabAnfrage(anfrage);
}

} // namespace

std::string verlustText(const std::map<std::string, long long>& verluste) {
    // std::map orders by the bytes of the names, which for these ASCII names is their code points.
    std::string text;
    // The order follows the raw names even where a label replaces them: one 3DSOLID and two HATCH
    // give the solid label with ×1 first, then the hatch label with ×2, since "3" sorts before
    // "H". Names other than these two appear as they are.
    for (const auto& [name, anzahl] : verluste) {
        std::string label = name;
        if (name == "HATCH") label = inspektorText("cad.dxf.typ.hatch").toStdString();
        if (name == "3DSOLID") label = inspektorText("cad.dxf.typ.solid").toStdString();
        if (!text.empty()) text += ", ";
        text += label + " \u00d7" + std::to_string(anzahl);
    }
    return text;
}

// Takes one of three roads: the native one for an extension that CADFremdformat does not know, the
// reference road for meshes, and below them the floor plans, which replace a document only after
// reading has succeeded.
void oeffnen(CADAppState& ablage, const fs::path& url) {
    const std::string endung = kleineEndung(url);
    const auto art = cad::CADFremdformat::art(endung);
    if (!art) {
        ablage.oeffnen(url);
        return;
    }
    if (*art == cad::CADFremdformatArt::meshReferenz) {
        // Done before reading, so it holds even when the import then fails or stops at the scale
        // question.
        ablage.setzeStartbildschirm(false);
        referenzImportieren(ablage, url);
        return;
    }
    // Lives outside the try block because the readers fill it and the report at the end needs it.
    std::map<std::string, long long> verluste;
    // A placeholder until a reader delivers. A reader that throws leaves the function through the
    // handler, so this empty document never replaces the user's.
    cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
    try {
        // This reader takes the path itself, while the others get only the bytes. That is why the
        // file's stem is passed on separately here: "plan" for plan.dxf.
        if (endung == "dxf") {
            const auto zeichnung = cad::CADXFImport::lesen(url);
            dokument = zeichnung.alsDokument(url.stem().string());
            importLog().action("cad_dxf_import",
                               {{"ebenen", std::to_string(zeichnung.ebenen.size())},
                                {"bloecke", std::to_string(zeichnung.bloecke.size())},
                                {"verluste", std::to_string(verlustSumme(zeichnung.verluste))},
                                {"blockVerluste", std::to_string(verlustSumme(zeichnung.blockVerluste))}});
            // These counts go into the report shown to the user; blockVerluste appears in the log
            // alone.
            verluste = zeichnung.verluste;
        } else if (endung == "json") {
            auto e = cad::CADVindrelImport::importieren(ganzeDatei(url));
            importLog().action("cad_vindrel_import", {{"waende", std::to_string(e.waende)},
                                                      {"oeffnungen", std::to_string(e.oeffnungen)},
                                                      {"unbekannte", std::to_string(e.unbekannte)},
                                                      {"verworfen", std::to_string(e.verworfen)}});
            // Geometry beyond the model is left out and reported as a loss, never dropped unsaid.
            if (e.verworfen > 0) verluste["shape"] = e.verworfen;
            dokument = std::move(e.dokument);
        } else if (endung == "sh3d") {
            auto e = cad::CADSH3DImport::importieren(ganzeDatei(url));
            importLog().action("cad_sh3d_import", {{"waende", std::to_string(e.waende)},
                                                   {"oeffnungen", std::to_string(e.oeffnungen)},
                                                   {"raeume", std::to_string(e.raeume)},
                                                   {"moebel", std::to_string(e.moebel)},
                                                   {"verluste", std::to_string(verlustSumme(e.verluste))}});
            // As for a vindrel drawing: what was left out for numbers beyond the model is reported.
            verluste.insert(e.verluste.begin(), e.verluste.end());
            dokument = std::move(e.dokument);
        } else if (endung == "lhzd") {
            // One constant feeds both the reader and the logged einheitFaktor, so the log states
            // the factor that was really used.
            constexpr double faktor = 10.0;
            auto e = cad::CADLH3DImport::importieren(ganzeDatei(url), faktor);
            importLog().action("cad_lhzd_import",
                               {{"geschosse", std::to_string(e.geschosse)},
                                {"waende", std::to_string(e.waende)},
                                {"oeffnungen", std::to_string(e.oeffnungen)},
                                {"raeume", std::to_string(e.raeume)},
                                {"moebel", std::to_string(e.symbole)},
                                {"einheitFaktor", cad::CADBlenderFormate::zahlText(faktor)},
                                {"uebersprungen", std::to_string(verlustSumme(e.uebersprungen))},
                                {"verluste", std::to_string(verlustSumme(e.verluste))}});
            // The skipped kinds of no known name (the root among them) are what the report lists; the
            // elements left out for numbers beyond the model are losses too.
            for (const auto& [name, anzahl] : e.uebersprungen)
                verluste[name] += anzahl;
            // Added rather than inserted, because a name may already stand in the map from the
            // loop above: 2 skipped and 3 lost under one name give 5, where an insert would keep
            // the 2.
            for (const auto& [name, anzahl] : e.verluste)
                verluste[name] += anzahl;
            dokument = std::move(e.dokument);
        } else {
            return;
        }
    } catch (const std::exception& e) {
        // The log gets the exception's raw reason, the user the text in the interface language.
        importLog().error("cad_fremdformat_fehler", {{"reason", e.what()}, {"format", endung}});
        if (ablage.fragen().fehlerZeigen)
            ablage.fragen().fehlerZeigen("cad.ablage.fehler.oeffnen", importFehlerText(e));
        return;
    }
    ablage.ersetzeDurchImport(std::move(dokument), false);
    // Any entry opens the report, whatever its count. A branch above must therefore not enter a
    // zero, which is why verworfen is compared with 0 before it is stored.
    if (!verluste.empty() && ablage.fragen().fehlerZeigen)
        ablage.fragen().fehlerZeigen(
            "cad.dxf.verlust.titel",
            inspektorText("cad.dxf.verlust.hinweis", verlustText(verluste)).toStdString());
}

void massstabBestaetigt(CADAppState& ablage, const CADMassstabAnfrage& anfrage, double massstab) {
    ablage.setzeMassstabAnfrage(std::nullopt);
    // A question that names no tab is answered for the one active now. The id is fixed before the
    // worker starts, so switching tabs during the read changes nothing.
    const auto sitzungId = anfrage.sitzung ? *anfrage.sitzung : ablage.aktiv()->id;
    // What the worker leaves for the handler: a reference on success; on failure none, but grund
    // for the log and text for the user. No lock is needed, since the worker writes before the
    // thread finishes and the handler reads after that.
    struct Ausgang {
        std::optional<cad::CADMeshReferenz> referenz;
        std::string grund, text;
    };
    // Shared ownership, because both lambdas run on after this function has returned.
    auto ausgang = std::make_shared<Ausgang>();
    const fs::path url = anfrage.url;
    // The worker is given only its own copies of the path and the scale and never touches the
    // state or a document. Exceptions are caught inside, since one that left the thread's function
    // would end the program.
    QThread* arbeit = QThread::create([ausgang, url, massstab] {
        try {
            ausgang->referenz =
                cad::CADBlenderFormate::referenzLesen(url, massstab, std::nullopt, std::nullopt);
        } catch (const std::exception& e) {
            ausgang->grund = e.what();
            ausgang->text = cadAnzeigeText(e, "cad.blender.fehler.einlesenAbgebrochen");
        }
    });
    // Becomes null when the state is destroyed while Blender still reads, for instance because its
    // window was closed.
    QPointer<CADAppState> selbst(&ablage);
    const std::string endung = kleineEndung(url);
    // The application object as context makes the handler run in that object's thread, although
    // the signal comes from the worker. It also outlives the window state, so the thread object is
    // cleaned up even when the state is gone.
    QObject::connect(
        arbeit, &QThread::finished, QCoreApplication::instance(),
        [selbst, arbeit, ausgang, sitzungId, endung, massstab] {
            // Stands before every return, so that each outcome frees the thread object.
            arbeit->deleteLater();
            if (!selbst) return;
            if (!ausgang->referenz) {
                importLog().error("cad_fremdformat_fehler", {{"reason", ausgang->grund}, {"format", endung}});
                zeigeReferenzFehler(*selbst, ausgang->text);
                return;
            }
            // Looked up afresh by id: tabs may have been opened, closed or switched since the
            // question, and an earlier reference to the session could be stale.
            const auto& sitzungen = selbst->sitzungen();
            const auto s = std::find_if(sitzungen.begin(), sitzungen.end(),
                                        [&](const auto& t) { return t->id == sitzungId; });
            if (s == sitzungen.end()) {
                importLog().info("cad_blender_referenz_verworfen", {{"grund", "tab_geschlossen"}});
                return;
            }
            auto& controller = *(*s)->ablage().controller();
            // The selection uses the id of the reference the controller returns, not that of the
            // one read, and it is made in the asking tab even when another is in front.
            const auto gespeichert = controller.meshReferenzEinlesen(*ausgang->referenz);
            controller.waehle(cad::CADAuswahl::referenz(gespeichert.id));
            importLog().action("cad_blender_referenz_import",
                               {{"objekte", std::to_string(gespeichert.eckenAnzahl())},
                                {"massstab", cad::CADBlenderFormate::zahlText(massstab)}});
        });
    // Started only after the connection stands, so that even a very quick read cannot finish
    // unheard.
    arbeit->start();
}

} // namespace kelvo::app::CADFremdformatImport
