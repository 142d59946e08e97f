// The roof designer sheet: a new roof laid out by form and dimensions, proposed from the selected
// room, previewed in plan with its derived values, and created on the active storey and layer. A
// window-modal sheet; every showing is a new view, so the proposal is taken when it opens. The sheet
// keeps its values to itself and changes the document only by creating the roof.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoUI/qt/controls/KelvoSheet.hpp"

class QLabel;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoSelectRow;
class KelvoSheetCancel;
class KelvoSheetConfirm;
class KelvoValueRow;
} // namespace kelvo::ui

namespace kelvo::app {

class DachDesignerVorschau;
class MMEingabe;

class DachDesignerView : public ui::KelvoSheet {
    Q_OBJECT
public:
    struct Vorschlag {
        double laenge = 10000;
        double breite = 8000;
        cad::CADPoint mitte{5000, 4000};
        bool operator==(const Vorschlag&) const = default;
    };
    // From the box of the selected room (its longer side as the length, each side at least 500 mm);
    // 10000 × 8000 at (5000, 4000) for anything else.
    static Vorschlag vorschlag(const cad::CADWerkzeugController& controller);

    // The controller must outlive the sheet.
    DachDesignerView(cad::CADWerkzeugController& controller, QWidget* fenster);

    // The roof the preview shows: the values exactly as typed, ridge along plan x.
    cad::CADDach vorschau() const;
    // Creates the roof through the controller and closes the sheet, whatever the controller answers.
    void anlegen();

    cad::CADDach::Form form() const { return form_; }
    double laenge() const { return laenge_; }
    double breite() const { return breite_; }
    double neigung() const { return neigung_; }
    double traufhoehe() const { return traufhoehe_; }
    double ueberstand() const { return ueberstand_; }
    double einzug() const { return einzug_; }
    const cad::CADPoint& mitteVorschlag() const { return mitte_; }

    ui::KelvoSelectRow* formWahl() const { return formWahl_; }
    MMEingabe* laengeFeld() const { return laengeFeld_; }
    MMEingabe* breiteFeld() const { return breiteFeld_; }
    MMEingabe* neigungFeld() const { return neigungFeld_; }
    MMEingabe* traufhoeheFeld() const { return traufhoeheFeld_; }
    MMEingabe* ueberstandFeld() const { return ueberstandFeld_; }
    // Visible only while the form is krueppelwalm.
    MMEingabe* einzugFeld() const { return einzugFeld_; }
    QLabel* hinweis() const { return hinweis_; }
    // The sheet's title, marked as a heading.
    QLabel* ueberschrift() const { return ueberschrift_; }
    DachDesignerVorschau* vorschauZeichnung() const { return vorschau_; }
    ui::KelvoValueRow* flaeche() const { return flaeche_; }
    ui::KelvoValueRow* volumen() const { return volumen_; }
    ui::KelvoValueRow* firsthoehe() const { return firsthoehe_; }
    ui::KelvoValueRow* woflv() const { return woflv_; }
    ui::KelvoSheetConfirm* anlegenKnopf() const { return anlegen_; }
    ui::KelvoSheetCancel* abbrechenKnopf() const { return abbrechen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void folgen();
    void knopfFolgen();

    cad::CADWerkzeugController& controller_;
    cad::CADDach::Form form_ = cad::CADDach::Form::satteldach;
    double laenge_ = 10000;
    double breite_ = 8000;
    double neigung_ = 35;
    double traufhoehe_ = 500;
    double ueberstand_ = 500;
    double einzug_ = 1000;
    cad::CADPoint mitte_{5000, 4000};

    QLabel* ueberschrift_ = nullptr;
    ui::KelvoSelectRow* formWahl_;
    MMEingabe* laengeFeld_;
    MMEingabe* breiteFeld_;
    MMEingabe* neigungFeld_;
    MMEingabe* traufhoeheFeld_;
    MMEingabe* ueberstandFeld_;
    MMEingabe* einzugFeld_;
    QLabel* hinweis_;
    DachDesignerVorschau* vorschau_;
    ui::KelvoValueRow* flaeche_;
    ui::KelvoValueRow* volumen_;
    ui::KelvoValueRow* firsthoehe_;
    ui::KelvoValueRow* woflv_;
    ui::KelvoSheetConfirm* anlegen_;
    ui::KelvoSheetCancel* abbrechen_;
};

} // namespace kelvo::app
