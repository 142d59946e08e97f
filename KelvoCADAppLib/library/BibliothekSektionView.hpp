// The catalogue's library section: the entries of the user's component library by name, each placed
// into the document at the model centre with one click, with an edit button that opens the entry
// editor as a sheet. Reads run on the library's worker; only the newest read applies.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"

#include <cstdint>
#include <vector>

#include <QWidget>

class QAbstractButton;
class QDialog;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class BibliotheksEintragBearbeitung;

class BibliothekSektionView : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view. A load starts each time the view comes on screen.
    explicit BibliothekSektionView(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    const std::vector<assets::CADBibliothekEintrag>& eintraege() const { return eintraege_; }
    bool ladeFehler() const { return ladeFehler_; }
    // The reads started and not yet applied or dropped.
    int offeneLadungen() const { return offen_; }

    // One main button (places) and one edit button per row, in list order.
    std::vector<QAbstractButton*> zeilen() const;
    std::vector<QAbstractButton*> bearbeitenKnoepfe() const;
    QLabel* leerText() const { return leer_; }
    QLabel* fehlerText() const { return fehler_; }
    // The open editor sheet and its content; null while none is open.
    QDialog* blatt() const { return blatt_; }
    BibliotheksEintragBearbeitung* bearbeitung() const { return bearbeitung_; }

    void bearbeiten(const assets::CADBibliothekEintrag& eintrag);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setzeInsDokument(const assets::CADBibliothekEintrag& eintrag);
    void ladeEintraege();
    void zeige();
    void bearbeitungFertig();

    cad::CADWerkzeugController& controller_;
    std::vector<assets::CADBibliothekEintrag> eintraege_;
    bool ladeFehler_ = false;
    std::uint64_t generation_ = 0;
    int offen_ = 0;

    QLabel* fehler_;
    QLabel* leer_;
    QScrollArea* liste_;
    std::vector<QAbstractButton*> zeilen_;
    std::vector<QAbstractButton*> bearbeitenKnoepfe_;
    QDialog* blatt_ = nullptr;
    BibliotheksEintragBearbeitung* bearbeitung_ = nullptr;
};

} // namespace kelvo::app
