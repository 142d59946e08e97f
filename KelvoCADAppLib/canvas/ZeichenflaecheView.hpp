// The 2D plan canvas of one document editor: draws the controller's document fitted into the view,
// zooms through the window's zoom model, follows the pointer and hosts the canvas' overlays. It holds
// only interaction state; every change of the model goes through the controller.
#pragma once

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCADAppLib/canvas/CADAnsichtHalter.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGesten.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class CanvasZoomModel;
}

namespace kelvo::app {

class CADControllerBruecke;
class CADEreignisMonitor;
class CADKopfBereich;
class CADLinealOverlay;
class CADMassFeldView;
class CADTippEingabe;

class ZeichenflaecheView : public QWidget {
    Q_OBJECT
public:
    static constexpr double zoomMinimum = 0.2;
    static constexpr double zoomMaximum = 8.0;
    // A pinch zooms only once its scale has moved this far from 1.
    static constexpr double magnifyMindestAenderung = 0.01;

    using UnterlagenBilder = std::function<std::map<UUID, QByteArray>()>;
    // Runs the application commands chosen in the palette; without one such a choice runs nothing.
    using BefehlAusfuehrer = std::function<void(cad::CADAppBefehl)>;

    // The controller must outlive the canvas; the zoom model may be none (no zoom bridge).
    ZeichenflaecheView(cad::CADWerkzeugController& controller, std::string katalogSymbolId,
                       ui::CanvasZoomModel* zoomModell, bool zeigtLineale, UnterlagenBilder unterlagenBilder,
                       BefehlAusfuehrer befehlAusfuehrer, QWidget* parent = nullptr);
    ~ZeichenflaecheView() override;

    cad::CADWerkzeugController& controller() const { return controller_; }
    CADControllerBruecke* bruecke() const { return bruecke_; }
    const std::string& katalogSymbolId() const { return katalogSymbolId_; }
    void setzeKatalogSymbolId(std::string id) { katalogSymbolId_ = std::move(id); }

    // The transform for the current size, bounds, pan and zoom; evaluating it updates the held bounds.
    ZeichenTransform transform();
    ZeichenTransform transform(QSizeF groesse);
    // Whether the canvas has room to draw inside its margins (more than 80 points each way).
    bool zeichenbar() const;

    double zoom() const { return zoom_; }
    void setzeZoom(double zoom);
    // Pan in unzoomed points.
    QPointF pan() const { return pan_; }
    void setzePan(QPointF pan);

    // A running magnification by the factor m since its start (clamped to 20 … 800 %), and its end.
    void magnify(double m);
    void magnifyEnde();
    // What the window's fit request does: forget held bounds, no pan, zoom 1, 100 %.
    void einpassen();

    const ZeichenZustand& zeichenZustand() const { return zustand_; }
    ZeichenZustand& zeichenZustand() { return zustand_; }
    std::optional<cad::CADPoint> cursorModell() const { return zustand_.cursorModell; }

    // The press-drag-release handling the left button feeds.
    ZeichenGesten& gesten() { return gesten_; }
    // Replaces the modal notice the gestures show (the reference protection); tests answer it.
    using Hinweis = std::function<void(const std::string& nachricht, const std::string& information)>;
    void setzeHinweis(Hinweis hinweis) { hinweis_ = std::move(hinweis); }

    CADLinealOverlay* lineale() const { return lineale_; }
    bool zeigtLineale() const { return zeigtLineale_; }
    // Overlay slots: the top row (step bar and what shows below it), the bottom row (typed entries) and
    // the top trailing corner. Widgets added to a slot's layout are placed by the canvas.
    QWidget* overlayOben() const { return oben_; }
    QWidget* overlayUnten() const { return unten_; }
    QWidget* overlayObenRechts() const { return obenRechts_; }
    QWidget* topoKapsel() const { return topoKapsel_; }

    // Points the top slot keeps from the edges: 26 beside the rulers, else 6.
    int obenAbstand() const { return zeigtLineale_ ? 26 : 6; }

    // Typed values: the measure field at the pointer, the handle value and calibration entries in the
    // bottom slot, and the key and shift-click handling in front of the widgets.
    ZeichenMassFeld& massFeld() { return massFeld_; }
    CADMassFeldView* massFeldView() const { return massFeldView_; }
    CADTippEingabe* griffEingabe() const { return griffEingabe_; }
    CADTippEingabe* kalibrierungsEingabe() const { return kalibrierungsEingabe_; }
    CADEreignisMonitor* monitor() const { return monitor_; }
    // Shows, hides and places the typed-value overlays for the current state.
    void aktualisiereEingaben();
    // The top overlay's step bar, demonstration tile and command palette.
    CADKopfBereich* kopf() const { return kopf_; }
    // The frame painter with what it keeps between frames.
    const ZeichenMaler& maler() const { return maler_; }
    void paletteOeffnen();
    void paletteSchliessen();
    void setzeBefehlAusfuehrer(BefehlAusfuehrer ausfuehrer);
    const BefehlAusfuehrer& befehlAusfuehrer() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The hook every change of size, wall count, pan and zoom runs: the controller's scale follows.
    void gemeinsameSchritte();
    void controllerGeaendert();
    void anordnen();
    // The capsule naming the topology mode, with a button that ends it; shown while a mode is set.
    void aktualisiereTopoKapsel();
    void griffTippenBestaetigen();
    void baueEingaben();
    // The entries' fixed texts, again after a language change.
    void eingabenBeschriften();

    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_;
    std::string katalogSymbolId_;
    QPointer<ui::CanvasZoomModel> zoomModell_;
    bool zeigtLineale_;
    UnterlagenBilder unterlagenBilder_;

    QPointF pan_;
    double zoom_ = 1;
    double anfangsZoom_ = 1;
    double magnifyFaktor_ = 1;
    bool magnifyErkannt_ = false;
    CADAnsichtHalter ansichtHalter_;
    // The content's bounds for the document revision they were taken at: a walk over every wall,
    // asked by each transform.
    std::optional<std::pair<std::uint64_t, ModellRechteck>> inhaltGrenzen_;
    ZeichenZustand zustand_;
    Hinweis hinweis_;
    ZeichenGesten gesten_;
    std::size_t wandAnzahl_ = 0;
    ZeichenMaler maler_;

    QWidget* oben_;
    QWidget* unten_;
    QWidget* obenRechts_;
    QWidget* topoKapsel_;
    CADLinealOverlay* lineale_;
    ZeichenMassFeld massFeld_;
    CADMassFeldView* massFeldView_ = nullptr;
    CADTippEingabe* griffEingabe_ = nullptr;
    CADTippEingabe* kalibrierungsEingabe_ = nullptr;
    CADEreignisMonitor* monitor_ = nullptr;
    CADKopfBereich* kopf_ = nullptr;
};

} // namespace kelvo::app
