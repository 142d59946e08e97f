// The plan work area: the drawing canvas on the left and, when shown, the 3D panel on the right of a
// draggable split. The panel shows by the window's own mode ("dreiD-auf", "dreiD-zu") or, without
// one, from 780 points of width on. Over the canvas: the tool palette strip, the measure palette at
// the bottom and, while the 3D panel is hidden, a button that opens it.
#pragma once

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/docks/CADDockPanels.hpp"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QMenu;
class QSplitter;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class CanvasZoomModel;
class KelvoPanelState;
class KelvoWerkzeugleisteModifier;
} // namespace kelvo::ui

namespace kelvo::app {

class CADFensterAnsichtsart;
class CADGlyphKnopf;
class CADMasspaletteView;
class DreiDView;

class ZweiPanelLayout : public QWidget {
    Q_OBJECT
public:
    // Width limits of one pane in points; `maximum` absent means unbounded.
    struct PaneMass {
        int minimum;
        int ideal;
        std::optional<int> maximum;
        bool operator==(const PaneMass&) const = default;
    };
    static constexpr int linealStreifen = 20;

    // Whether the 3D panel shows for a mode at a work-area width.
    static bool dreiDSichtbar(const std::optional<std::string>& modus, double breite);
    static PaneMass leinwandMass(bool gross, bool dreiDSichtbar);
    static PaneMass dreiDMass(bool gross);
    // The width the measure palette is offered over a canvas pane this wide.
    static int masspaletteBreite(int leinwandBreite);

    // The controller and the mode objects must outlive the layout.
    ZweiPanelLayout(std::shared_ptr<cad::CADWerkzeugController> controller,
                    CADDock::KatalogSymbol katalogSymbolId,
                    ZeichenflaecheView::BefehlAusfuehrer befehlAusfuehrer,
                    ZeichenflaecheView::UnterlagenBilder unterlagenBilder, ui::CanvasZoomModel* zoomModell,
                    bool zeigtLineale, ui::KelvoPanelState& panels, CADFensterAnsichtsart& ansichtsart,
                    QWidget* parent = nullptr);

    // The mode in effect: the window's own once decided, else the shared one.
    std::optional<std::string> wirksamerModus() const;
    bool dreiDGezeigt() const;
    bool dreiDGross() const { return gross_; }
    void setzeDreiDGross(bool gross);
    // The open and close buttons: the window's mode and the shared one.
    void setzeDreiDOffen(bool offen);
    bool zeigtLineale() const { return zeigtLineale_; }

    QSplitter* split() const { return split_; }
    ZeichenflaecheView* leinwand() const { return leinwand_; }
    QWidget* leinwandPane() const { return links_; }
    ui::KelvoWerkzeugleisteModifier* werkzeugleiste() const { return leiste_; }
    CADGlyphKnopf* oeffnenKnopf() const { return oeffnen_; }
    // Null while the measure palette is switched off.
    CADMasspaletteView* masspalette() const { return masspalette_; }
    // Null until the 3D panel was first shown.
    QWidget* dreiDPane() const { return rechts_; }
    QWidget* panelKopf() const { return kopf_; }
    CADGlyphKnopf* grossKnopf() const { return grossKnopf_; }
    CADGlyphKnopf* schliessenKnopf() const { return schliessen_; }
    // The running change of the pane sizes after enlarging or shrinking; null otherwise.
    QVariantAnimation* groessenAnimation() const {
        return groessenAnimation_ && groessenAnimation_->state() == QAbstractAnimation::Running
                   ? groessenAnimation_.data()
                   : nullptr;
    }
    DreiDView* dreiD() const { return dreiD_; }

    // Brings panes, sizes and overlays up to the modes and the width now.
    void aktualisieren();

    // The canvas' context menu: the entries of what lies under the last pointer position over the
    // canvas (the plan origin before the pointer was there). Owned by the canvas, deleted when closed.
    QMenu* leinwandKontextmenue();

signals:
    // A right click on the canvas popped this menu up.
    void leinwandKontextmenueGeoeffnet(QMenu* menue);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void baueDreiDPane();
    // The texts of the header and the open button, again after a language change.
    void beschriften();
    void masspaletteAbgleichen();
    void ueberlagerungenAnordnen();
    // Animated only when the panel was enlarged or shrunk while shown.
    void groessenVerteilen(bool animiert);

    std::shared_ptr<cad::CADWerkzeugController> controller_;
    ui::KelvoPanelState& panels_;
    CADFensterAnsichtsart& ansichtsart_;
    bool zeigtLineale_;
    bool gross_ = false;
    bool erschienen_ = false;
    std::optional<bool> letzteSichtbarkeit_;
    std::optional<bool> letzteGroesse_;

    QSplitter* split_;
    QWidget* links_;
    ZeichenflaecheView* leinwand_;
    ui::KelvoWerkzeugleisteModifier* leiste_;
    CADGlyphKnopf* oeffnen_;
    QPointer<CADMasspaletteView> masspalette_;
    QWidget* rechts_ = nullptr;
    QWidget* kopf_ = nullptr;
    QLabel* titel_ = nullptr;
    CADGlyphKnopf* grossKnopf_ = nullptr;
    CADGlyphKnopf* schliessen_ = nullptr;
    DreiDView* dreiD_ = nullptr;
    QPointer<QVariantAnimation> groessenAnimation_;
};

} // namespace kelvo::app
