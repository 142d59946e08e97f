// A room's list in its inspector (records, inventory, photos): a titled section with one row per
// entry, a text when there is none, and a button below that adds one.
#pragma once

#include "KelvoCAD/model/Raum.hpp"

#include <QWidget>

#include <functional>
#include <string>

class QPushButton;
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
    // False when the entries' signature is unchanged and rows stand; else the rows are cleared.
    bool zeilenNeu(const std::string& signatur);
    void leerText(const char* schluessel);
    void zeileAnfuegen(QWidget* zeile);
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

} // namespace kelvo::app
