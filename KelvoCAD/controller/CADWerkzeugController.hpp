// The one editing object of one open document. Every change of the document goes through it; views
// observe its published state and call its operations. This header is the table of contents: members
// are grouped by subsystem, and each group's definitions live in the source file named beside it.
// Main thread only.
#pragma once

#include "KelvoCAD/controller/CADAenderung.hpp"
#include "KelvoCAD/controller/CADAnsichtszustand.hpp"
#include "KelvoCAD/controller/CADInspektorFeld.hpp"
#include "KelvoCAD/controller/CADSmartZug.hpp"
#include "KelvoCAD/controller/CADVeroeffentlicht.hpp"
#include "KelvoCAD/controller/CADWerkzeugEditTypen.hpp"
#include "KelvoCAD/geometry/CADFang.hpp"
#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADAuswahlKopie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCAD/operations/CADDreiDTypen.hpp"
#include "KelvoCAD/records/CADAktenBefehle.hpp"
#include "KelvoReactiveKit/Executor.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::assets {
struct CADBibliothekEintrag;
}

namespace kelvo::cad {

template <typename R> struct CADZahlFeld;
template <typename R> struct CADWahlFeld;

// The host wall of a point and the point's signed distance along the wall's axis from its start.
struct CADWirtWand {
    CADWirtWand(Wand wand, double abstandAufAchse)
        : wand(std::move(wand))
        , abstandAufAchse(abstandAufAchse) {}

    Wand wand;
    double abstandAufAchse;
};

// What a reload of a mesh reference ends with: the stored reference or the error that stopped it.
struct CADNachladenErgebnis {
    std::variant<CADMeshReferenz, std::exception_ptr> inhalt;
    // The stored reference; the error is thrown again.
    const CADMeshReferenz& wert() const;
};

// Shares itself so that what a window builds from it (its context menus' entries) can hold it.
class CADWerkzeugController : public std::enable_shared_from_this<CADWerkzeugController> {
public:
    // ---- State and publishing (CADWerkzeugController.cpp) ----------------------------------------

    // The default document: title "Unbenannt", storey "EG" (0, 2800), layers grundriss, moeblierung,
    // elektro, new random ids, nothing else.
    static CADDocument standardDokument();

    explicit CADWerkzeugController(CADDocument dokument = standardDokument());
    CADWerkzeugController(const CADWerkzeugController&) = delete;
    CADWerkzeugController& operator=(const CADWerkzeugController&) = delete;
    ~CADWerkzeugController() = default;

