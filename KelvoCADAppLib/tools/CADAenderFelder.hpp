// The fields of one modify operation in the context row: its parameters as number fields and pickers
// written straight into the controller's modify parameters, the apply button with its hint, and the
// reason the last application was refused. Lengths are plan millimetres whatever the drawing unit.
#pragma once

#include "KelvoCAD/operations/CADAenderKatalog.hpp"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;

namespace kelvo::cad {
class CADWerkzeugController;
struct CADAenderParameter;
} // namespace kelvo::cad

namespace kelvo::app {

class CADControllerBruecke;
class PaletteFeld;

class CADAenderFelder : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive nothing: the fields keep it alive.
    CADAenderFelder(std::shared_ptr<cad::CADWerkzeugController> controller, cad::CADVerformenArt art,
                    QWidget* parent = nullptr);

    cad::CADVerformenArt art() const { return art_; }
    // Shows the controller's parameters and last refusal as they are now.
    void aktualisieren();

    // The number fields in layout order.
    const std::vector<PaletteFeld*>& felder() const { return felderListe_; }
    QPushButton* anwenden() const { return anwenden_; }
    // Hidden while the controller holds no refusal.
    QLabel* fehlerZeile() const { return fehler_; }
    // Present for versatz (left, right) and trimmen.
    QAbstractButton* seite(bool links) const { return links ? links_ : rechts_; }
    QComboBox* ende() const { return ende_; }

    // The text of the refusal key: the element type goes into the unsupported-type text.
    static QString fehlerText(const std::string& grund, const std::optional<std::string>& typ);

private:
    using Leser = std::function<double(const cad::CADAenderParameter&)>;
    using Schreiber = std::function<void(cad::CADAenderParameter&, double)>;
    PaletteFeld* feld(const QString& titel, int stellen, Leser lesen, Schreiber schreiben);
    QWidget* gruppe(const char* labelSchluessel, const std::vector<QWidget*>& inhalt);

    std::shared_ptr<cad::CADWerkzeugController> controller_;
    cad::CADVerformenArt art_;
    struct Feld {
        PaletteFeld* feld;
        int stellen;
        Leser lesen;
    };
    std::vector<Feld> felder_;
    std::vector<PaletteFeld*> felderListe_;
    QAbstractButton* links_ = nullptr;
    QAbstractButton* rechts_ = nullptr;
    QComboBox* ende_ = nullptr;
    QPushButton* anwenden_ = nullptr;
    QLabel* fehler_ = nullptr;
    CADControllerBruecke* bruecke_ = nullptr;
};

} // namespace kelvo::app
