/*
 * Builds the whole editor window around the controller of the active session and replaces that
 * build when the session, its controller, the work area or the plan's rulers change. Signals from
 * the state request a rebuild for the next turn of the event loop, while the setters rebuild at
 * once; both end in neuAufbauen. The zoom, the catalogue, the panel states and the last seen
 * purpose are members that outlive a build, so they carry over to the next one. A bridge made with
 * each build reports changes of the controller, which update the title and, when the drawing's
 * purpose differs, the visible panels and tool keys.
 */
#include "KelvoCADAppLib/editor/CADEditorView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/CADAnsichtSegment.hpp"
#include "KelvoCADAppLib/docks/CADBedienfelderSpalte.hpp"
#include "KelvoCADAppLib/docks/CADKopfAktionen.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/docks/CADStatusleisteView.hpp"
#include "KelvoCADAppLib/docks/CADZweckWahl.hpp"
#include "KelvoCADAppLib/editor/CADTabLeiste.hpp"
#include "KelvoCADAppLib/editor/DreiDArbeitsbereichView.hpp"
#include "KelvoCADAppLib/editor/ZweiPanelLayout.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/library/SymbolKatalogPanel.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/tools/CADKontextzeile.hpp"
#include "KelvoCADAppLib/tools/CADToolPaletteInhalt.hpp"
#include "KelvoCADAppLib/tools/CADWerkzeugWahl.hpp"
#include "KelvoUI/qt/canvas/ScrollZoomModifier.hpp"
#include "KelvoUI/qt/canvas/ZoomControls.hpp"
#include "KelvoUI/qt/canvas/ZoomFensterAnker.hpp"
#include "KelvoUI/qt/canvas/ZoomSlider.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/palettes/ToolShortcutModifier.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoWindow.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePicker.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePickerInhalt.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceVerwaltung.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include "KelvoCADAppLib/plan/PlanBereichView.hpp"
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADArbeitsbereich;

namespace {

// The window reads the document's own title with the watcher's change mark; the file name and the
// untitled text belong to the tab, which marks a change with its dot instead.
QString editorFensterTitel(const CADDokumentSitzung& sitzung) {
    return QString::fromStdString(sitzung.ablage().titelMitMarke());
}

} // namespace

// `ablage` and `ansichtsart` must be set, since they are dereferenced without a test; null
// `panels` or `layout` select the shared objects. Both references read u_, so u_ has to be
// declared before them in the class.
CADEditorView::CADEditorView(Umgebung umgebung, QWidget* parent)
    : QWidget(parent)
    , u_(std::move(umgebung))
    , panels_(u_.panels ? *u_.panels : ui::KelvoPanelState::shared())
    , layout_(u_.layout ? *u_.layout : ui::PanelLayoutStore::shared()) {
    setObjectName(QStringLiteral("cadEditor"));
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    CADAppState& a = *u_.ablage;
    connect(&a, &CADAppState::aktivGeaendert, this, &CADEditorView::aufbauAnfordern);
    connect(&a, &CADAppState::controllerGewechselt, this, &CADEditorView::aufbauAnfordern);
    connect(&a, &CADAppState::geaendertGeaendert, this, &CADEditorView::titelAbgleichen);
    connect(&a, &CADAppState::inspektorFokusWunsch, this, &CADEditorView::fokusWunsch);
    neuAufbauen();
}

CADEditorView::~CADEditorView() {
    // The views hold references to the controller this view keeps alive: they go first.
    delete inhalt_;
    delete bruecke_;
    // Goes before wahl_, whose selection it was created with.
    delete tasten_;
    delete wahl_;
}

// A floor plan shows all panels listed here. Visualisation gives storeys, views and library but
// hides layers, room book and underlay; any other purpose leaves just layers and library. Without
// a purpose the list is empty, so the caller changes no panel.
std::vector<CADEditorView::PanelSicht> CADEditorView::panelsFuerZweck(std::optional<cad::CADZweck> zweck) {
    if (!zweck) return {};
    const bool grund = *zweck == cad::CADZweck::grundriss;
    const bool visu = *zweck == cad::CADZweck::visualisierung;
    return {{"cad.panel.geschosse", grund || visu},
            {"cad.panel.ansichten", grund || visu},
            {"cad.panel.ebenen", !visu},
            {"cad.panel.bibliothek", true},
            {"cad.panel.raumbuch", grund},
            {"cad.panel.unterlage", grund}};
}

