// The measure palette's wall register: height and thickness of the selected wall, at least 1 mm.
#pragma once

#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class PaletteFeld;

class CADMassWandRegister : public QWidget {
    Q_OBJECT
public:
    // The lower bound of the wall table's rows.
    static constexpr double mindestens = 1;

    // The controller must outlive the view.
    explicit CADMassWandRegister(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // Null unless a wall of the document is selected.
    PaletteFeld* hoeheFeld() const { return hoehe_; }
    PaletteFeld* dickeFeld() const { return dicke_; }
    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    cad::CADWerkzeugController& controller_;
    QHBoxLayout* zeile_;
    PaletteFeld* hoehe_ = nullptr;
    PaletteFeld* dicke_ = nullptr;
    std::optional<UUID> wand_;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
