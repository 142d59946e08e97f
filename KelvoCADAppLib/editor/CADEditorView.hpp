// The editor of a window that shows a document: the suite's window shell filled with the CAD header
// (work-area switch, purpose, zoom, workspace picker, header actions), the dock column, the work column
// (tab bar in the main window, context row, work area), the inspector with the right dock, the status
// row and the measure palette. It is rebuilt when the active session, its controller or the work area
// changes; zoom, view mode and catalogue choice belong to the window and survive that. It also sets
// the dock panels for the document's purpose, reveals panels for the controller's focus wishes and
// gives the window its tool keys and wheel zoom.
#pragma once

#include "KelvoCAD/controller/CADInspektorFeld.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/model/CADZweck.hpp"
#include "KelvoCAD/records/CADArbeitsbereich.hpp"
#include "KelvoCADAppLib/docks/CADDockPanels.hpp"
#include "KelvoCADAppLib/tools/CADKontextzeile.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/shell/KelvoWindow.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoPanelState;
class PanelLayoutStore;
class ToolShortcutModifier;
class WorkspaceManager;
} // namespace kelvo::ui

namespace kelvo::app {

class CADAppState;
class CADControllerBruecke;
class CADFensterAnsichtsart;
class CADWerkzeugWahl;
class ZweiPanelLayout;

class CADEditorView : public QWidget {
    Q_OBJECT
public:
    struct Umgebung {
        CADAppState* ablage = nullptr;
        CADFensterAnsichtsart* ansichtsart = nullptr;
        // Only the main window has a tab bar; a detached window has none.
        bool mitTabLeiste = true;
        // Takes a tab into a window of its own (the tab bar's detach action).
        std::function<void(const UUID&)> loesen;
        ui::WorkspaceManager* workspaces = nullptr;
        // Absent means the shared ones.
        ui::KelvoPanelState* panels = nullptr;
        ui::PanelLayoutStore* layout = nullptr;
        // The application's theme manager, which the window gives its identity when it comes on
        // screen; absent means the shared default one.
        ui::ThemeManager* themen = nullptr;
    };

    explicit CADEditorView(Umgebung umgebung, QWidget* parent = nullptr);
    ~CADEditorView() override;

    // The dock panels a purpose shows and hides, in this order; none for a document without one.
    struct PanelSicht {
        const char* id;
        bool sichtbar;
    };
    static std::vector<PanelSicht> panelsFuerZweck(std::optional<cad::CADZweck> zweck);

    cad::CADArbeitsbereich arbeitsbereich() const { return arbeitsbereich_; }
    void setzeArbeitsbereich(cad::CADArbeitsbereich bereich);
    bool zeigtLineale() const { return lineale_; }
    void setzeLineale(bool zeigen);
    ui::CanvasZoomModel& zoom() { return zoom_; }
    const CADDock::KatalogSymbol& katalogSymbolId() const { return katalog_; }

    // The parts of the current build; null where the build has none.
    ui::KelvoWindow* fenster() const { return fenster_; }
    QWidget* tabLeiste() const { return tabLeiste_; }
    CADKontextzeile* kontextzeile() const { return kontextzeile_; }
    QWidget* arbeitsbereichAnsicht() const { return bereich_; }
    ZweiPanelLayout* zweiPanel() const;
    QWidget* masspalette() const { return masspalette_; }
    QWidget* workspacePicker() const { return workspacePicker_; }
    QWidget* kopfAktionen() const { return kopfAktionen_; }
    const std::shared_ptr<cad::CADWerkzeugController>& controller() const { return controller_; }

    // Builds the editor for the window state now; the signals of the state ask for it a turn later.
    void neuAufbauen();

signals:
    void aufgebaut();
    void arbeitsbereichGeaendert(kelvo::cad::CADArbeitsbereich bereich);

private:
    void aufbauAnfordern();
    void zweckPruefen();
    void fokusWunsch(std::optional<cad::CADInspektorFeld> feld);
    void titelAbgleichen();
    QWidget* baueArbeitsbereich();

    Umgebung u_;
    ui::KelvoPanelState& panels_;
    ui::PanelLayoutStore& layout_;
    ui::CanvasZoomModel zoom_{100, 20, 800, 25};
    // Every window starts with the catalogue's default symbol.
    CADDock::KatalogSymbol katalog_ =
        std::make_shared<std::string>(cad::CADSymbolKatalog::standardEintrag().id);
    cad::CADArbeitsbereich arbeitsbereich_ = cad::CADArbeitsbereich::grundriss;
    bool lineale_ = true;
    bool aufbauAusstehend_ = false;
    // The purpose seen at the last check: outer absent before the first.
    std::optional<std::optional<cad::CADZweck>> gesehenerZweck_;

    std::shared_ptr<cad::CADWerkzeugController> controller_;
    QPointer<QWidget> inhalt_;
    QPointer<ui::KelvoWindow> fenster_;
    QPointer<QWidget> tabLeiste_;
    QPointer<CADKontextzeile> kontextzeile_;
    QPointer<QWidget> bereich_;
    QPointer<QWidget> masspalette_;
    QPointer<QWidget> workspacePicker_;
    QPointer<QWidget> kopfAktionen_;
    QPointer<CADControllerBruecke> bruecke_;
    QPointer<CADWerkzeugWahl> wahl_;
    QPointer<ui::ToolShortcutModifier> tasten_;
};

} // namespace kelvo::app
