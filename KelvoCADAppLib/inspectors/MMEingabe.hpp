// A measure entry of an inspector (millimetres, degrees): shows the model value and hands a value to
// its owner only when the user finished an entry that differs from the model value rounded to six
// decimals. Entering and leaving the field, or Return, without typing commits nothing.
#pragma once

#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"
#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvo::ui {
class KelvoNumberField;
}

namespace kelvo::app {

class MMEingabe : public QWidget {
    Q_OBJECT
public:
    // With a symbol the compact form (arrow keys step by `schritt`); without one a labelled row.
    MMEingabe(const QString& titel, double wert, std::function<void(double)> commit,
              std::optional<CADFokusZiel> fokusZiel, std::optional<QString> einheit,
              std::optional<ui::KelvoFieldSymbol> symbol, double schritt, QWidget* parent = nullptr);

    double wert() const { return wert_; }
    // The model changed: the field shows the new value, also over a number being typed.
    void setWert(double wert);
    ui::KelvoNumberField* feld() const { return feld_; }

private:
    void uebernehmen();

    double wert_;
    std::function<void(double)> commit_;
    ui::KelvoNumberField* feld_ = nullptr;
};

} // namespace kelvo::app
