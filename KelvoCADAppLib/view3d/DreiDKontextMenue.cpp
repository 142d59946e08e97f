#include "view3d/DreiDKontextMenue.hpp"

#include "L10n.hpp"
#include "controller/CADWerkzeugController.hpp"

#include <QMenu>

namespace kelvo::app::DreiDKontextMenue {

QMenu* erstellen(cad::CADWerkzeugController& c, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    const auto text = [](const char* schluessel) {
        return QString::fromStdString(ui::L10n::string(schluessel));
    };
    auto* isolieren = menue->addAction(text("cad.kontext.dreiD.isolieren"));
    isolieren->setCheckable(true);
    isolieren->setChecked(c.isoliereAuswahlImDreiD());
    QObject::connect(isolieren, &QAction::triggered, menue,
                     [&c] { c.isoliereAuswahlImDreiD.setze(!c.isoliereAuswahlImDreiD()); });
    QObject::connect(menue->addAction(text("cad.kontext.dreiD.ansichtAufAuswahl")), &QAction::triggered,
                     menue, [&c] { c.ansichtAufAuswahlZaehler.setze(c.ansichtAufAuswahlZaehler() + 1); });
    auto* flaechen = menue->addAction(text("cad.kontext.dreiD.flaecheWaehlen"));
    flaechen->setCheckable(true);
    flaechen->setChecked(c.flaechenWahlModus());
    QObject::connect(flaechen, &QAction::triggered, menue,
                     [&c] { c.flaechenWahlModus.setze(!c.flaechenWahlModus()); });
    QObject::connect(menue->addAction(text("cad.kontext.dreiD.rendern")), &QAction::triggered, menue,
                     [&c] { c.befehlAnfrage.setze(cad::CADMenueBefehl::blenderRender); });
    return menue;
}

} // namespace kelvo::app::DreiDKontextMenue
