// The inspector of one placed symbol: height, rotation in the user's coordinate system and scale,
// and a button that saves the symbol into the user's own library, with the outcome shown below it.
#pragma once

#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

#include <QPointer>

#include <optional>

namespace kelvo::app {

class SymbolInspektor : public ElementInspektor<cad::CADSymbol> {
    Q_OBJECT
public:
    SymbolInspektor(cad::CADWerkzeugController& controller, const cad::CADSymbol& symbol,
                    QWidget* parent = nullptr);

    void aktualisiere(const cad::CADSymbol& symbol);
    // Starts the save of the symbol as it now stands; does nothing while a save is under way.
    void speichereInBibliothek();

    bool speichernLaeuft() const { return speichernLaeuft_; }
    const std::optional<QString>& bibliotheksMeldung() const { return bibliotheksMeldung_; }

    ui::InspectorSection* werte() const { return werte_; }
    MMEingabe* z() const { return z_; }
    MMEingabe* winkel() const { return winkel_; }
    MMEingabe* skalierung() const { return skalierung_; }
    QPushButton* bibliothek() const { return bibliothek_; }
    ui::SidebarEmptyState* meldung() const { return meldung_; }

private:
    void meldungZeigen();

    std::optional<QString> bibliotheksMeldung_;
    bool speichernLaeuft_ = false;
    ui::InspectorSection* werte_;
    MMEingabe* z_;
    MMEingabe* winkel_;
    MMEingabe* skalierung_;
    QPushButton* bibliothek_;
    ui::SidebarEmptyState* meldung_;
};

} // namespace kelvo::app