// Null when the current work area is not the plan, so callers have to test the result.
ZweiPanelLayout* CADEditorView::zweiPanel() const {
    return qobject_cast<ZweiPanelLayout*>(bereich_.data());
}

// Choosing the current area again neither rebuilds nor signals. Otherwise the signal follows the
// rebuild, so its receivers already find the new widgets.
void CADEditorView::setzeArbeitsbereich(CADArbeitsbereich bereich) {
    if (bereich == arbeitsbereich_) return;
    arbeitsbereich_ = bereich;
    neuAufbauen();
    emit arbeitsbereichGeaendert(bereich);
}

void CADEditorView::setzeLineale(bool zeigen) {
    if (zeigen == lineale_) return;
    lineale_ = zeigen;
    // The rulers are a constructor argument of the plan layout, so showing or hiding them there
    // takes a new build. In the other areas the value just waits until the plan is next built.
    if (arbeitsbereich_ == CADArbeitsbereich::grundriss) neuAufbauen();
}

void CADEditorView::aufbauAnfordern() {
    // A tab or a command of the old build may have asked: it finishes before its widgets go.
    if (aufbauAusstehend_) return;
    // Several signals in one turn, such as a new session together with its controller, lead to one
    // rebuild. neuAufbauen clears the flag, so if a setter rebuilds first, the timer finds it
    // cleared and does nothing.
    aufbauAusstehend_ = true;
    QTimer::singleShot(0, this, [this] {
        if (aufbauAusstehend_) neuAufbauen();
    });
}

void CADEditorView::titelAbgleichen() {
    if (!fenster_ || !u_.ablage->aktiv()) return;
    fenster_->setTitle(editorFensterTitel(*u_.ablage->aktiv()));
}

// Needs a controller, which neuAufbauen has checked before calling. The widget comes back without
// a parent, and the caller puts it into the work column.
QWidget* CADEditorView::baueArbeitsbereich() {
    CADAppState* ablage = u_.ablage;
    switch (arbeitsbereich_) {
    case CADArbeitsbereich::grundriss: {
        // The two callbacks hold a guarded pointer rather than the raw one, so they do nothing, or
        // return an empty map, once the state is gone.
        QPointer<CADAppState> zustand(ablage);
        auto ausfuehrer = [zustand](cad::CADAppBefehl befehl) {
            if (zustand) zustand->befehlDispatch().ausfuehren(befehl);
        };
        // Looks up the active session at each call, not at build time. The QByteArray constructor
        // copies the bytes, so the result does not depend on the session's buffers.
        auto bilder = [zustand]() {
            std::map<UUID, QByteArray> bilder;
            if (!zustand || !zustand->aktiv()) return bilder;
            for (const auto& [id, bytes] : zustand->aktiv()->unterlagenBilder)
                bilder.emplace(id, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size())));
            return bilder;
        };
        auto* layout = new ZweiPanelLayout(controller_, katalog_, std::move(ausfuehrer), std::move(bilder),
                                           &zoom_, lineale_, panels_, *u_.ansichtsart);
        ui::kelvoScrollZoom(*layout->leinwand(), zoom_);
        return layout;
    }
    case CADArbeitsbereich::dreiD:
        return new DreiDArbeitsbereichView(controller_);
    case CADArbeitsbereich::plan:
        return new PlanBereichView(controller_);
    case CADArbeitsbereich::katalog:
        return new SymbolKatalogPanel(*controller_, katalog_);
    }
    // Reached only by a value without a case above. neuAufbauen uses the result without a test, so
    // a new work area needs its own case.
    return nullptr;
}

