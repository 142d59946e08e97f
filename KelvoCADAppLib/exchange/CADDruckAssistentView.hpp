// The sheet that prepares the open model for a 3D printer: for the chosen printer whether the model
// fits its build volume, which walls and bodies are thinner than its minimum wall, which parts
// overhang more steeply than 45°; a horizontal section of an imported mesh taken over as plan lines;
// and the export request for STL, 3MF or OBJ at the chosen tessellation. The check runs once per
// change of document, printer or preset, not on every paint.
#pragma once

#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoUI/qt/controls/KelvoEigenesSheet.hpp"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QEvent;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke;

class CADDruckAssistentView : public ui::KelvoEigenesSheet {
    Q_OBJECT
public:
    using Export = std::function<void(cad::CADDruckExportFormat, cad::CADDruckPreset)>;
    static constexpr int spalte = 560;

    // The controller must outlive the sheet.
    CADDruckAssistentView(cad::CADWerkzeugController& controller, Export onExport, QWidget* fenster);

    const cad::CADDRucker& drucker() const;
    cad::CADDruckPreset preset() const { return preset_; }
    // The last check; made again only after the document, printer or preset changed.
    const cad::CADDRuckErgebnis& ergebnis() const { return ergebnis_; }
    int analysen() const { return analysen_; }

    QComboBox* druckerWahl() const { return druckerWahl_; }
    QComboBox* presetWahl() const { return presetWahl_; }
    QComboBox* referenzWahl() const { return referenzWahl_; }
    QLineEdit* hoehenFeld() const { return hoehe_; }
    QPushButton* schnittKnopf() const { return schnittKnopf_; }
    QLabel* schnittLeerHinweis() const { return schnittLeer_; }
    QWidget* schnittBlock() const { return schnittBlock_; }
    QLabel* bauraumText() const { return bauraum_; }
    QLabel* passtText() const { return passt_; }
    QWidget* wandZeilen() const { return wandZeilen_; }
    QWidget* overhangZeilen() const { return overhangZeilen_; }
    QScrollArea* rollbereich() const { return rolle_; }

    // "10.0 × 0.0 × 0.0", and the build volume with " mm".
    static QString ueberschussText(const cad::CADPoint3D& ueberschuss);
    static QString bauraumMass(const cad::CADDRucker& drucker);

    // The section button: a height that is not a number does nothing.
    void schnittUebernehmen();

protected:
    // The findings take the colours of the theme in force.
    void changeEvent(QEvent* event) override;

private:
    void aktualisieren(bool erzwingen);
    void referenzenAbgleichen();
    void hinweiseZeigen();

    cad::CADWerkzeugController& controller_;
    Export onExport_;
    CADControllerBruecke* bruecke_;
    std::size_t druckerIndex_ = 0;
    cad::CADDruckPreset preset_ = cad::CADDruckPreset::standard;
    std::optional<UUID> gewaehlt_;
    std::optional<cad::CADDocument> geprueft_;
    cad::CADDRuckErgebnis ergebnis_{true, {}, {}, {}};
    int analysen_ = 0;

    QScrollArea* rolle_;
    QComboBox* druckerWahl_;
    QLabel* bauraum_;
    QLabel* passt_;
    QWidget* passtZeile_;
    QLabel* wandErklaerung_;
    QWidget* wandZeilen_;
    QWidget* overhangZeilen_;
    QWidget* schnittBlock_;
    QComboBox* referenzWahl_;
    QLineEdit* hoehe_;
    QPushButton* schnittKnopf_;
    QLabel* schnittLeer_;
    QComboBox* presetWahl_;
};

} // namespace kelvo::app
