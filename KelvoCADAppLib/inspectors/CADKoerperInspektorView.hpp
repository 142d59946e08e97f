// The inspector of one parametric body: position, sizes and rotation as number rows, the material,
// and push/pull of one face by a typed distance. Holds only what the user is typing; every change is
// one controller call, and the rows follow the document in place.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo::ui {
class InspectorSection;
class KelvoSelectRow;
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class MMEingabe;

class CADKoerperInspektorView : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    CADKoerperInspektorView(cad::CADWerkzeugController& controller, const UUID& koerperId,
                            QWidget* parent = nullptr);

    // The body as the document now holds it; none when it is gone.
    std::optional<cad::CADKoerper> koerper() const;
    // The kind's localised name, its case name when no text exists.
    static QString artName(cad::CADKoerper::Art art);
    // Reads the document again (values in place; the layout anew when the body came or went).
    void aktualisiere();

    // A face the kind does not allow becomes its first allowed face and the refusal text goes.
    void richtungEinschraenken();
    // Applies the typed distance to the chosen face.
    void anwenden();

    cad::CADKoerper::Flaeche richtung() const { return richtung_; }
    void richtungSetzen(cad::CADKoerper::Flaeche f);
    const std::optional<std::string>& ablehnungsGrund() const { return ablehnungsGrund_; }

    // The number row of the table's field with that option; null while the body is missing or its
    // shape does not show the row. Null too, for the push/pull parts, while its kind has no faces.
    MMEingabe* feld(std::string_view option) const;
    ui::InspectorSection* positionsSektion() const { return positionsSektion_; }
    ui::KelvoSelectRow* material() const { return material_; }
    ui::KelvoSelectRow* flaechenWahl() const { return flaechenWahl_; }
    QLineEdit* tippwert() const { return tippwert_; }
    QPushButton* anwendenKnopf() const { return anwendenKnopf_; }
    QLabel* ablehnung() const { return ablehnung_; }
    ui::SidebarEmptyState* nichtVerfuegbar() const { return nichtVerfuegbar_; }
    ui::SidebarEmptyState* leer() const { return leer_; }

private:
    void baue();
    void werteZeigen(const cad::CADKoerper& k);
    void ablehnungZeigen();

    cad::CADWerkzeugController& controller_;
    UUID koerperId_;
    cad::CADKoerper::Flaeche richtung_ = cad::CADKoerper::Flaeche::plusZ;
    std::optional<std::string> ablehnungsGrund_;
    // What the layout was built for: whether the body existed, and its kind.
    std::optional<cad::CADKoerper::Art> gebautFuer_;
    bool gebaut_ = false;
    QWidget* inhalt_ = nullptr;
    std::optional<InspektorZahlZeilen<cad::CADKoerper>> zeilen_;
    ui::InspectorSection* positionsSektion_ = nullptr;
    ui::KelvoSelectRow* material_ = nullptr;
    std::string materialSignatur_;
    ui::KelvoSelectRow* flaechenWahl_ = nullptr;
    QLineEdit* tippwert_ = nullptr;
    QPushButton* anwendenKnopf_ = nullptr;
    QLabel* ablehnung_ = nullptr;
    ui::SidebarEmptyState* nichtVerfuegbar_ = nullptr;
    ui::SidebarEmptyState* leer_ = nullptr;
};

} // namespace kelvo::app
