// The layers and pens panel: the layer list under a frame with search, add and delete (the dock
// frame inside a dock, a collapsible section elsewhere), the pen row of the active layer and the
// refusal of the last delete. It keeps no copy of the layers: it follows the controller.
#pragma once

#include "KelvoCAD/model/CADListe.hpp"
#include "KelvoCAD/model/Ebene.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class CADControllerBruecke;
class CADEbenenPanel;
class EbenenStiftZeile;

class CADEbenenSektion : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the section. Outside a dock it keeps its state in the shared store.
    CADEbenenSektion(cad::CADWerkzeugController& controller, bool imDock, QWidget* parent = nullptr);

    void anlegen();
    void loescheAktive();
    // Reads the controller again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();

    // The frame: a CADDockPanelInhalt in a dock, a PanelSection elsewhere.
    QWidget* rahmen() const { return rahmen_; }
    CADEbenenPanel* panel() const { return panel_; }
    // Null without an active layer.
    EbenenStiftZeile* stiftZeile() const { return stift_; }
    // The hint in the current language.
    std::optional<QString> hinweis() const;
    // Null without a hint.
    ui::SidebarEmptyState* hinweisAnzeige() const { return hinweisAnzeige_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* inhalt(const QString& suchText);

    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_;
    QWidget* rahmen_ = nullptr;
    QWidget* inhalt_;
    QVBoxLayout* stapel_;
    CADEbenenPanel* panel_;
    EbenenStiftZeile* stift_ = nullptr;
    // Kept as its key so that a hint already showing follows a language change.
    std::optional<std::string> hinweisSchluessel_;
    ui::SidebarEmptyState* hinweisAnzeige_ = nullptr;
    // What the panel last showed.
    cad::CADListe<cad::Ebene> letzteEbenen_;
    std::optional<UUID> letzteAktive_;
    std::optional<std::string> letzterHinweis_;
    bool gebaut_ = false;
};

} // namespace kelvo::app
