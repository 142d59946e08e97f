// The inspector of one imported model (mesh reference): where it came from, its licence or
// attribution text, and, for a model that remembers its source file, reading that file again with a
// new scale factor in the background.
#pragma once

#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

#include <exception>
#include <optional>

class QLineEdit;

namespace kelvo::app {

class ReferenzInspektor : public ElementInspektor<cad::CADMeshReferenz> {
    Q_OBJECT
public:
    ReferenzInspektor(cad::CADWerkzeugController& controller, const cad::CADMeshReferenz& referenz,
                      QWidget* parent = nullptr);

    // A whole number within 64 bits as an integer ("1000"), else the shortest text that reads back
    // as the same number, with a point ("0.001").
    static QString massstabText(double wert);
    // The text shown for an error of the reload: the hint on installing Blender when none was found, and
    // a cancelled Blender run as a cancelled read.
    static QString fehlerText(const std::exception& fehler);

    void aktualisiere(const cad::CADMeshReferenz& referenz);
    // Stores the typed licence text, white space trimmed; nothing left stores none.
    void lizenzSpeichern();
    // Reads the typed scale and starts the reload; a scale that is unreadable, not finite or not
    // above 0 only marks the field.
    void aktualisieren();

    bool massstabUngueltig() const { return massstabUngueltig_; }
    ui::KelvoValueRow* quelle() const { return quelle_; }
    // The source file's path, null for a model without one.
    QLineEdit* lizenz() const { return lizenz_; }
    // Null for a model without a source file, like the line and the button below it.
    QLineEdit* massstab() const { return massstab_; }
    QLabel* ungueltig() const { return ungueltig_; }
    QPushButton* aktualisierenKnopf() const { return aktualisierenKnopf_; }

private:
    void massstabMarkieren(bool ungueltig);

    bool massstabUngueltig_ = false;
    ui::KelvoValueRow* quelle_;
    QLineEdit* lizenz_;
    QLineEdit* massstab_ = nullptr;
    QLabel* ungueltig_ = nullptr;
    QPushButton* aktualisierenKnopf_ = nullptr;
};

} // namespace kelvo::app
