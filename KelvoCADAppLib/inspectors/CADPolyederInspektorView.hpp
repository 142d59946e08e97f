// The inspector of one editable polyhedron: its statistics, the topology editing mode, and the edits
// of the chosen vertex, edge or face (move along an axis, extrude, split, delete) and of the whole
// (duplicate). Mode, choice and the last refusal live in the controller; the view keeps only the
// axis and the typed distance.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo::ui {
class InspectorSection;
class KelvoSegmentRow;
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class CADPolyederInspektorView : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    CADPolyederInspektorView(cad::CADWerkzeugController& controller, const UUID& polyederId,
                             QWidget* parent = nullptr);

    std::optional<cad::CADPolyeder> polyeder() const;
    // The signed volume in m³ with two decimals and a decimal comma, e.g. "2,50 m³".
    static QString volumenText(double kubikmillimeter);
    // Reads the controller again and lays the view out for what it now shows.
    void aktualisiere();

    // The typed distance when it is a finite number other than 0 (a decimal comma counts).
    std::optional<double> gelesenesMass() const;
    void wendeVerschiebungAn();
    void wendeExtrusionAn();

    cad::CADDreiDAchse achse() const { return achse_; }
    QLabel* statistik() const { return statistik_; }
    QAbstractButton* modusKnopf(cad::CADTopoModus m) const { return modusKnoepfe_[static_cast<int>(m)]; }
    ui::KelvoSegmentRow* achsenWahl() const { return achsenWahl_; }
    QLineEdit* massFeld() const { return massFeld_; }
    QPushButton* anwendenKnopf() const { return anwendenKnopf_; }
    QPushButton* extrudierenKnopf() const { return extrudierenKnopf_; }
    QPushButton* teilenKnopf() const { return teilenKnopf_; }
    QPushButton* loeschenKnopf() const { return loeschenKnopf_; }
    QPushButton* duplizierenKnopf() const { return duplizierenKnopf_; }
    QLabel* auswahlHinweis() const { return auswahlHinweis_; }
    QLabel* grund() const { return grund_; }
    ui::SidebarEmptyState* leer() const { return leer_; }

private:
    // What the layout shows: whether the polyhedron exists and what part is chosen.
    struct Zustand {
        bool vorhanden = false;
        std::optional<cad::CADTopoAuswahl> auswahl;
        bool operator==(const Zustand&) const = default;
    };
    void baue();
    void werteZeigen(const cad::CADPolyeder& p);

    cad::CADWerkzeugController& controller_;
    UUID polyederId_;
    cad::CADDreiDAchse achse_ = cad::CADDreiDAchse::x;
    QString massText_ = QStringLiteral("100");
    std::optional<Zustand> gebautFuer_;
    QWidget* inhalt_ = nullptr;
    QLabel* statistik_ = nullptr;
    std::array<QAbstractButton*, 3> modusKnoepfe_{};
    ui::KelvoSegmentRow* achsenWahl_ = nullptr;
    QLineEdit* massFeld_ = nullptr;
    QPushButton* anwendenKnopf_ = nullptr;
    QPushButton* extrudierenKnopf_ = nullptr;
    QPushButton* teilenKnopf_ = nullptr;
    QPushButton* loeschenKnopf_ = nullptr;
    QPushButton* duplizierenKnopf_ = nullptr;
    QLabel* auswahlHinweis_ = nullptr;
    QLabel* grund_ = nullptr;
    ui::SidebarEmptyState* leer_ = nullptr;
    ui::InspectorSection* sektion_ = nullptr;
};

} // namespace kelvo::app
