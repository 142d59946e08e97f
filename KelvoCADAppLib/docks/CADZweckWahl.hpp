// The document purpose picker of the header: three purposes, a document without one showing the
// floor plan. A choice equal to the shown purpose changes nothing and takes no undo step.
#pragma once

#include "KelvoCAD/model/CADZweck.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

class QComboBox;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADZweckWahl : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit CADZweckWahl(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    QComboBox* auswahl() const { return auswahl_; }
    cad::CADZweck gezeigt() const;
    // Reads the document's purpose again; the controller's changes arrive here by themselves.
    void aktualisieren();
    // As if the user chose the purpose from the menu.
    void waehle(cad::CADZweck zweck);

protected:
    // The title and the purposes' texts follow a language change.
    void changeEvent(QEvent* event) override;

private:
    cad::CADWerkzeugController& controller_;
    QComboBox* auswahl_;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