// Replaces the complete content. Old helpers go first, then the controller is read anew, then come
// header, work column, docks and window, and finally keys and bridge, which need the finished
// window or controller. `aufgebaut` is emitted on both ways out, also when there is nothing to
// edit.
void CADEditorView::neuAufbauen() {
    aufbauAusstehend_ = false;
    CADAppState& a = *u_.ablage;
    // The old build goes before the controller it works on may.
    if (inhalt_) {
        // deleteLater destroys the widget only after control is back in the event loop, so code of
        // the old build that is still running can finish. Hiding it keeps it from showing or
        // taking layout space beside the new content until then.
        inhalt_->hide();
        inhalt_->deleteLater();
    }
    // Deleted at once: without the old bridge, changes of the former controller no longer reach
    // zweckPruefen or titelAbgleichen.
    delete bruecke_;
    delete tasten_;
    delete wahl_;
    inhalt_ = nullptr;
    // Null without an active session or when its document has no controller; either case shows the
    // empty placeholder.
    controller_ = a.aktiv() ? a.aktiv()->ablage().controller() : nullptr;
    if (!controller_) {
        auto* leer = new QWidget(this);
        leer->setObjectName(QStringLiteral("cadEditorLeer"));
        layout()->addWidget(leer);
        inhalt_ = leer;
        emit aufgebaut();
        return;
    }
    cad::CADWerkzeugController& c = *controller_;

    auto* kopfLinks = new QWidget;
    auto* reiheLinks = new QHBoxLayout(kopfLinks);
    reiheLinks->setContentsMargins(0, 0, 0, 0);
    reiheLinks->setSpacing(6);
    auto* segment = new CADAnsichtSegment(arbeitsbereich_, kopfLinks);
    connect(segment, &CADAnsichtSegment::gewaehlt, this, [this](CADArbeitsbereich b) {
        // The segment lives in the build the switch replaces.
        QTimer::singleShot(0, this, [this, b] { setzeArbeitsbereich(b); });
    });
    reiheLinks->addWidget(segment, 0, Qt::AlignVCenter);
    reiheLinks->addWidget(new CADZweckWahl(c, kopfLinks), 0, Qt::AlignVCenter);

    auto* kopfRechts = new QWidget;
    auto* reiheRechts = new QHBoxLayout(kopfRechts);
    reiheRechts->setContentsMargins(0, 0, 0, 0);
    reiheRechts->setSpacing(9);
    // Reset because this build may not create one, and the pointer would otherwise still name a
    // widget of the previous build. The same holds for the tab bar, the context row and the
    // dimension palette below.
    workspacePicker_ = nullptr;
    if (u_.workspaces) {
        workspacePicker_ = new ui::KelvoWorkspacePicker(*u_.workspaces, &panels_, nullptr, kopfRechts);
        reiheRechts->addWidget(workspacePicker_, 0, Qt::AlignVCenter);
    }
    kopfAktionen_ = new CADKopfAktionen(a, c, kopfRechts);
    reiheRechts->addWidget(kopfAktionen_, 0, Qt::AlignVCenter);

    // The work column: tab bar (main window only), context row (plan and 3D), work area.
    auto* spalte = new QWidget;
    spalte->setObjectName(QStringLiteral("arbeitsspalte"));
    auto* stapel = new QVBoxLayout(spalte);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    tabLeiste_ = nullptr;
    if (u_.mitTabLeiste) {
        tabLeiste_ = new CADTabLeiste(a, u_.loesen, spalte);
        stapel->addWidget(tabLeiste_);
    }
    kontextzeile_ = nullptr;
    if (arbeitsbereich_ == CADArbeitsbereich::grundriss || arbeitsbereich_ == CADArbeitsbereich::dreiD) {
        kontextzeile_ = new CADKontextzeile(a, spalte);
        stapel->addWidget(kontextzeile_);
    }
    bereich_ = baueArbeitsbereich();
    bereich_->setParent(spalte);
    // Ctrl+wheel zooms over the whole editor in every work area; the plan canvas brings its own, which
    // keeps the point under the pointer.
    if (arbeitsbereich_ != CADArbeitsbereich::grundriss) ui::kelvoScrollZoom(*bereich_, zoom_);
    // The stretch factor gives the work area the height that the tab bar and the context row leave
    // over.
    stapel->addWidget(bereich_, 1);

    masspalette_ = nullptr;
    if (arbeitsbereich_ != CADArbeitsbereich::grundriss)
        masspalette_ = new CADMasspaletteView(c, std::nullopt);

    auto* rechteDock = new ui::KelvoDockHost(ui::KelvoDockSeite::rechts, CADDock::panels(c, katalog_, &a),
                                             ui::KelvoPanelDetachState::shared(), &layout_);
    const ui::KelvoWindowSlots plaetze(kopfLinks, kopfRechts, new ui::ZoomControls(zoom_),
                                       new CADBedienfelderSpalte(c, katalog_, &a), spalte,
                                       new InspektorView(c, rechteDock, false), new CADStatusleisteView(c),
                                       new ui::ZoomSlider(zoom_), masspalette_, nullptr);
    // a.aktiv() is not null here, because controller_ was taken from it above.
    fenster_ = new ui::KelvoWindow(editorFensterTitel(*a.aktiv()), ui::AppIdentity::cad(), panels_, false,
                                   plaetze, u_.themen, this);
    layout()->addWidget(fenster_);
    inhalt_ = fenster_;
    new ui::ZoomFensterAnker(zoom_, *fenster_);

    // Tool keys for the purpose's tiles, the selection bound to this controller.
    wahl_ = new CADWerkzeugWahl(controller_, this);
    tasten_ =
        ui::toolShortcuts(fenster_, CADToolPaletteInhalt::items(c.dokument().zweck), wahl_->selection());
    bruecke_ = new CADControllerBruecke(c, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADEditorView::zweckPruefen);
    // A renamed document that is already marked changes no flag: the title follows the document.
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADEditorView::titelAbgleichen);
    // The bridge reports only later changes, so a tab that arrives with another purpose is noticed
    // here. Going from a floor plan to a visualisation, for example, hides the layers panel and
    // shows the library.
    zweckPruefen();
    emit aufgebaut();
}

