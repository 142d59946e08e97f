// The short room list of the dock: every room of the document in document order with its name and,
// when it has one, its number. Read-only; it follows the controller.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoThemenText;
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class CADControllerBruecke;

class CADRaumbuchKurzlistePanel : public QWidget {
    Q_OBJECT
public:
    struct Zeile {
        QWidget* flaeche = nullptr;
        QWidget* name = nullptr;
        // Null for a room without number.
        ui::KelvoThemenText* nummer = nullptr;
    };

    // The controller must outlive the panel.
    explicit CADRaumbuchKurzlistePanel(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // Reads the controller again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();

    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    // Null while there are rooms.
    ui::SidebarEmptyState* leerHinweis() const { return leer_; }

private:
    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_;
    QVBoxLayout* spalte_;
    std::vector<Zeile> zeilen_;
    ui::SidebarEmptyState* leer_ = nullptr;
    // Names and numbers as last shown.
    std::vector<std::string> stand_;
    bool gebaut_ = false;
};

} // namespace kelvo::app
