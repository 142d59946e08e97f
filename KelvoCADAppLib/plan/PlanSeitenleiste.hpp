// The sheet list of the plan work area: the document's sheets with their thumbnails and scale, the
// active one outlined; new floor-plan and elevation sheets; the sheet sets with their PDF export. Every
// action is one undo step through the controller (choosing a sheet too); nothing asks before deleting.
#pragma once

#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QScrollArea>

#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
struct CADPlan;
struct CADBlattsatz;
} // namespace kelvo::cad

namespace kelvo::app {

class CADControllerBruecke;
class PlanThumbnailCache;

class PlanSeitenleiste : public QScrollArea {
    Q_OBJECT
public:
    // Controller and cache must outlive the list.
    PlanSeitenleiste(cad::CADWerkzeugController& controller, PlanThumbnailCache& thumbnails,
                     QWidget* parent = nullptr);
    // With other services (tests answer the dialogs).
    PlanSeitenleiste(cad::CADWerkzeugController& controller, PlanThumbnailCache& thumbnails,
                     PlanBlattDienste dienste, QWidget* parent = nullptr);

    void aktualisiere();

    // One entry per sheet row, in list order.
    struct Zeile {
        UUID id;
        QWidget* flaeche = nullptr;
        QWidget* miniatur = nullptr; // none without a picture
        bool aktiv = false;
        QAbstractButton* loeschen = nullptr;
    };
    struct SatzZeile {
        UUID id;
        QLabel* anzahl = nullptr;
        QAbstractButton* exportieren = nullptr;
        QAbstractButton* loeschen = nullptr;
    };
    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    const std::vector<SatzZeile>& satzZeilen() const { return satzZeilen_; }
    QPushButton* neuerPlanKnopf() const { return neuerPlan_; }
    QToolButton* neueAnsichtKnopf() const { return neueAnsicht_; }
    QPushButton* neuerSatzKnopf() const { return neuerSatz_; }
    QLabel* keinePlaene() const { return keinePlaene_; }
    QLabel* keineSaetze() const { return keineSaetze_; }

    void waehle(const UUID& id);
    void legeBlattsatzAn();
    void exportiereBlattsatz(const UUID& id);
    void loescheBlattsatz(const UUID& id);

protected:
    void changeEvent(QEvent* event) override;

private:
    void loeschePlan(const UUID& id);
    void legeNeuenPlanAn();
    QWidget* planZeile(const cad::CADPlan& plan, bool aktiv);
    QWidget* satzZeile(const cad::CADBlattsatz& satz);
    void anfordern();

    cad::CADWerkzeugController& controller_;
    PlanThumbnailCache& thumbnails_;
    PlanBlattDienste dienste_;
    CADControllerBruecke* bruecke_ = nullptr;
    QWidget* inhalt_ = nullptr;
    QVBoxLayout* spalte_ = nullptr;
    std::vector<Zeile> zeilen_;
    std::vector<SatzZeile> satzZeilen_;
    QPushButton* neuerPlan_ = nullptr;
    QToolButton* neueAnsicht_ = nullptr;
    QPushButton* neuerSatz_ = nullptr;
    QLabel* keinePlaene_ = nullptr;
    QLabel* keineSaetze_ = nullptr;
    bool baut_ = false;
    bool angefordert_ = false;
};

} // namespace kelvo::app
