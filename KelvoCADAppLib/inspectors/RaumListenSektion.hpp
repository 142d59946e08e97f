// A room's list in its inspector (records, inventory, photos): a titled section with one row per
// entry, a text when there is none, and a button below that adds one.
#pragma once

#include "KelvoCAD/model/Raum.hpp"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <string>

class QHBoxLayout;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class RaumListenSektion : public QWidget {
    Q_OBJECT
public:
    // The room as it now stands; the list is read again from the document.
    void aktualisiere(const cad::Raum& raum);

    // One row per entry, in list order; each holds its remove button.
    QWidget* liste() const { return liste_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }

protected:
    // The subclass connects hinzufuegen() and calls listeBauen() at the end of its constructor.
    RaumListenSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                      const char* titelSchluessel, const char* hinzufuegenSchluessel, QWidget* parent);

    virtual void listeBauen() = 0;
    // True when rows are to be built: the entries' signature changed and there are entries. The rows
    // are then cleared; with no entries the list shows the text of `leerSchluessel`.
    bool zeilenNeu(const std::string& signatur, bool leer, const char* leerSchluessel);
    // A new row at the end of the list, laid out left to right.
    QHBoxLayout* neueZeile();
    // A remove button that calls `entfernen`, with its accessible name.
    QPushButton* entfernenKnopf(const char* axSchluessel, std::function<void()> entfernen);

    cad::CADWerkzeugController& controller_;
    cad::Raum raum_;

private:
    QWidget* liste_;
    QVBoxLayout* zeilen_;
    std::string signatur_;
    QPushButton* hinzufuegen_;
};

// A list whose add button opens the new-entry sheet `Blatt` (once: a second press while it is open
// does nothing).
template <class Blatt> class RaumListenSektionMitBlatt : public RaumListenSektion {
public:
    void blattOeffnen() {
        if (blatt_) return;
        blatt_ = new Blatt(controller_, raum_, this);
        blatt_->open();
    }
    // The open sheet, else null.
    Blatt* blatt() const { return blatt_; }

protected:
    RaumListenSektionMitBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                              const char* titelSchluessel, const char* hinzufuegenSchluessel, QWidget* parent)
        : RaumListenSektion(controller, raum, titelSchluessel, hinzufuegenSchluessel, parent) {
        connect(hinzufuegen(), &QPushButton::clicked, this, [this] { blattOeffnen(); });
    }

private:
    QPointer<Blatt> blatt_;
};

} // namespace kelvo::app
