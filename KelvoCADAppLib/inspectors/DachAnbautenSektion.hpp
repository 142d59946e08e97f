// The second section of the roof inspector: the roof's dormers, gables and roof windows. One menu adds
// each kind with fixed starting values; dormers are edited by position and size, gables by finish;
// each attachment can be deleted. Every change is one controller call; the section keeps no model.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class InspectorSection;
class KelvoThemaText;
} // namespace kelvo::ui

namespace kelvo::app {

class MMEingabe;

class DachAnbautenSektion : public QWidget {
    Q_OBJECT
public:
    struct GaubenZeile {
        UUID id;
        // Checkable: checked while the group is open.
        QToolButton* kopf = nullptr;
        MMEingabe* u = nullptr;
        MMEingabe* w = nullptr;
        MMEingabe* breite = nullptr;
        MMEingabe* tiefe = nullptr;
        MMEingabe* hoehe = nullptr;
        QPushButton* loeschen = nullptr;
    };
    struct GiebelZeile {
        UUID id;
        QComboBox* stil = nullptr;
        QPushButton* loeschen = nullptr;
    };
    struct FensterZeile {
        UUID id;
        QPushButton* loeschen = nullptr;
    };

    // The controller must outlive the section.
    DachAnbautenSektion(cad::CADWerkzeugController& controller, const cad::CADDach& dach,
                        QWidget* parent = nullptr);

    // Gable and shed roofs without a polygon outline take gables.
    static bool kannGiebel(const cad::CADDach& dach);

    // The roof as it now stands; the lists are read from the controller's current document.
    void aktualisiere(const cad::CADDach& dach);

    ui::InspectorSection* sektion() const { return sektion_; }
    QToolButton* hinzufuegen() const { return hinzufuegen_; }
    // The menu's entries by name: "gaube.<type>", "dachfenster", "giebel.plus", "giebel.minus".
    QAction* eintrag(const std::string& name) const;
    ui::KelvoThemaText* leer() const { return leer_; }
    const std::vector<GaubenZeile>& gauben() const { return gauben_; }
    const std::vector<GiebelZeile>& giebel() const { return giebel_; }
    const std::vector<FensterZeile>& fenster() const { return fenster_; }

private:
    void zeilenBauen();
    void werteZeigen();
    std::string signatur() const;

    cad::CADWerkzeugController& controller_;
    cad::CADDach dach_;
    ui::InspectorSection* sektion_;
    QToolButton* hinzufuegen_;
    std::map<std::string, QAction*> eintraege_;
    ui::KelvoThemaText* leer_;
    QWidget* zeilen_ = nullptr;
    QVBoxLayout* zeilenSpalte_ = nullptr;
    std::string signatur_;
    std::vector<GaubenZeile> gauben_;
    std::vector<GiebelZeile> giebel_;
    std::vector<FensterZeile> fenster_;
    // Which dormer groups are open, kept across rebuilds of the rows.
    std::map<UUID, bool> offen_;
};

} // namespace kelvo::app
