// The question how many millimetres one unit of a GLB or Blender file is. Three buttons only fill
// the field; confirming (the button or Return) hands over a valid factor, cancelling nothing.
#pragma once

#include "KelvoCADAppLib/state/CADMassstabAnfrage.hpp"
#include "KelvoUI/qt/controls/KelvoSheet.hpp"

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace kelvo::ui {
class KelvoFormRow;
class KelvoSheetConfirm;
} // namespace kelvo::ui

namespace kelvo::app {

class CADMassstabFrageView : public ui::KelvoSheet {
    Q_OBJECT
public:
    CADMassstabFrageView(CADMassstabAnfrage anfrage, std::function<void(double massstab)> onEinlesen,
                         std::function<void()> onAbbrechen, QWidget* fenster);

    // A whole proposal without a fraction ("1000"), any other in its shortest form with a point.
    static std::string vorgabeText(double vorgabe);

    const CADMassstabAnfrage& anfrage() const { return anfrage_; }
    QLineEdit* feld() const { return feld_; }
    ui::KelvoSheetConfirm* einlesenKnopf() const { return einlesen_; }
    QPushButton* knopf(const char* schluessel) const;
    ui::KelvoFormRow* zeile() const { return zeile_; }

private:
    void abgleichen();
    void bestaetigen();

    CADMassstabAnfrage anfrage_;
    std::function<void(double)> onEinlesen_;
    std::function<void()> onAbbrechen_;
    QLineEdit* feld_;
    ui::KelvoFormRow* zeile_;
    ui::KelvoSheetConfirm* einlesen_;
};

} // namespace kelvo::app
