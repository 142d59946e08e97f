// The wall-type part of the wall inspector: ties the wall to a layered wall type of the document and
// edits that type (name, layers, total thickness). A type is shared, so a layer change reaches every
// wall of the type. Every change goes through the controller's wall-type commands.
#pragma once

#include "KelvoCAD/model/CADWandTyp.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class InspectorSection;
class KelvoSelectRow;
class KelvoValueRow;
} // namespace kelvo::ui

namespace kelvo::app {

class CommitTextField;
class MMEingabe;

class WandtypSektion : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the section.
    WandtypSektion(cad::CADWerkzeugController& controller, const cad::Wand& wand, QWidget* parent = nullptr);

    // The wall as it stands now: values in place, rows made again only when the type or the number
    // of layers or types changed.
    void aktualisiere(const cad::Wand& wand);

    struct Schicht {
        CommitTextField* material = nullptr;
        MMEingabe* dicke = nullptr;
        QPushButton* entfernen = nullptr; // only with two or more layers
    };

    ui::InspectorSection* sektion() const { return sektion_; }
    ui::KelvoSelectRow* auswahl() const { return auswahl_; }
    // Present without a type.
    QPushButton* neuAusWand() const { return neuAusWand_; }
    // Present with a type.
    CommitTextField* name() const { return name_; }
    const std::vector<Schicht>& schichten() const { return schichten_; }
    QPushButton* schichtHinzu() const { return hinzu_; }
    ui::KelvoValueRow* gesamtdicke() const { return gesamt_; }
    QPushButton* typLoeschen() const { return loeschen_; }

    // The total as "<whole mm> <suffix>", halves away from zero.
    static QString gesamtdickeText(double mm);

private:
    void baue();
    std::string signatur() const;
    // The type's layer list changed as a whole; nothing when the layer at `index` is gone.
    void schichtenAendern(std::optional<std::size_t> index,
                          const std::function<void(std::vector<cad::CADWandSchicht>&)>& aenderung);

    cad::CADWerkzeugController& controller_;
    cad::Wand wand_;
    std::string signatur_;
    ui::InspectorSection* sektion_;
    QWidget* inhalt_;
    QVBoxLayout* zeilen_;
    ui::KelvoSelectRow* auswahl_ = nullptr;
    QPushButton* neuAusWand_ = nullptr;
    CommitTextField* name_ = nullptr;
    std::vector<Schicht> schichten_;
    QPushButton* hinzu_ = nullptr;
    ui::KelvoValueRow* gesamt_ = nullptr;
    QPushButton* loeschen_ = nullptr;
};

} // namespace kelvo::app