void CADEditorView::zweckPruefen() {
    if (!controller_) return;
    const auto zweck = controller_->dokument().zweck;
    // The purpose the editor starts with sets nothing: the panels stay as the user left them until
    // the purpose is edited or a tab with another purpose becomes active.
    if (!gesehenerZweck_) {
        gesehenerZweck_ = zweck;
        return;
    }
    // Runs after every reported change of the controller. Stopping here for an equal purpose keeps
    // ordinary edits from undoing the panels the user has opened or closed.
    if (*gesehenerZweck_ == zweck) return;
    // Stored before the panels change, so a nested call caused by them finds no difference and
    // returns.
    gesehenerZweck_ = zweck;
    // Panels missing from the list, such as the inspector, keep their visibility.
    for (const auto& [id, sichtbar] : panelsFuerZweck(zweck))
        layout_.setzeSichtbar(id, sichtbar);
    // The tool keys follow the purpose's tiles.
    if (tasten_ && wahl_ && fenster_) {
        // The old set is removed before the new one is made, so the window never carries the keys
        // of two purposes at once.
        delete tasten_;
        tasten_ = ui::toolShortcuts(fenster_, CADToolPaletteInhalt::items(zweck), wahl_->selection());
    }
}

// An empty value means that no field is requested, and nothing is opened.
void CADEditorView::fokusWunsch(std::optional<cad::CADInspektorFeld> feld) {
    if (!feld) return;
    if (*feld == cad::CADInspektorFeld::katalogMaterial) {
        // The catalogue panel, once on screen, takes the request and opens its material section.
        layout_.setzeSichtbar("cad.panel.bibliothek", true);
        // The panel's visibility and the sidebar's are separate switches, so both are set. The
        // return keeps the inspector from being opened for a request that concerns the catalogue.
        panels_.setSidebarVisible(true);
        return;
    }
    // Any other field only makes the inspector panel visible here; which field was asked for is
    // not passed on.
    layout_.setzeSichtbar("cad.panel.inspektor", true);
}

} // namespace kelvo::app