    // Rises once before every change of any published value below.
    [[nodiscard]] reactive::Subscription beobachteAenderungen(std::function<void(const std::uint64_t&)> f) {
        return wirdGeaendert_.subscribe(std::move(f));
    }

private:
    CADAenderungsSignal wirdGeaendert_{0};
    template <typename T> using Lesbar = CADNurLesbar<T, CADWerkzeugController>;
    template <typename T> using Schreibbar = CADVeroeffentlicht<T>;

public:
    // Published state, in declaration order. `Lesbar` values are changed only by the operations; the
    // document only through a change object (CADAenderung).
    CADNurLesbar<CADDocument, CADAenderung> dokument;
    std::map<UUID, std::vector<std::uint8_t>> ausstehendeFotoBilder;          // photo bytes to save as assets
    Schreibbar<Werkzeug> aktivesWerkzeug{Werkzeug::auswahl, &wirdGeaendert_}; // clears aktiveAenderung
    Schreibbar<std::optional<CADAenderWerkzeug>> aktiveAenderung{std::nullopt, &wirdGeaendert_};
    Schreibbar<CADAenderParameter> aenderParameter{CADAenderParameter{}, &wirdGeaendert_};
    Schreibbar<std::optional<std::string>> aenderLetzterGrund{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<std::string>> aenderLetzterTyp{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<UUID>> unterlageKalibrierungAngefragt{std::nullopt, &wirdGeaendert_};
    Lesbar<std::vector<CADAuswahl>> auswahlMenge{std::vector<CADAuswahl>{}, &wirdGeaendert_};
    Schreibbar<std::set<UUID>> ausgeblendeteGeschosse{std::set<UUID>{}, &wirdGeaendert_};
    Schreibbar<std::optional<UUID>> aktivesGeschossId{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<UUID>> aktiveEbeneId{std::nullopt, &wirdGeaendert_};
    Lesbar<std::optional<CADPoint>> zeichneVon{std::nullopt, &wirdGeaendert_};
    Lesbar<std::optional<CADPoint>> zeichneBis{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::string> eingabe{std::string{}, &wirdGeaendert_};
    Schreibbar<bool> wandKettenzug{true, &wirdGeaendert_};
    Schreibbar<std::optional<std::string>> hinweis{std::nullopt, &wirdGeaendert_};
    Schreibbar<double> wandDicke{200.0, &wirdGeaendert_};
    Schreibbar<double> wandHoehe{2800.0, &wirdGeaendert_};
    Schreibbar<double> punkteProMM{0.2, &wirdGeaendert_};
    Schreibbar<double> fangToleranzPt{12.0, &wirdGeaendert_};
    Schreibbar<CADFang::Ziele> fangZiele{CADFang::standardZiele(), &wirdGeaendert_};
    Schreibbar<std::optional<double>> fangRasterMm{std::nullopt, &wirdGeaendert_};
    Schreibbar<CADVorlagenWerte::Einheiten> anzeigeEinheiten{CADVorlagenWerte::Einheiten::mm,
                                                             &wirdGeaendert_};
    CADVorlagenWerte::Einheiten leeresBlattEinheit = CADVorlagenWerte::Einheiten::mm;
    Lesbar<std::vector<CADPoint>> vorschauPolygon{std::vector<CADPoint>{}, &wirdGeaendert_};
    Lesbar<std::optional<double>> griffLiveWert{std::nullopt, &wirdGeaendert_};
    Lesbar<std::vector<CADPoint>> polyliniePunkte{std::vector<CADPoint>{}, &wirdGeaendert_};
    Schreibbar<std::optional<CADPoint>> cursorWelt{std::nullopt, &wirdGeaendert_};
    Schreibbar<bool> ksAktiv{false, &wirdGeaendert_};
    Schreibbar<bool> fangAktiv{true, &wirdGeaendert_};
    Schreibbar<bool> isoliereAuswahlImDreiD{false, &wirdGeaendert_};
    Schreibbar<int> ansichtAufAuswahlZaehler{0, &wirdGeaendert_};
    Schreibbar<bool> flaechenWahlModus{false, &wirdGeaendert_};
    Schreibbar<std::optional<CADMenueBefehl>> befehlAnfrage{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<CADInspektorFeld>> inspektorFokus{std::nullopt, &wirdGeaendert_};
    Lesbar<std::vector<UUID>> smartVorschauMitglieder{std::vector<UUID>{}, &wirdGeaendert_};
    Lesbar<std::vector<UUID>> smartOeffnungsWarnungen{std::vector<UUID>{}, &wirdGeaendert_};
    Schreibbar<std::optional<CADTopoModus>> topoModus{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<CADTopoAuswahl>> topoAuswahl{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<std::string>> topoLetzterGrund{std::nullopt, &wirdGeaendert_};
    Schreibbar<std::optional<double>> dreiDZugWert{std::nullopt, &wirdGeaendert_};
    // A committed wall that closes a ring makes rooms (switched off by scripted builders).
    bool wandringErzeugtRaum = true;
    Lesbar<std::optional<double>> bogenWinkelOverride{std::nullopt, &wirdGeaendert_};

    // Rises with every published document, so caches compare a number instead of whole documents
    // (a document holding a NaN never equals itself).
    std::uint64_t dokumentRevision() const { return dokumentRevision_; }

    // True while a stroke is in progress.
    bool zeichnetGerade() const { return zeichneVon().has_value(); }

    // A row naming a controller tool switches to it; any other row becomes the modify tool under
    // `auswahl` and clears aenderLetzterGrund.
    void waehle(const CADAenderWerkzeug& aendern);

    // ---- Snapshot undo and redo (CADWerkzeugControllerUndo.cpp) ---------------------------------

    static constexpr int undoGrenzeHoechstwert = 500;
    int undoGrenze() const { return undoGrenze_; }
    // Clamped into 1…500; the oldest snapshots beyond it are dropped at once.
    void setzeUndoGrenze(int grenze);
    // Nothing (and no notification) when there is nothing to undo or redo. Both end strokes, previews
    // and handle drags and clear the selection; saved views stay as they are.
    void rueckgaengig();
    void wiederholen();
    bool kannRueckgaengig() const { return !undoStapel_.empty(); }
    bool kannWiederholen() const { return !redoStapel_.empty(); }
    int anzahlUndoSchritte() const { return static_cast<int>(undoStapel_.size()); }
    int anzahlRedoSchritte() const { return static_cast<int>(redoStapel_.size()); }
    // The text key naming the step that undo or redo would take back or bring back; none without one.
    std::optional<std::string> undoName() const;
    std::optional<std::string> redoName() const;

    // ---- Selection set (CADWerkzeugControllerAuswahl.cpp) ---------------------------------------

    // The primary selection: the last entry.
    std::optional<CADAuswahl> auswahl() const;
    // Replaces the whole set (nil empties it); no lock check: the path of the controller's own edits.
    void setzeAuswahl(std::optional<CADAuswahl> a);
    // Ignored for an element on a locked layer; nil clears.
    void waehle(std::optional<CADAuswahl> a);
    void waehle(const std::vector<CADAuswahl>& menge);
    // Toggles one element (never one on a locked layer).
    void waehleHinzu(const CADAuswahl& a);
    // Every element of every storey and layer except mesh references, less locked ones.
    void waehleAlle();
    // Elements whose reference points lie in the rectangle (bounds included). Changes nothing.
    std::vector<CADAuswahl> auswahl(const CADPoint& a, const CADPoint& b) const;
    // The rectangle's elements that a pick may answer (trefferbar).
    void waehleAufzug(const CADPoint& a, const CADPoint& b);
    void auswahlAufheben();
    bool auswahlIstLeer() const { return auswahlMenge().empty(); }
    int anzahlAusgewaehlt() const { return static_cast<int>(auswahlMenge().size()); }
    bool istAusgewaehlt(const CADAuswahl& a) const;
    // The element's own layer; none for mesh references and missing elements.
    std::optional<UUID> ebeneId(const CADAuswahl& von) const;
    bool istGesperrt(const CADAuswahl& a) const;
    std::vector<CADAuswahl> nurWaehlbare(const std::vector<CADAuswahl>& menge) const;

    // ---- Drawing walls (CADWerkzeugControllerWand.cpp) ------------------------------------------

    // Starts a stroke at the (already snapped) point, replacing any earlier stroke.
    void beginneLinie(const CADPoint& p);
    // Snaps the live end (or takes p with rule keine when `fang` is false) and stores it.
    CADFang::Ergebnis aktualisiereEnde(const CADPoint& p, bool fang);
    // Typed length in mm; straightened to a 15° ray within 2°. Ignored without stroke or for ≤ 0.
    void wandLaengeSetzen(double laenge);
    // Commits the stroke as a wall of the active storey and layer; its end snaps to a wall end of the
    // same storey. Nil (and the stroke ended) when nothing was committed; logs
    // "cad_wand_ohne_geschoss" without storey or layer. `kettenzug` none = wandKettenzug.
    std::optional<Wand> beendeWand(double dicke, double hoehe, std::optional<bool> kettenzug);
    std::optional<Wand> beendeLinie(double dicke, double hoehe);
    // Ends the stroke, typed text, typed arc angle, polyline points and previews; the document stays.
    void abbrucheZeichnen();

    // ---- Rooms from walls (CADWerkzeugControllerRaum.cpp) ---------------------------------------

    // Rooms for the uncovered rings of the active storey (with `nurMit` only those through that wall),
    // in the order made; the first becomes the selection with `auswaehlen`. No undo step of its own:
    // the caller's step covers the rooms.
    std::vector<Raum> raeumeAusWaendenErzeugen(std::optional<UUID> nurMit, bool auswaehlen);
    // Rooms for the uncovered rings of the active storey as one undo step; nil when rooms were made,
    // else the localised reason.
    std::optional<std::string> raeumeAusWaendenGrund();
    // The command: the reason (or nil) also goes into `hinweis`.
    std::optional<std::string> raeumeAusWaendenErzeugenMitMeldung();
    // One room for the uncovered ring of the active storey that encloses the point.
    std::optional<Raum> raumEinsetzen(const CADPoint& am, const std::string& name, const std::string& nummer);
    // Every ring of the document (all storeys) as its walls, each wall once.
    std::vector<std::vector<Wand>> geschlosseneZyklen() const;

    // ---- Openings and host walls (CADWerkzeugControllerOeffnung.cpp) ----------------------------

    // Places an opening into a wall of the active storey under the point, its centre kept at least half
    // its width from both wall ends; nil when no such wall takes it (also when the wall is shorter).
    std::optional<Oeffnung> oeffnungPlatzieren(OeffnungsArt art, const CADPoint& an,
                                               std::optional<double> breite, std::optional<double> hoehe,
                                               std::optional<double> bruestung);
    // The nearest wall whose band (dicke/2 + toleranzFaktor × 100 mm) holds the point and whose axis
    // holds its foot point (within 1e-6 mm of the ends); ties (within 1e-9) go to the earlier wall
    // unless only the later lies on `bevorzugtesGeschoss`. With `nurGeschoss` only walls of that storey
    // count. Changes nothing.
    std::optional<CADWirtWand> wirtWand(const CADPoint& fuer, double toleranzFaktor,
                                        std::optional<UUID> bevorzugtesGeschoss,
                                        std::optional<UUID> nurGeschoss = std::nullopt) const;
    static double standardBreite(OeffnungsArt art);
    static double standardHoehe(OeffnungsArt art);
    static double standardBruestung(OeffnungsArt art);

    // ---- Lines, polylines and arcs (CADWerkzeugControllerPrimitive.cpp) -------------------------

    std::optional<CADLinie> beendeAlsLinie();
    void polyliniePunktHinzufuegen(const CADPoint& punkt, bool fang);
    // Closed only when asked and with more than two points; fewer than two points give nil.
    std::optional<CADPolylinie> beendePolylinie(bool geschlossen);
    // Without end angle: start + typed sweep (or 90°). Consumes the typed sweep.
    std::optional<CADBogen> bogenAnlegen(const CADPoint& mittelpunkt, double radius, double startWinkelGrad,
                                         std::optional<double> endWinkelGrad);
    // Taken only for 0 < grad ≤ 360.
    void bogenWinkelSetzen(double grad);

    // ---- Storeys and layers (CADWerkzeugControllerGeschoss.cpp) ---------------------------------

    // The chosen storey or layer when it exists, else the first one; none for an empty list.
    std::optional<Geschoss> aktivesGeschoss() const;
    std::optional<Ebene> aktiveEbene() const;
    // Without elevation: the highest elevation + the first storey's height. Becomes active. None (with
    // the hint) when the elevation lies beyond the model.
    std::optional<Geschoss> geschossAnlegen(const std::string& name, std::optional<double> hoehenlage);
    void geschossWaehlen(const UUID& id);
    void geschossUmschalten(const UUID& id);
    Ebene ebeneAnlegen(const std::string& name);
    void ebeneWaehlen(const UUID& id);
    void setztEbeneSichtbar(const UUID& id, bool sichtbar);

    // ---- Units, grid, user coordinate system, inspector focus (CADWerkzeugControllerEinheiten.cpp)

    CADVorlagenWerte::Einheiten effektiveEinheit() const;
    void einheitSetzen(CADVorlagenWerte::Einheiten e);
    // The document's grid, else the template's, else 100 mm.
    double rasterSchrittMm() const;
    std::optional<double> fangRasterAktuell() const;
    // Refuses steps that are not > 0 with "cad_raster_ungueltig".
    void rasterSchrittSetzen(double mm);
    // Identities unless ksAktiv and the document has a coordinate system.
    CADPoint punktAnzeige(const CADPoint& p) const;
    CADPoint punktWelt(const CADPoint& p) const;
    // In [0, 360).
    double winkelAnzeige(double grad) const;
    double winkelWelt(double grad) const;
    void benutzerKSSetzen(const CADPoint3D& ursprung);
    void benutzerKSAusrichten(const UUID& anWand);
    void benutzerKSAktivieren();
    void benutzerKSAufheben();
    void benutzerKSZuruecksetzen();
    // Selects (unless locked) and asks the inspector to focus the field.
    void waehleUndFokussiere(const CADAuswahl& a, CADInspektorFeld feld);
    // True once for a pending request of that field, which it consumes.
    bool fokusEinloesen(CADInspektorFeld feld);

    // ---- Drawing templates (CADWerkzeugControllerVorlage.cpp) -----------------------------------

    void vorlageAnwenden(CADZeichnungsVorlage vorlage);
    void leeresBlattEinheitSetzen(CADVorlagenWerte::Einheiten e);
    // Grid, unit and coordinate-system switch from the document just installed; no undo step.
    void dokumentVorlageUebernehmen();

    // ---- Direct editing: key points, previews, hit tests, handles, typed values, set transforms,
    // ---- deleting, saved views, annotations, setters, materials (CADWerkzeugController<Thema>.cpp)

    using PunktTransform = std::function<CADPoint(const CADPoint&)>;

    // Key points and transform preview (CADWerkzeugControllerVorschau.cpp).
    // The opening's centre on its wall's axis (a wall shorter than 1 mm divides by 1).
    static CADPoint mitte(const Oeffnung& der, const Wand& in);
    // Nothing (a running preview stays) when the element has no key points.
    void beginneVorschau(const CADAuswahl& a);
    bool hatVorschau() const { return vorschauAuswahl_.has_value(); }
    // The whole transform from the gesture's start, not an increment.
    void aktualisiereVorschau(const PunktTransform& transform);
    // Commit: a wall under smart-wall mode through the smart wall drag, else one undo step.
    void endeVorschau(bool commit, const PunktTransform& transform);
    // A rotation or mirror gesture ends as `drehe` and `spiegle` act: the element's own angle follows
    // its key points in the same undo step. Coinciding axis points commit nothing.
    void endeDrehVorschau(bool commit, double winkelGrad, const CADPoint& um);
    void endeSpiegelVorschau(bool commit, const CADPoint& anAchseVon, const CADPoint& bis);

    // Hit testing (CADWerkzeugControllerTreffer.cpp). Kinds by priority (openings first, rooms last),
    // elements in list order; only what can be picked (below). Changes nothing.
    std::optional<CADAuswahl> auswahl(const CADPoint& unter, double toleranz) const;
    // Whether a pick may answer the element: it exists and lies neither on a hidden storey (an opening
    // by its wall or roof) nor on an invisible or locked layer.
    bool trefferbar(const CADAuswahl& a) const;
    bool bemassungTreffer(const Bemassung& b, const CADPoint& punkt, double toleranz) const;
    // Unit left normal of the axis; (0, 1) for a zero-length axis.
    static CADPoint normale(const Wand& der);
    // None for a zero-length axis.
    static std::optional<CADWandProjektion> projektion(const Wand& auf, const CADPoint& von);
    // Even-odd rule; an empty polygon contains nothing (CADGeometrie::punktInPolygon).
    static bool punktInPolygon(const CADPoint& punkt, const std::vector<CADPoint>& polygon);
    // Drawing box of a catalogue symbol (by default the box of its catalogue drawing); unset: symbols
    // are hit at their insertion point only.
    std::function<std::optional<CADSymbolRahmen>(const std::string& symbolId)> symbolRahmen;

    // Handles (CADWerkzeugControllerGriffe.cpp).
    static constexpr double griffArmLaenge = 800.0;
    std::optional<CADPoint> griffSchwerpunkt(const CADAuswahl& fuer) const;
    // Empty without a centroid.
    std::map<CADGriffArt, CADPoint> griffPunkte(const CADAuswahl& fuer) const;
    void beginneGriffZug(CADGriffArt griff);
    bool griffZugAktiv() const { return griffZug_.has_value(); }
    // Axis arms: offset of the point from the centroid; the knob: degrees from the drag's start,
    // snapped to 15° steps within 7.5°. Returns the live value.
    double aktualisiereGriffZug(const CADPoint& zu);
    void beendeGriffZug(bool commit);
    // Rotates the primary selection about its centroid in one undo step.
    void griffDrehen(double winkelGrad);
    // A typed handle value: mm along the arm, or degrees for the knob.
    void griffVerschieben(CADGriffArt griff, double wert);
    void verschiebeWand(const UUID& id, double x, double y);
    // Keeps achseStart and the direction; no step for l ≤ 0 or an unchanged length.
    void setzeWandLaenge(const UUID& id, double laenge);

    // Typed measures (CADWerkzeugControllerMasseingabe.cpp). Failures are logged and returned.
    CADMassErgebnis massEingabeVerarbeiten(const std::string& text);
    // Also finishes the stroke of the line, polyline or wall tool.
    CADMassErgebnis massEingabeUebernehmen(const std::string& text);
    // Knob values are plain degrees: a length unit is refused.
    CADMassErgebnis griffTippwertVerarbeiten(CADGriffArt griff, const std::string& eingabe);
    // Accepted for 0 < w ≤ 360 and plain degrees only.
    CADMassErgebnis bogenWinkelEingabeVerarbeiten(const std::string& text);
    void hoverBewegt(const CADPoint& punkt);

    // Selection-set transforms (CADWerkzeugControllerTransform.cpp). One undo step per call; a wall
    // selected alone and moved in place takes the smart wall drag, larger sets never do; an opening
    // whose host wall is in the set moves with its wall only.
    void verschiebeAuswahlMenge(const CADPoint& um);
    // Returns the copies, which become the selection.
    std::vector<CADAuswahl> dupliziereAuswahlMenge(const CADPoint& um);
    void dreheAuswahlMenge(double winkelGrad, const CADPoint& um, bool kopie);
    // Nothing for a mirror line of zero length.
    void spiegleAuswahlMenge(const CADPoint& anAchseVon, const CADPoint& bis, bool kopie);
    // One grid step, ten with `gross`.
    void schiebeAuswahlMengeMitPfeil(CADPfeilRichtung richtung, bool gross);

    // Deleting (CADWerkzeugControllerLoeschen.cpp). One undo step; a wall takes its openings, a roof
    // its dormers, gables and roof windows, a section the plans showing it.
    void loescheAuswahlMenge();
    void loescheOeffnung(const UUID& id);
    void loeschePolyeder(const UUID& id);

    // Saved view states (CADWerkzeugControllerAnsicht.cpp): outside undo.
    CADAnsichtszustand ansichtszustandSpeichern(const std::string& name);
    void ansichtszustandAnwenden(const UUID& id);
    void ansichtszustandUmbenennen(const UUID& id, const std::string& name);
    void ansichtszustandLoeschen(const UUID& id);
    std::vector<CADAnsichtszustand> ansichtszustaende() const;

    // Dimensions, labels and symbols (CADWerkzeugControllerAnnotation.cpp). Nil when refused.
    std::optional<Bemassung> bemassungZeichnen(const CADPoint& von, const CADPoint& bis);
    // A wall end within 1 mm (first wall, start before end), else an opening centre, else the point.
    static BemassungsAnker bemassungsAnker(const CADPoint& fuer, const CADDocument& in);
    // (nil, true) while both points are equal: the dimension still waits for its second point.
    std::pair<std::optional<Bemassung>, bool> bemassungPunktGesetzt(const CADPoint& von, const CADPoint& bis);
    std::optional<CADBeschriftung> beschriftungPlatzieren(const std::string& text, const CADPoint& an);
    // Selects the new symbol; logs "cad_symbol_ohne_geschoss" without storey or layer.
    std::optional<CADSymbol> symbolPlatzieren(const CADPoint& an, const std::string& symbolId);
    // The height of the symbol, or of every symbol of its catalogue id on all storeys and layers; none
    // clears it. One step, also when nothing changes; an unknown id or a height that is not finite
    // changes nothing and takes no step.
    void symbolHoeheAendern(const UUID& id, std::optional<double> hoehe, bool alleExemplare);
    // Another catalogue id (any text, not checked) for the symbol, or for every symbol showing its old
    // id. No step for an unknown symbol or when it already shows that id.
    void symbolKatalogTausch(const UUID& id, const std::string& katalogId, bool alleExemplare);
    void aktualisiereBemassung(const UUID& id, const std::function<void(Bemassung&)>& aenderung);
    // Negative or not-a-number offsets are ignored.
    void bemassungVersatzAendern(const UUID& id, double versatz);
    void bemassungTextVersatzSetzen(const UUID& id, std::optional<CADPoint> versatz);
    void bemassungStilSetzen(const UUID& id, CADVorlagenWerte::Bemassungsstil stil);

    // Element property setters (CADWerkzeugControllerSetzer.cpp). First element with the id; one undo
    // step also when nothing changes; the element keeps its id whatever the function does.
    void aktualisiereWand(const UUID& id, const std::function<void(Wand&)>& aenderung);
    void aktualisiereOeffnung(const UUID& id, const std::function<void(Oeffnung&)>& aenderung);
    void aktualisiereRaum(const UUID& id, const std::function<void(Raum&)>& aenderung);
    void aktualisiereLinie(const UUID& id, const std::function<void(CADLinie&)>& aenderung);
    void aktualisiereBogen(const UUID& id, const std::function<void(CADBogen&)>& aenderung);
    void aktualisierePolylinie(const UUID& id, const std::function<void(CADPolylinie&)>& aenderung);
    void aktualisiereSymbol(const UUID& id, const std::function<void(CADSymbol&)>& aenderung);
    // A number field of the record's table (operations/CADZahlFeld.hpp) through the table's setter and
    // the kind's own property setter (a field that needs more than its record through its way), a value
    // below the field's lower bound raised to it, an angle shown in the user's system turned back; a
    // value that is not finite changes nothing and makes no step.
    // Defined for every kind whose table has rows.
    template <typename R> void setzeZahlFeld(const UUID& id, const CADZahlFeld<R>& feld, double wert);
    // A choice field of the record's table (operations/CADWahlFeld.hpp), by the choice's place, through
    // the table's setter; a place the field has no choice for changes nothing and makes no step.
    // Defined for every kind with a choice table.
    template <typename R> void setzeWahlFeld(const UUID& id, const CADWahlFeld<R>& feld, std::size_t wahl);
    void setzeRaumName(const UUID& id, const std::string& name);
    void setzeRaumNummer(const UUID& id, const std::string& nummer);

    // Materials, patterns and cut styles (CADWerkzeugControllerMaterial.cpp). One undo step each; ids
    // of materials and patterns are stored unchecked.
    void wandMaterialSetzen(const UUID& id, std::optional<UUID> materialId);
    void raumMaterialSetzen(const UUID& id, std::optional<UUID> materialId);
    void koerperMaterialSetzen(const UUID& id, std::optional<UUID> materialId);
    void raumMusterSetzen(const UUID& id, std::optional<UUID> musterId);
    void schnittstilSetzen(const UUID& wand, CADSchnittstil stil);
    // Also resets the cut style to "vollwand".
    void schnittMusterIdSetzen(const UUID& wand, std::optional<UUID> musterId);
    void wandMusterSetzen(const UUID& id, std::optional<UUID> musterId);
    // Stores the catalogue's spelling; an unknown name changes nothing.
    void raumPatMusterSetzen(const UUID& id, std::optional<std::string> musterName);
    // A document material in place; a built-in one as a copy under its id added to the document.
    void materialAktualisieren(const UUID& id, const std::function<void(CADRohElement&)>& aenderung);
    // A record whose id is already present replaces that one in place; else appended.
    CADRohElement musterHinzufuegen(const CADRohElement& muster);
    CADRohElement materialHinzufuegen(const CADRohElement& material);
    // Catalogue lookups filled by the materials and patterns subsystem: the built-in materials, and the
    // built-in PAT name matching a text (trimmed, any case). Unset: no built-ins.
    std::function<std::vector<CADRohElement>()> eingebauteMaterialien;
    // The built-ins every controller starts with; set once at program start by the materials subsystem.
    static std::function<std::vector<CADRohElement>()>& standardEingebauteMaterialien();
    std::function<std::optional<std::string>(std::string_view name)> patMusterName;

    // Smart wall drag, filled by the building commands: the walls that would follow, and the drag with
    // its own undo step. Unset: a wall is transformed alone.
    std::function<std::vector<UUID>(const UUID& wand, const PunktTransform& transform)> smartZugMitziehende;
    std::function<void(const UUID& wand, const PunktTransform& transform)> smartWandZugAusfuehren;

    // Smart wall edit and delete with gap closing (commands/CADWerkzeugControllerSmartWand.cpp,
    // commands/CADWerkzeugControllerWandLuecke.cpp). Only walls, openings, rooms, symbols and bodies of
    // the edited wall's storey on unlocked layers change.
    using CADSmartZug = kelvo::cad::CADSmartZug;
    static constexpr double lueckenSchwelle = 2000.0;  // largest gap a pointing wall grows across
    static constexpr double nachrueckSchwelle = 500.0; // largest distance from the face that follows
    // The document's switches, absent read as on; the setters always take one undo step.
    bool smartWandEingeschaltet() const;
    bool smartNachrueckenEingeschaltet() const;
    void smartWandSetzen(bool an);
    void smartNachrueckenSetzen(bool an);
    // Reads the document only (the live preview passes raeumeRechnen false). Empty for a missing or
    // zero-length wall.
    CADSmartZug smartZugRechne(const UUID& wand, const PunktTransform& transform, bool raeumeRechnen) const;
    // One undo step unless nothing changes; fills smartOeffnungsWarnungen.
    CADSmartZug smartWandZug(const UUID& wand, const PunktTransform& transform);
    // Openings of the walls in `ziele` keep their place in the plan, clamped into a wall grown too short
    // (flagged); openings of `gezogeneWand` keep their distance.
    static std::vector<CADSmartZug::OeffnungsAenderung>
    oeffnungenNachrechnen(const CADDocument& dokument, const CADWandZiele& ziele,
                          std::optional<UUID> gezogeneWand);
    // Rooms built from a changed wall whose walls still form one ring of `probe` get its clear outline.
    static std::vector<CADSmartZug::RaumAenderung> raeumeNachrechnen(const CADDocument& dokument,
                                                                     const CADDocument& probe,
                                                                     const std::set<UUID>& geaenderteWaende);
    // Deletes the wall (with its openings) and grows the walls that ended at it to close the gap, as one
    // undo step; false (nothing done) for an unknown id.
    bool loescheWandMitLueckenschluss(const UUID& id);

private:
    // The points a point transform moves, per kind; none for a missing element, a mesh reference, an
    // opening without host wall and a dimension without points.
    std::optional<std::vector<CADPoint>> geometriePunkte(const CADAuswahl& von) const;
    // What one transform step does to each element after its key points (an own angle), in the same step.
    using TransformFolge = std::function<void(CADDocument&, const CADAuswahl&)>;
    // Openings by host wall, in list order: gathered once for a whole set.
    using OeffnungenJeWand = std::unordered_map<UUID, std::vector<const Oeffnung*>>;
    // Writes transformed key points back into the element of `d` (in place, or as a copy whose entry is
    // returned). A copied wall takes along its openings from `oeffnungen` when given (it must hold
    // every wall copied and stay valid), else those `d` holds.
    static std::optional<CADAuswahl> wendeTransformation(CADDocument& d, const CADAuswahl& an,
                                                         const std::vector<CADPoint>& punkte, bool kopie,
                                                         const PunktTransform& transform,
                                                         const OeffnungenJeWand* oeffnungen = nullptr);
    // The whole selection in one step named by the text key; the result becomes the selection.
    std::vector<CADAuswahl> wendeMengenTransform(bool kopie, const PunktTransform& transform,
                                                 std::string_view name, const TransformFolge& folge = {});
    // Whether the transform keeps every key point of the elements inside the model; sets the hint when not.
    bool transformImModell(const std::vector<CADAuswahl>& elemente, const PunktTransform& transform);
    bool smartWandAn() const { return dokument().smartWand.value_or(true); }
    // A wall under smart-wall mode with the drag plugged in; a zero-length wall takes the plain path.
    bool smartWandPfad(const CADAuswahl& a) const;
    static void wendeSmartZugAn(CADDocument& d, const CADSmartZug& zug);
    void setzeSmartWarnungen(const CADSmartZug& zug);
    // Moves one element by its key points: a wall under smart-wall mode through the smart wall drag,
    // else one undo step. False when nothing was done (no key points).
    bool transformiereEinzeln(const CADAuswahl& a, const PunktTransform& transform, std::string_view name,
                              const TransformFolge& folge = {});
    // A copy of one element in one step; the copy is selected. None when nothing was copied.
    std::optional<CADAuswahl> kopiereEinzeln(const CADAuswahl& a, const PunktTransform& transform,
                                             std::string_view name, const TransformFolge& folge = {});
    // Adds the angle to the own direction of symbols, bodies, stairs and roofs.
    static void dreheRichtung(CADDocument& d, const CADAuswahl& a, double winkelGrad);
    // A symbol's angle α becomes 2β − α, β the mirror axis's angle (−α for a horizontal axis).
    static void spiegleRichtung(CADDocument& d, const CADAuswahl& a, double achsenWinkelGrad);
    // The transform and angle follow-up of `drehe` and `spiegle`, shared with the gesture commits; the
    // mirror is none for coinciding or non-finite axis points.
    static PunktTransform drehTransform(double winkelGrad, const CADPoint& um);
    static TransformFolge drehFolge(double winkelGrad);
    struct Spiegelung {
        PunktTransform transform;
        TransformFolge folge;
    };
    std::optional<Spiegelung> spiegelung(const CADAuswahl& a, const CADPoint& von, const CADPoint& bis) const;
    // Ends the preview; a commit is one undo step of that name, the follow-up after the key points.
    void schliesseVorschau(bool commit, const PunktTransform& transform, std::string_view name,
                           const TransformFolge& folge);
    // The first wall with the id, through the wall list's own id index (kept across edits).
    const Wand* wandUeberIndex(const UUID& id) const;
    // Takes the document with the new roof as one undo step and selects the roof; none changes nothing.
    std::optional<CADDach> uebernimmNeuesDach(CADAenderung& schritt, std::optional<CADDach> dach);
    std::vector<CADPoint> punkteFuerVorpruefung(const Bemassung& b) const;

public:
    // ---- Building commands: dimensions, roofs, dormers and gables, layers, wall types, wall split and
    // ---- extend, clipboard (KelvoCAD/commands/CADWerkzeugController<Thema>.cpp, CADZwischenablage.cpp)

    // Dimensions, level marks and snap targets (CADWerkzeugControllerBemassung.cpp). The setters take
    // one undo step only when the value changes.
    void bemassungPfeilformSetzen(const UUID& id, std::optional<Pfeilform> form);
    // A height that is not > 0 (or not a number) clears the dimension's own height.
    void bemassungTexthoeheSetzen(const UUID& id, std::optional<double> mm);
    // Level marks (art kote) only; a value that is not finite is refused.
    void koteWertSetzen(const UUID& id, double meter);
    // A level mark with the active storey's elevation in metres, selected unless its layer is locked.
    std::optional<Bemassung> koteAnPunktSetzen(const CADPoint& punkt);
    // Only the nine switchable rules; no undo step, the document stays.
    void fangZielSchalten(CADFang::Regel regel, bool an);
    bool istFangZielAn(CADFang::Regel regel) const;
    // On the given layer (unchecked), else the active or first layer; nil without any layer.
    std::optional<Bemassung> koteSetzen(double meter, const CADPoint& an,
                                        std::optional<UUID> ebeneId = std::nullopt);
    // The room's automatic chains on its own layer; the number added (twice called, twice added).
    int raumKetteAnlegen(const UUID& raumId);
    // Radius or diameter dimension at the angle (not limited to the drawn arc); nil for other kinds.
    std::optional<Bemassung> bogenBemassen(const UUID& bogenId, BemassungsArt art, double winkelGrad);

    // Roofs and roof windows (CADWerkzeugControllerDach.cpp). Refusals with a log event are logged at
    // level error; a new roof or roof window becomes the selection (also on a locked layer).
    std::optional<CADDach> dachAnlegen(const CADPoint& ecke, const CADPoint& gegenEcke, CADDach::Form form);
    // A polygon roof for an axis-parallel outline of 5 or more points, else a rectangle roof.
    std::optional<CADDach> dachAusRaum(const UUID& raumId, CADDach::Form form);
    // Nil only for an empty outline or when no storey or layer is given or active.
    std::optional<CADDach> dachAusUmriss(const std::vector<CADPoint>& umriss, CADDach::Form form,
                                         std::optional<UUID> geschossId, std::optional<UUID> ebeneId);
    std::optional<CADDach> dachNachMass(CADDach::Form form, const CADPoint& mitte, double laenge,
                                        double breite, double neigungGrad, double traufhoeheMm,
                                        double ueberstandMm, std::optional<double> einzugMm);
    // The change is limited (pitch 5…80, sides ≥ 500, inset ≤ b·(2−√2)/2) before it is compared.
    void aktualisiereDach(const UUID& id, const std::function<void(CADDach&)>& aenderung);
    std::optional<Oeffnung> dachfensterAnlegen(const UUID& dachId, double u, double w, double breite,
                                               double hoehe);
    void loescheDachfenster(const UUID& id);

    // Dormers and gables (CADWerkzeugControllerGaube.cpp). The selection is left alone.
    std::optional<CADGaube> gaubeAnlegen(const UUID& dachId, CADGaube::Typ typ, double uMitte, double wMitte,
                                         double breite, double tiefe, double hoehe);
    void aktualisiereGaube(const UUID& id, const std::function<void(CADGaube&)>& aenderung);
    // Only on gable and shed roofs without polygon outline, at most one per side.
    std::optional<CADGiebel> giebelAnlegen(const UUID& dachId, int seite, CADGiebel::Stil stil);
    void aktualisiereGiebel(const UUID& id, const std::function<void(CADGiebel&)>& aenderung);
    // The last gable removed leaves the list absent.
    void loescheGiebel(const UUID& id);

    // Layer commands (CADWerkzeugControllerEbenen.cpp). Refusals are silent.
    // Locking drops the layer's elements from the selection.
    void setztEbeneGesperrt(const UUID& id, bool gesperrt);
    void setztEbenenStift(const UUID& id, std::optional<std::string> farbeHex,
                          std::optional<Linientyp> linientyp, std::optional<double> strichstaerkeMm);
    void ebeneUmbenennen(const UUID& id, const std::string& name);
    // Every element naming the layer: the selectable kinds, labels, dormers, gables, terrain and sites.
    int anzahlBauteile(const UUID& inEbene) const;
    // False for the last layer, an unknown id or a layer any element names.
    bool ebeneLoeschen(const UUID& id);

    // Wall types (CADWerkzeugControllerWandTyp.cpp). Layers not > 0 mm thick are dropped first.
    std::optional<CADWandTyp> wandtypAnlegen(const std::string& name,
                                             const std::vector<CADWandSchicht>& schichten);
    // The type's walls take its new total thickness (one undo step also for unchanged layers).
    void wandtypAendern(const UUID& id, const std::vector<CADWandSchicht>& schichten);
    // Nil removes the assignment and keeps the thickness.
    void wandtypZuweisen(std::optional<UUID> typId, const std::vector<UUID>& anWaende);
    // The name trimmed; nothing for a blank name, an unknown id or the same name.
    void wandtypUmbenennen(const UUID& id, const std::string& name);
    // A one-layer type of the wall's material and thickness, assigned to that wall; nil for an unknown
    // wall or a blank name.
    std::optional<CADWandTyp> wandtypAusWandAnlegen(const UUID& wandId, const std::string& name);
    // Its walls keep their thickness and lose the reference; the last type gone leaves no list.
    void wandtypLoeschen(const UUID& id);

    // Stairs, document purpose and image underlays (CADWerkzeugControllerTreppeUnterlage.cpp).
    // A stair on the active storey and layer, risers from its rise at 175 mm each (at least 2),
    // selected; nil (logged "cad_treppe_ohne_geschoss") without storey or layer.
    std::optional<CADTreppe> treppeAnlegen(const CADPoint& antritt, std::optional<CADPoint> richtungPunkt,
                                           double laufbreite);
    // The edit normalised (≥ 2 risers, ≥ 300 mm wide, a rise not > 0 keeps the old one, a tread not
    // > 0 is cleared); a step only when the stair changes.
    void aktualisiereTreppe(const UUID& id, const std::function<void(CADTreppe&)>& aenderung);
    void treppeAuftrittNachRegel(const UUID& id);
    // The underlay commands and the purpose setter take one step whatever they change.
    void zweckSetzen(CADZweck zweck);
    void unterlageHinzufuegen(const CADUnterlage& unterlage);
    // A scale that is not finite or not > 0 is refused (still one step).
    void unterlageAktualisieren(const UUID& id, double massstabMmProPx);
    // A locked underlay stays where it is.
    void unterlageVerschieben(const UUID& id, const CADPoint& zu);
    // Opacity clamped to 0…1 (a value that is not a number is ignored).
    void unterlageDarstellungAendern(const UUID& id, std::optional<double> deckkraft,
                                     std::optional<bool> gesperrt);
    // Every underlay with the id; the image asset stays.
    void unterlageEntfernen(const UUID& id);

    // Lettered sections (CADWerkzeugControllerSchnitt.cpp).
    // A, …, Z, A1, …, Z1, …, Z99, the first not taken; then four characters of a new id.
    static std::string naechsterSchnittName(const CADDocument& in);
    std::string naechsterSchnittName() const { return naechsterSchnittName(dokument()); }
    // From a drag of at least 100 mm on the active layer, selected; nil (logged "cad_schnitt_ohne_ebene"
    // without a layer) otherwise.
    std::optional<CADSchnitt> schnittAnlegen(const CADPoint& von, const CADPoint& bis);
    // The name trimmed; discarded when blank, shorter than 100 mm or unchanged.
    void aktualisiereSchnitt(const UUID& id, const std::function<void(CADSchnitt&)>& aenderung);

    // Wall split and extend, opening placement (CADWerkzeugControllerWandTeilen.cpp).
    // The first piece; the openings behind the split point move to the second piece.
    std::optional<Wand> wandTeilen(const UUID& id, const CADPoint& am);
    // To the nearest crossing with a wall of the same storey beyond either end; hosted openings keep
    // their place in the plan when the start moves.
    bool wandVerlaengernBisSchnitt(const UUID& id);
    void oeffnungAnWandmitte(const UUID& id);
    void oeffnungSpiegeln(const UUID& id);

    // In-process clipboard (CADZwischenablage.cpp): one buffer for every controller of the process.
    using CADAuswahlKopie = kelvo::cad::CADAuswahlKopie;
    static CADAuswahlKopie kopierPuffer();
    static void setzeKopierPuffer(CADAuswahlKopie kopie);
    static bool kopierPufferGefuellt();
    // An empty selection leaves the buffer as it is; a wall takes its openings, a roof its gables.
    void kopiereAuswahlInPuffer();
    // Fresh copies with new ids moved by `um`, references rewired; one undo step unless the buffer is
    // empty. Returns every pasted handle; the selectable ones become the selection.
    std::vector<CADAuswahl> fuegePufferEin(const CADPoint& um);

    // ---- Transform and modify operations (controller/CADWerkzeugController<Thema>.cpp) ----

    // One element, moved as a whole or copied (CADWerkzeugControllerElement.cpp). In place: a wall
    // under smart-wall mode through the smart wall drag, else one undo step; copies never pull walls.
    // Nothing (no undo step) for a missing element, a mesh reference or a non-finite parameter.
    void transformiere(const CADAuswahl& a, const PunktTransform& transform);
    // The copy's handle, which becomes the only selection.
    std::optional<CADAuswahl> kopiere(const CADAuswahl& a, const PunktTransform& transform);
    void verschiebe(const CADAuswahl& a, const CADPoint& um);
    // Symbols, bodies, stairs and roofs (the copy only, for a copy) also turn their own angle by the
    // plain sum, never wrapped.
    void drehe(const CADAuswahl& a, double winkelGrad, const CADPoint& um, bool kopie);
    // Nothing for coinciding axis points. A symbol's angle α becomes 2β − α (β the axis angle); a
    // polyhedron keeps its loops facing outwards.
    void spiegle(const CADAuswahl& a, const CADPoint& anAchseVon, const CADPoint& bis, bool kopie);

    // Deleting one element per kind (CADWerkzeugControllerLoeschenJeArt.cpp). Nothing for an unknown
    // id; else one undo step with the cascades (a wall's openings; a roof's roof windows, dormers and
    // gables; a section's plans), emptied optional lists set absent, the handle dropped from the
    // selection (a dormer has none).
    void loescheWand(const UUID& id);
    void loescheRaum(const UUID& id);
    void loescheLinie(const UUID& id);
    void loescheBogen(const UUID& id);
    void loeschePolylinie(const UUID& id);
    void loescheSymbol(const UUID& id);
    void loescheBemassung(const UUID& id);
    void loescheKoerper(const UUID& id);
    void loescheTreppe(const UUID& id);
    void loescheSchnitt(const UUID& id);
    void loescheDach(const UUID& id);
    void loescheGaube(const UUID& id);
    // The same for the element of any kind behind a handle (the kind's own delete above).
    void loescheEinzeln(const CADAuswahl& a);

    // Modify tools (CADWerkzeugControllerVerformen.cpp). Success: one undo step, the key cleared, the
    // event "cad_verformen" logged. Refusal: document, history and selection untouched, the key in
    // aenderLetzterGrund (kind name in aenderLetzterTyp), "cad_verformen_abgewiesen" logged.
    std::optional<CADVerformenFehler> wendeAenderungAn();
    // Without parameters aenderParameter is used; runs on the current selection.
    std::optional<CADVerformenFehler> verforme(CADVerformenArt art,
                                               std::optional<CADAenderParameter> parameter);

    // 3D axis moves (CADWerkzeugControllerDreiD.cpp). False (no undo step) for 0, a non-finite value
    // or an unknown id; a body is found before a polyhedron.
    // The value snapped to the grid (quotient rounded half away from zero) while snapping is on.
    double dreiDWertGerastert(double wert) const;
    bool dreiDVerschiebe(const UUID& id, CADDreiDAchse achse, double um);
    bool dreiDDreheUmZ(const UUID& id, double winkelGrad);
    bool dreiDPushPullFlaeche(const UUID& koerper, CADKoerper::Flaeche flaeche, double um);
    bool dreiDExtrudiereFlaeche(const UUID& polyeder, int flaeche, double um);
    bool dreiDVerschiebeTopoKnoten(const UUID& id, int knoten, CADDreiDAchse achse, double um);
    bool dreiDVerschiebeTopoKante(const UUID& id, int kante, CADDreiDAchse achse, double um);

    // Bodies (CADWerkzeugControllerKoerper.cpp). One undo step per change; refusals change nothing.
    // A body made of the template under a new id; its id, or none (and no step) for a body the
    // document operations refuse.
    std::optional<UUID> koerperAnlegen(const CADKoerper& vorlage);
    // Moves one face by delta (outward positive) keeping the opposite face; false for 0, a face the
    // form does not allow, an unset dimension or one that would not stay > 0.
    bool pushPull(const UUID& koerper, CADKoerper::Flaeche flaeche, double delta);
    // One undo step whenever the body exists, also when the change alters nothing.
    void aktualisiereKoerper(const UUID& id, const std::function<void(CADKoerper&)>& aenderung);
    // Both plan coordinates of a body's position in one step (under a turned user system one typed
    // value moves both); nothing for a missing body, a value that is no finite number or no change.
    void koerperPositionSetzen(const UUID& id, const CADPoint& welt);
    // The storey's level in one undo step, which moves it with everything on it; nothing (no step) for a
    // missing storey, a level that is no finite number or no change.
    void geschossHoehenlageSetzen(const UUID& geschossId, double lage);

    // Polyhedron topology editing (CADWerkzeugControllerTopo.cpp). Edits work on a copy and are stored
    // with one undo step only on success; a refusal leaves its key in topoLetzterGrund and logs
    // "cad_topo_abgelehnt".
    void topoModusSetzen(std::optional<CADTopoModus> modus);
    void topoWaehlen(std::optional<CADTopoAuswahl> auswahl);
    // Replaces the body by its polyhedron (same id), selected.
    std::optional<CADPolyeder> wandleZuPolyeder(const UUID& koerper);
    bool topoVerschiebeKnoten(const UUID& polyeder, int knoten, const CADPoint3D& um);
    bool topoVerschiebeKante(const UUID& polyeder, int kante, const CADPoint3D& um);
    // Along the face's unit normal taken before the change.
    bool topoExtrudiereFlaeche(const UUID& polyeder, int flaeche, double um);
    bool topoTeileKante(const UUID& polyeder, int kante, double am);
    bool topoLoescheFlaeche(const UUID& polyeder, int flaeche);
    // The chosen face of the selected polyhedron; a chosen vertex or edge is refused.
    bool topoLoescheAuswahl();
    std::optional<UUID> topoDuplizierePolyeder(const UUID& id, const CADPoint3D& versatz);
    void topoLoeschePolyeder(const UUID& id);

private:
    bool wendeTopoOp(const UUID& polyeder, const std::function<void(CADPolyeder&)>& operation);
    void topoAblehnen(const std::string& schluessel);
    // Changes the body or polyhedron with that id in one undo step; false when neither decodes.
    bool aendereKoerperOderPolyeder(const UUID& id, std::string_view name,
                                    const std::function<void(CADKoerper&)>& koerper,
                                    const std::function<void(CADPolyeder&)>& polyeder);

public:
    // ---- end of transform and modify operations ----

    // ---- Mesh references (blender/CADWerkzeugControllerMeshReferenz.cpp) ----------------------

    // Reads STL, OBJ or COLLADA bytes (the lower-cased extension of `quelle`: "obj", "dae", else STL)
    // and appends the reference as one undo step; never merges with a reference of the same source.
    // The reader's error leaves the document and the undo history as they were.
    CADMeshReferenz meshReferenzImportieren(const std::vector<std::uint8_t>& daten, const std::string& name,
                                            const std::string& quelle);
    // Spaces and tabs trimmed at both ends; nothing left (or none) clears it. One undo step, also when
    // unchanged; nothing for an unknown id.
    void aktualisiereReferenzLizenz(const UUID& id, const std::optional<std::string>& lizenz);
    // Merges a reference read elsewhere (by Blender) into the list: the first of the same `quelle` is
    // replaced at its place and keeps its id, else it is appended. One undo step; returns the stored one.
    CADMeshReferenz meshReferenzEinlesen(const CADMeshReferenz& referenz);
    // Reads the reference's `quelleURL` again through headless Blender on `hintergrund` and replaces the
    // reference with this id (keeping its id and place, clearing embedded file and licence) as one undo
    // step on `zurueck` (the main executor in the application), then calls `fertig` there. An unknown id
    // (referenzNichtImDokument), a missing source path (referenzOhneQuelle) and every error of the reading
    // reach `fertig` instead and change nothing. The document is taken as it is when the reading ends: a
    // reference deleted meanwhile comes back as a new one. Nothing happens after the controller is gone.
    void meshReferenzNachladen(const UUID& id, double massstab, const std::optional<std::string>& blenderPfad,
                               reactive::Executor& hintergrund, reactive::Executor& zurueck,
                               std::function<void(const CADNachladenErgebnis&)> fertig);
    // The reference cut at height z as closed polylines on the active layer, appended in the order of
    // the outlines; one undo step. Empty without the reference, an active layer or a cut.
    std::vector<CADPolylinie> meshSchnittUebernehmen(const UUID& referenz, double z);

    // ---- User library (controller/CADWerkzeugControllerBibliothek.cpp) ----------------------------

    // The entry's symbol appended at the model centre on the active storey and layer as one undo step;
    // selection and tool stay. Logs "cad_bibliothek_gesetzt". None (nothing changes) without an
    // active storey or layer.
    std::optional<CADSymbol> bibliotheksEintragSetzen(const assets::CADBibliothekEintrag& eintrag);

    // ---- Building records (controller/CADWerkzeugControllerRecords.cpp) ---------------------------

    // Each accepted call is one undo step; only baustelleHinzufuegen and gelaendeRechteckAnlegen refuse
    // (returning none, without a step). None changes the selection.
    // Appends the photo point (asset "foto-<ID>.<endung lower-cased>") and keeps the bytes pending.
    CADFotoPunkt fotoPunktHinzufuegen(const UUID& id, std::vector<std::uint8_t> bild, std::string_view endung,
                                      const UUID& geschossId, const std::optional<UUID>& raumId,
                                      const CADPoint& position, double blickrichtungGrad,
                                      const std::string& aufnahmedatum, const std::string& notiz);
    // Always a step; the pending bytes stay until a save finds the id gone (so undo keeps the picture).
    void fotoPunktEntfernen(const UUID& id);
    void aktenEintragHinzufuegen(const CADAktenEintrag& eintrag);
    // Always a step, even when nothing has the id or nothing changes.
    void aktenEintragAktualisieren(const UUID& id, const std::function<void(CADAktenEintrag&)>& aenderung);
    void aktenEintragEntfernen(const UUID& id);
    void inventarHinzufuegen(const CADInventarEintrag& eintrag);
    void inventarEntfernen(const UUID& id);
    // On the active storey and the "baustellen" layer (created in the same step); none for a blank
    // title, a document without storeys or a point that is not finite.
    std::optional<CADBaustelle> baustelleHinzufuegen(const std::string& titel, const std::string& gewerk,
                                                     CADBaustellenStatus status,
                                                     const std::optional<std::string>& von,
                                                     const std::optional<std::string>& bis,
                                                     const CADPoint& punkt);
    // A step only when the change alters the site.
    void baustelleAendern(const UUID& id, const std::function<void(CADBaustelle&)>& aenderung);
    void baustelleEntfernen(const UUID& id);
    // On the "gelaende" layer (created in the same step); none for a blank name, not four heights,
    // width or depth not > 0, or values that are not finite.
    std::optional<CADGelaende> gelaendeRechteckAnlegen(const std::string& name, double x, double y,
                                                       double breite, double tiefe,
                                                       const std::vector<double>& eckHoehen);
    void gelaendeEntfernen(const UUID& id);

protected:
    // Whether every coordinate and length given lies within the model's limit; when one does not,
    // the hint says so and the caller refuses the step, so nothing derived from it overflows.
    bool imModell(std::initializer_list<double> werte);

private:
    friend class CADAenderung;
    // The hit shapes find walls and dimension points through the id index.
    template <CADAuswahl::Art> friend struct CADTrefferForm;
    // Pushes a snapshot of the current document named by the text key (redo cleared, oldest dropped
    // beyond the limit); the change object publishes its working copy right after.
    void legeSchrittAb(std::string name);
    void kuerzeUndoStapel();
    void stelleWiederHer(CADDocument d);
    CADFang::Ergebnis fangPunkt(const CADPoint& p, std::optional<CADPoint> segmentStart) const;
    // Rooms for the qualifying rings of `in` (Algorithms of rooms from walls), numbered from `in`.
    std::vector<Raum> raeumeFuer(const CADDocument& in, std::optional<UUID> nurMit) const;

    // Private state of previews and handle drags (completed by their subsystems).
    std::vector<CADPoint> vorschauQuelle_;
    std::optional<CADAuswahl> vorschauAuswahl_;
    std::optional<CADGriffArt> griffZug_;
    std::optional<CADPoint> griffZugDrehStart_;
    std::function<CADPoint(CADPoint)> griffZugTransform_;
    std::optional<CADPoint> griffZugDrehMitte_; // pivot of a rotation drag, once it turned

    struct Schritt {
        CADDocument dokument;
        std::string name;
    };
    // Deques: trimming the oldest snapshot does not move the other 499.
    std::deque<Schritt> undoStapel_;
    std::deque<Schritt> redoStapel_;
    int undoGrenze_ = undoGrenzeHoechstwert;
    std::uint64_t dokumentRevision_ = 0;
    // Work finishing on another executor holds a weak copy: a controller that is gone is not touched.
    std::shared_ptr<const bool> lebt_ = std::make_shared<const bool>(true);
};

} // namespace kelvo::cad
