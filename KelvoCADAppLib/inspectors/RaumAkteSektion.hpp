// The record entries of a room in its inspector: oldest first, each with a button that flips it
// between open and done and one that removes it, and a button that opens the sheet for a new entry.
#pragma once

#include "KelvoCAD/model/Raum.hpp"

#include <QPointer>
#include <QWidget>

#include <string>

class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class AkteEintragBlatt;

class RaumAkteSektion : public QWidget {
    Q_OBJECT
public:
    RaumAkteSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* parent = nullptr);

    void aktualisiere(const cad::Raum& raum);
    // Opens the new-entry sheet (once: a second press while it is open does nothing).
    void blattOeffnen();

    QWidget* liste() const { return liste_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }
    // The open sheet, else null.
    AkteEintragBlatt* blatt() const;

private:
    void listeBauen();

    cad::CADWerkzeugController& controller_;
    cad::Raum raum_;
    QWidget* liste_;
    QVBoxLayout* zeilen_;
    std::string signatur_;
    QPushButton* hinzufuegen_;
    QPointer<AkteEintragBlatt> blatt_;
};

} // namespace kelvo::app
